#include "platform/Xml_File.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>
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

// Repeated_Attribute: the name of an attribute that an element has more
// than once, or nullptr. One pass over the attributes, allocating nothing:
// two names are compared at once; with three or more (Repeated_Among_Several)
// each name gets a cheap key (its first four characters) and one bit of a
// mask for it; earlier keys are looked at only when that bit was set before,
// and names are compared only where two keys are equal. Up to kOn_Stack
// attributes the keys stay in arrays on the stack; an element with more
// (none of the program's files has) sorts its names in a buffer kept per
// thread.
uint32_t Name_Key(const char* name) {
  const auto* c = reinterpret_cast<const unsigned char*>(name);
  uint32_t key = c[0];
  if (!c[0]) return key;
  key |= uint32_t{c[1]} << 8;
  if (!c[1]) return key;
  key |= uint32_t{c[2]} << 16;
  if (!c[2]) return key;
  return key | uint32_t{c[3]} << 24;
}

// Whether two names of the same key are the same. A name of four characters
// or fewer is its key. Longer names of one key mostly share more than their
// key ("Address_B1", "Address_B2"): after the fifth character, their
// lengths (measured once, kept in `len_a`, `len_b`; 0 until then) are
// compared, then the characters from the last one back.
bool Same_Name(const char* a, size_t& len_a, const char* b, size_t& len_b) {
  if (!a[0] || !a[1] || !a[2] || !a[3]) return true;
  if (a[4] != b[4]) return false;
  if (!a[4]) return true;
  if (!len_a) len_a = std::strlen(a);
  if (!len_b) len_b = std::strlen(b);
  if (len_a != len_b) return false;
  for (size_t i = len_a; i-- > 4;)
    if (a[i] != b[i]) return false;
  return true;
}

const char* Repeated_Among_Many(pugi::xml_attribute first) {
  thread_local std::vector<const char*> names;
  names.clear();
  for (pugi::xml_attribute a = first; a; a = a.next_attribute()) names.push_back(a.name());
  std::sort(names.begin(), names.end(), [](const char* x, const char* y) { return std::strcmp(x, y) < 0; });
  for (size_t i = 1; i < names.size(); ++i)
    if (std::strcmp(names[i], names[i - 1]) == 0) return names[i];
  return nullptr;
}

uint64_t Key_Bit(uint32_t key) { return uint64_t{1} << ((key * 0x9E3779B1u) >> 26); }

// An element of three attributes or more: `first`, `second` and the rest
// from `third` on. Kept out of line: its tables would cost every element.
[[gnu::noinline]] const char* Repeated_Among_Several(const pugi::xml_attribute first, const pugi::xml_attribute second,
                                                     const pugi::xml_attribute third) {
  constexpr size_t kOn_Stack = 32;
  uint32_t keys[kOn_Stack];
  const char* names[kOn_Stack];
  size_t lengths[kOn_Stack];  // 0 until measured (Same_Name)
  names[0] = first.name();
  names[1] = second.name();
  keys[0] = Name_Key(names[0]);
  keys[1] = Name_Key(names[1]);
  lengths[0] = lengths[1] = 0;
  if (keys[0] == keys[1] && Same_Name(names[0], lengths[0], names[1], lengths[1])) return names[1];
  uint64_t seen = Key_Bit(keys[0]) | Key_Bit(keys[1]);  // one bit of each key met: most names need no look at the others
  size_t count = 2;
  for (pugi::xml_attribute a = third; a; a = a.next_attribute()) {
    if (count == kOn_Stack) return Repeated_Among_Many(first);
    const char* name = a.name();
    const uint32_t key = Name_Key(name);
    const uint64_t bit = Key_Bit(key);
    lengths[count] = 0;
    if (seen & bit) {
      for (size_t i = 0; i < count; ++i)
        if (keys[i] == key && Same_Name(names[i], lengths[i], name, lengths[count])) return name;
    }
    seen |= bit;
    keys[count] = key;
    names[count++] = name;
  }
  return nullptr;
}

// Most elements have one attribute or none, and most of the others two:
// those are settled here without the tables of Repeated_Among_Several.
inline const char* Repeated_Attribute(const pugi::xml_attribute first) {
  if (!first) return nullptr;
  const pugi::xml_attribute second = first.next_attribute();
  if (!second) return nullptr;
  const pugi::xml_attribute third = second.next_attribute();
  if (third) return Repeated_Among_Several(first, second, third);
  const char* second_name = second.name();
  return std::strcmp(first.name(), second_name) == 0 ? second_name : nullptr;
}
}  // namespace

std::string Too_Large_Reason(uint64_t size) {
  return "it has " + std::to_string(size) + " bytes, more than the " + std::to_string(Max_File_Size) +
         " bytes a file read by this program may have";
}

