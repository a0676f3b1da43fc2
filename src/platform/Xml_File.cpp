#include "platform/Xml_File.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;

bool Check_Result(const pugi::xml_parse_result& r, const pugi::xml_document& doc, std::string* error) {
  if (!r) {
    if (error) *error = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return false;
  }
  if (!Xml_Root(doc)) {
    if (error) *error = "no root element";
    return false;
  }
  return true;
}
}  // namespace

bool Read_File(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  content = ss.str();
  return true;
}

bool Xml_Load(pugi::xml_document& doc, const std::string& path, std::string* error) {
  doc.reset();
  std::string text;
  if (!Read_File(path, text)) {
    if (error) *error = "cannot open file";
    return false;
  }
  return Xml_Load_String(doc, text, error);
}

bool Xml_Load_String(pugi::xml_document& doc, const std::string& text, std::string* error) {
  doc.reset();
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), kParseFlags);
  return Check_Result(r, doc, error);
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
  std::string content;
  if (!Read_File(path, content)) {
    if (error) *error = "Cannot read " + path;
    return false;
  }
  if ((readable ? readable : Loads_As_Xml)(content)) return true;
  std::string bak = path + ".bak";
  for (int n = 1; File_Exists(bak); ++n) {
    std::string old;
    if (Read_File(bak, old) && old == content) return true;  // already kept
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

bool Write_File_Atomic(const std::string& path, const std::string& content, std::string* error, unsigned mode) {
  std::string tmp = path + ".tmp~";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  // A file left from an earlier failed write may carry other permissions.
  ::fchmod(fd, mode);
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    if (error) *error = std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error) *error = std::strerror(errno);
    ::unlink(tmp.c_str());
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
