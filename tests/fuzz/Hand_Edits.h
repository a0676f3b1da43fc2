#pragma once
// The hand edits a user makes to a project file, applied to a document by a
// differential fuzz target before both readers judge it: a value with
// blanks around it or in other letters, "true", "2", "1", an item no list
// holds, a blank or a missing attribute, an entry or a list removed, an
// entry repeated, an entry without its first attribute (its key), two
// entries in another order. Which edits, where, is drawn from `seed`, so
// that each input of the fuzzer gives its own edits and a kept input gives
// them again.

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace fuzz {

class Hand_Edits {
 public:
  explicit Hand_Edits(uint64_t seed) : state_(seed | 1) {}

  // Applies `count` edits to the elements under `root` (the root itself is
  // kept); names what was done in Done() for the message of a disagreement.
  void Apply(pugi::xml_node root, int count) {
    for (int i = 0; i < count; ++i) Edit(root);
  }

  const std::string& Done() const { return done_; }

 private:
  uint64_t Next() {
    // xorshift64*: reproducible from the seed alone.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
  }
  size_t Pick(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }

  static void Elements(pugi::xml_node n, std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) {
        out.push_back(c);
        Elements(c, out);
      }
  }

  void Note(const pugi::xml_node& n, const std::string& what) {
    done_ += std::string(done_.empty() ? "" : "; ") + n.name() + ": " + what;
  }

  void Edit(pugi::xml_node root) {
    std::vector<pugi::xml_node> all;
    Elements(root, all);
    if (all.empty()) return;
    pugi::xml_node e = all[Pick(all.size())];
    std::vector<pugi::xml_attribute> attributes;
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) attributes.push_back(a);
    const size_t kind = Pick(13);
    if (kind < 9 && !attributes.empty()) {
      pugi::xml_attribute a = attributes[Pick(attributes.size())];
      std::string v = a.value();
      switch (kind) {
        case 0: v = " " + v + " "; break;
        case 1:
          for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          break;
        case 2:
          for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          break;
        case 3: v = "true"; break;
        case 4: v = "2"; break;
        case 5: v = "1"; break;
        case 6: v = "Zz9"; break;
        case 7: v = ""; break;
        default:
          Note(e, std::string("removed ") + a.name());
          e.remove_attribute(a);
          return;
      }
      Note(e, std::string(a.name()) + " = \"" + v + "\"");
      a.set_value(v.c_str());
      return;
    }
    pugi::xml_node parent = e.parent();
    switch (kind) {
      case 9:
        Note(e, "removed");
        parent.remove_child(e);
        return;
      case 10:
        Note(e, "repeated");
        parent.insert_copy_after(e, e);
        return;
      case 11:
        if (!attributes.empty()) {
          Note(e, std::string("removed its first attribute ") + attributes.front().name());
          e.remove_attribute(attributes.front());
        }
        return;
      default: {
        pugi::xml_node next = e.next_sibling();
        while (next && next.type() != pugi::node_element) next = next.next_sibling();
        if (!next) return;
        Note(e, "moved after its next entry");
        parent.insert_move_after(e, next);
        return;
      }
    }
  }

  uint64_t state_;
  std::string done_;
};

}  // namespace fuzz