bool Is_Too_Large_Reason(const std::string& reason) {
  return reason.starts_with("it has ") &&
         reason.ends_with(" bytes, more than the " + std::to_string(Max_File_Size) + " bytes a file read by this program may have");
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

namespace {

// Opens `path` for reading: a regular file (a link is followed) within the
// limit by its descriptor. False with the reason in `error`.
bool Open_For_Read(const std::string& path, int& fd, uint64_t& size, std::string* error) {
  // Without O_NONBLOCK a pipe of that name would hold the reader forever.
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
  if (!Within_Limit(true, st, error)) {
    ::close(fd);
    return false;
  }
  size = st.st_size < 0 ? 0 : static_cast<uint64_t>(st.st_size);
  return true;
}

// Reads the file open on `fd` whole into `buffer`, whose Grow(n) makes room
// for n bytes keeping those read, and returns where they are. Room is made
// for the size the file had when it was opened; at no time is more than
// Max_File_Size + 1 bytes read, so a file that grows past the limit while it
// is read is refused, with the size it has then. Closes `fd`.
template <class Buffer>
bool Read_Open_File(int fd, uint64_t size, Buffer& buffer, size_t& used, std::string* error) {
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  used = 0;
  size_t room = static_cast<size_t>(size);
  char* data = buffer.Grow(room);
  for (;;) {
    if (used == room) {
      // As large as when opened: a probe of the next bytes says whether it grew.
      char probe[4096];
      const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof probe, Max_File_Size + 1 - used));
      const ssize_t n = ::read(fd, probe, want);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        if (error) *error = std::strerror(errno);
        return false;
      }
      if (used + static_cast<size_t>(n) > Max_File_Size) {
        struct stat st {};
        uint64_t now = used + static_cast<size_t>(n);
        if (::fstat(fd, &st) == 0 && st.st_size > 0) now = std::max(now, static_cast<uint64_t>(st.st_size));
        if (error) *error = Too_Large_Reason(now);
        return false;
      }
      room = static_cast<size_t>(std::min<uint64_t>(Max_File_Size, std::max<uint64_t>(used * 2, used + 65536)));
      data = buffer.Grow(room);
      std::memcpy(data + used, probe, static_cast<size_t>(n));
      used += static_cast<size_t>(n);
      continue;
    }
    const ssize_t n = ::read(fd, data + used, room - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = std::strerror(errno);
      return false;
    }
    used += static_cast<size_t>(n);
  }
  return true;
}

struct String_Buffer {
  std::string& text;
  char* Grow(size_t n) {
    text.resize(n);
    return text.data();
  }
};

// Bytes allocated as the parser allocates, so that a document can take them
// over (load_buffer_inplace_own) and parse them where they lie. Room for n
// bytes is room for n + 1: the zero that ends them for the parser.
struct Parser_Buffer {
  char* data = nullptr;
  size_t room = 0;
  ~Parser_Buffer() {
    if (data) pugi::get_memory_deallocation_function()(data);
  }
  char* Grow(size_t n) {
    char* grown = static_cast<char*>(pugi::get_memory_allocation_function()(n + 1));
    if (!grown) throw std::bad_alloc();
    if (data) {
      std::memcpy(grown, data, std::min(n, room));
      pugi::get_memory_deallocation_function()(data);
    }
    data = grown;
    room = n;
    return data;
  }
  char* Release() { return std::exchange(data, nullptr); }
};

// The encoding the parser takes `size` bytes at `data` for when it is not
// told one. It looks at the first four bytes and, in a declaration, at the
// encoding named before the declaration's first '?'; the parser's guess on
// that beginning alone is the guess on the whole.
pugi::xml_encoding Guessed_Encoding(const char* data, size_t size) {
  size_t head = std::min<size_t>(size, 4);
  if (size > 6 && std::memcmp(data, "<?xml", 5) == 0) {
    const void* mark = std::memchr(data + 6, '?', size - 6);
    head = mark ? static_cast<size_t>(static_cast<const char*>(mark) - data) + 1 : size;
  }
  pugi::xml_document probe;
  return probe.load_buffer(data, head, pugi::parse_minimal).encoding;
}

// Parses the `used` bytes read into `buffer` as Xml_Load_String parses the
// same bytes held in a string. The parser ends its work at a zero and takes
// the last byte it is given for that zero: given the file's bytes alone, it
// would never look at the last one ("<R/>x" would pass). UTF-8 text (nearly
// every file) is therefore given with one zero beyond its bytes and parsed
// where it lies, as the parser does with the copy it makes of a string.
// Text in another encoding is converted into a copy in any case: it is
// parsed through the string's own call.
pugi::xml_parse_result Parse_Read_Bytes(pugi::xml_document& doc, Parser_Buffer& buffer, size_t used,
                                        unsigned flags) {
  if (!buffer.data) buffer.Grow(0);
  buffer.data[used] = 0;
  if (Guessed_Encoding(buffer.data, used) == pugi::encoding_utf8)
    return doc.load_buffer_inplace_own(buffer.Release(), used + 1, flags, pugi::encoding_utf8);
  return doc.load_buffer(buffer.data, used, flags);
}

}  // namespace

