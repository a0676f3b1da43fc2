#include "platform/Xml_File.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sstream>
#include <string_view>
#include <unordered_set>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {
constexpr unsigned kParseFlags =
    pugi::parse_default | pugi::parse_comments | pugi::parse_declaration | Xml_Strict_Parse;

bool Check_Result(const pugi::xml_parse_result& r, const pugi::xml_document& doc, std::string* error) {
  if (!r) {
    if (error)
      *error = r.status == pugi::status_out_of_memory
                   ? Out_Of_Memory_Reason()
                   : std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return false;
  }
  if (!Xml_Root(doc)) {
    if (error) *error = "no root element";
    return false;
  }
  return Xml_Check_Strict(doc, error);
}

bool Is_Blank(const char* text) {
  for (; *text; ++text)
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  return true;
}

// The name of an attribute that `element` has more than once, or nullptr.
const char* Repeated_Attribute(const pugi::xml_node& element) {
  const pugi::xml_attribute first = element.first_attribute();
  if (!first || !first.next_attribute()) return nullptr;
  size_t count = 0;
  for (pugi::xml_attribute a = first; a; a = a.next_attribute()) ++count;
  if (count <= 16) {
    for (pugi::xml_attribute a = first; a; a = a.next_attribute())
      for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
        if (std::strcmp(a.name(), b.name()) == 0) return a.name();
    return nullptr;
  }
  std::unordered_set<std::string_view> seen;
  for (pugi::xml_attribute a = first; a; a = a.next_attribute())
    if (!seen.insert(a.name()).second) return a.name();
  return nullptr;
}
}  // namespace

std::string Too_Large_Reason(uint64_t size) {
  return "it has " + std::to_string(size) + " bytes, more than the " + std::to_string(Max_File_Size) +
         " bytes a file read by this program may have";
}

std::string Out_Of_Memory_Reason() { return "there was not enough memory to read it"; }

namespace {
// `looked`: the stat call succeeded on `st`.
bool Within_Limit(bool looked, const struct stat& st, std::string* error) {
  if (!looked || st.st_size < 0 || static_cast<uint64_t>(st.st_size) <= Max_File_Size) return true;
  if (error) *error = Too_Large_Reason(static_cast<uint64_t>(st.st_size));
  return false;
}
}  // namespace

bool Size_Within_Limit(int fd, std::string* error) {
  struct stat st {};
  return Within_Limit(::fstat(fd, &st) == 0, st, error);
}

bool Size_Within_Limit(const std::string& path, std::string* error) {
  struct stat st {};
  return Within_Limit(::stat(path.c_str(), &st) == 0, st, error);
}

bool Read_File(const std::string& path, std::string& content, std::string* error) {
  // Without O_NONBLOCK a pipe of that name would hold the reader forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int why = errno;
    if (error) *error = std::string("cannot open file") + (why == ENOENT ? "" : std::string(": ") + std::strerror(why));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = Not_Regular_File_Message(path);
    return false;
  }
  if (!Size_Within_Limit(fd, error)) {
    ::close(fd);
    return false;
  }
  try {
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));  // within the limit: checked above
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        const int why = errno;
        ::close(fd);
        if (error) *error = std::strerror(why);
        return false;
      }
      // A file that grew past the limit while it was read is refused too.
      if (text.size() + static_cast<size_t>(n) > Max_File_Size) {
        ::close(fd);
        if (error) *error = Too_Large_Reason(text.size() + static_cast<size_t>(n));
        return false;
      }
      text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    content = std::move(text);
    return true;
  } catch (const std::bad_alloc&) {
    ::close(fd);
    if (error) *error = Out_Of_Memory_Reason();
    return false;
  }
}

std::string Not_Regular_File_Message(const std::string& path) {
  return "The project file \"" + path + "\" is not a regular file.";
}

bool Is_Not_Regular_File_Message(const std::string& error) {
  static const std::string head = "The project file \"", tail = "\" is not a regular file.";
  return error.size() >= head.size() + tail.size() && error.starts_with(head) && error.ends_with(tail);
}

std::string Cannot_Read_Message(const std::string& path, const std::string& reason) {
  if (Is_Not_Regular_File_Message(reason)) return reason;
  return "The project file \"" + path + "\" cannot be read: " + reason + ".";
}

bool Xml_Load(pugi::xml_document& doc, const std::string& path, std::string* error) {
  doc.reset();
  std::string text;
  if (!Read_File(path, text, error)) return false;
  return Xml_Load_String(doc, text, error);
}

bool Xml_Load_String(pugi::xml_document& doc, const std::string& text, std::string* error) {
  doc.reset();
  try {
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), kParseFlags);
    return Check_Result(r, doc, error);
  } catch (const std::bad_alloc&) {
    doc.reset();
    if (error) *error = Out_Of_Memory_Reason();
    return false;
  }
}

bool Xml_Check_Strict(const pugi::xml_document& doc, std::string* error) {
  const pugi::xml_node root = Xml_Root(doc);
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element && n != root) {
      if (error)
        *error = std::string("it has a second top-level element <") + n.name() + "> beside its root element <" +
                 root.name() + ">";
      return false;
    }
    if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && !Is_Blank(n.value())) {
      if (error) *error = "it has text outside its root element" + std::string(root ? " <" + std::string(root.name()) + ">" : "");
      return false;
    }
  }
  // Every element, in document order, without recursion (a deep document
  // must not exhaust the stack).
  for (pugi::xml_node n = root; n;) {
    if (const char* name = Repeated_Attribute(n)) {
      if (error) *error = std::string("its element <") + n.name() + "> has the attribute " + name + " more than once";
      return false;
    }
    pugi::xml_node next = n.first_child();
    while (next && next.type() != pugi::node_element) next = next.next_sibling();
    if (!next) {
      for (pugi::xml_node up = n; up && up != root.parent(); up = up.parent()) {
        next = up == root ? pugi::xml_node() : up.next_sibling();
        while (next && next.type() != pugi::node_element) next = next.next_sibling();
        if (next || up == root) break;
      }
    }
    n = next;
  }
  return true;
}

pugi::xml_node Xml_Root(const pugi::xml_document& doc) {
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) return n;
  return pugi::xml_node();
}

pugi::xml_node Xml_New(pugi::xml_document& doc, const std::string& root_name, const std::string& sw_version) {
  doc.reset();
  pugi::xml_node root = doc.append_child(root_name.c_str());
  if (!sw_version.empty()) doc.append_child(pugi::node_comment).set_value(("SW_VERSION = " + sw_version).c_str());
  return root;
}

std::string Xml_To_String(const pugi::xml_document& doc, Xml_Format format) {
  std::ostringstream ss;
  const unsigned flags = (format == Xml_Format::Raw ? pugi::format_raw : pugi::format_default) |
                         pugi::format_no_declaration;
  doc.save(ss, "  ", flags, pugi::encoding_utf8);
  return ss.str();
}

bool Xml_Save(const pugi::xml_document& doc, const std::string& path, std::string* error, unsigned mode,
              Xml_Format format) {
  return Write_File_Atomic(path, Xml_To_String(doc, format), error, mode);
}

namespace {
bool File_Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}
bool Loads_As_Xml(const std::string& text) {
  pugi::xml_document doc;
  return Xml_Load_String(doc, text);
}
}  // namespace

bool Keep_Unreadable_File(const std::string& path, std::string* error, Text_Check readable) {
  if (!File_Exists(path)) return true;
  std::string content, reason;
  if (!Read_File(path, content, &reason)) {
    if (error) *error = Is_Not_Regular_File_Message(reason) ? reason : "Cannot read " + path + ": " + reason;
    return false;
  }
  if ((readable ? readable : Loads_As_Xml)(content)) return true;
  // A name is free when nothing or a symbolic link has it (the link itself
  // is replaced); a regular file of the same content is the copy kept before.
  std::string bak = path + ".bak";
  for (int n = 1;; ++n) {
    struct stat st {};
    if (::lstat(bak.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) break;
    std::string old;
    if (S_ISREG(st.st_mode) && Read_File(bak, old) && old == content) return true;  // already kept
    if (n > 999) break;  // give up looking; overwrite the last candidate
    bak = path + ".bak" + std::to_string(n);
  }
  std::string err;
  if (!Write_File_Atomic(bak, content, &err, 0600)) {
    if (error) *error = "Cannot write " + bak + ": " + err;
    return false;
  }
  return true;
}

std::string Xml_Escape(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  const size_t n = value.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    if (c < 0x80) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
          if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    // A multi-byte UTF-8 sequence: kept when well-formed and a character XML
    // allows (no surrogate, no U+FFFE or U+FFFF).
    const size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? (c <= 0xEF ? 3 : 0) : c >= 0xC2 ? 2 : 0;
    bool ok = len != 0 && i + len <= n;
    unsigned long cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; ok && k < len; ++k) {
      const unsigned char t = static_cast<unsigned char>(value[i + k]);
      ok = (t & 0xC0) == 0x80;
      cp = (cp << 6) | (t & 0x3F);
    }
    if (ok) {
      const unsigned long min = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
      ok = cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFE && cp != 0xFFFF;
    }
    if (ok) {
      out.append(value, i, len);
      i += len;
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace plat