bool Read_File(const std::string& path, std::string& content, std::string* error) {
  int fd = -1;
  uint64_t size = 0;
  if (!Open_For_Read(path, fd, size, error)) return false;
  try {
    std::string text;
    String_Buffer buffer{text};
    size_t used = 0;
    if (!Read_Open_File(fd, size, buffer, used, error)) return false;
    text.resize(used);
    content = std::move(text);
    return true;
  } catch (const std::bad_alloc&) {
    if (error) *error = Out_Of_Memory_Reason();
    return false;
  }
}

bool Xml_Parse_File(pugi::xml_document& doc, const std::string& path, unsigned flags,
                    pugi::xml_parse_result& result, std::string* error) {
  doc.reset();
  int fd = -1;
  uint64_t size = 0;
  if (!Open_For_Read(path, fd, size, error)) return false;
  try {
    Parser_Buffer buffer;
    size_t used = 0;
    if (!Read_Open_File(fd, size, buffer, used, error)) return false;
    result = Parse_Read_Bytes(doc, buffer, used, flags);
    return true;
  } catch (const std::bad_alloc&) {
    doc.reset();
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
  pugi::xml_parse_result r;
  if (!Xml_Parse_File(doc, path, kParseFlags, r, error)) return false;
  try {
    if (Check_Result(r, doc, error)) return true;
  } catch (const std::bad_alloc&) {
    if (error) *error = Out_Of_Memory_Reason();
  }
  doc.reset();
  return false;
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
  // Every element, in document order: the parser's own walk (without
  // recursion, so a deep document does not exhaust the stack; a node that is
  // no element has no attributes).
  struct Attribute_Check : pugi::xml_tree_walker {
    const char* repeated = nullptr;
    pugi::xml_node where;
    bool for_each(pugi::xml_node& n) override {
      repeated = Repeated_Attribute(n.first_attribute());
      if (!repeated) return true;
      where = n;
      return false;
    }
  } check;
  if (root) {
    check.repeated = Repeated_Attribute(root.first_attribute());
    check.where = root;
    if (!check.repeated) pugi::xml_node(root).traverse(check);
  }
  if (check.repeated) {
    if (error)
      *error = std::string("its element <") + check.where.name() + "> has the attribute " + check.repeated +
               " more than once";
    return false;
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

namespace {

// The index behind the first `end` at or after `from` (the whole text when
// there is none).
size_t Behind(const std::string& text, size_t from, std::string_view end) {
  const size_t at = text.find(end, from);
  return at == std::string::npos ? text.size() : at + end.size();
}

// The index behind the markup that starts with '<' at `at`: a comment, a
// CDATA section, a processing instruction, a document type (its internal
// subset in brackets) or a tag (its attribute values in quotes).
size_t Behind_Markup(const std::string& text, size_t at) {
  const std::string_view rest(text.data() + at, text.size() - at);
  if (rest.starts_with("<!--")) return Behind(text, at + 4, "-->");
  if (rest.starts_with("<![CDATA[")) return Behind(text, at + 9, "]]>");
  if (rest.starts_with("<?")) return Behind(text, at + 2, "?>");
  int depth = 0;
  char quote = 0;
  for (size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (c == '>' && depth <= 0) {
      return i + 1;
    }
  }
  return text.size();
}

// The parser reads a carriage return of a text as a line feed; the writer
// leaves it as it is (in attribute values it writes a character reference).
// Every carriage return in a text between the markup becomes "&#13;", so that
// what is written reads back the same. Comments, CDATA sections and
// processing instructions are left as they are.
std::string Refer_To_Carriage_Returns(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 64);
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t end = Behind_Markup(text, i);
      out.append(text, i, end - i);
      i = end;
    } else {
      const size_t end = std::min(text.find('<', i), text.size());
      for (size_t k = i; k < end; ++k) {
        if (text[k] == '\r')
          out += "&#13;";
        else
          out += text[k];
      }
      i = end;
    }
  }
  return out;
}

unsigned Save_Flags(Xml_Format format) {
  return (format == Xml_Format::Raw ? pugi::format_raw : pugi::format_default) | pugi::format_no_declaration;
}

std::string Written_Text(const std::ostringstream& ss) {
  std::string text = ss.str();
  if (text.find('\r') != std::string::npos) return Refer_To_Carriage_Returns(text);
  return text;
}

}  // namespace

std::string Xml_To_String(const pugi::xml_document& doc, Xml_Format format) {
  std::ostringstream ss;
  doc.save(ss, "  ", Save_Flags(format), pugi::encoding_utf8);
  return Written_Text(ss);
}

std::string Xml_Children_To_String(const pugi::xml_node& node, const char* skip, Xml_Format format) {
  std::ostringstream ss;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && std::strcmp(c.name(), skip) == 0) continue;
    c.print(ss, "  ", Save_Flags(format), pugi::encoding_utf8);
  }
  return Written_Text(ss);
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
    if (error) *error = Cannot_Read_Message(path, reason);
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
