/*
 * Loads a TLS certificate or key file from the project's Certificates folder and returns it as
 * text. The encoding comes from a byte-order mark if there is one; otherwise the bytes are taken
 * as UTF-8 when they are valid UTF-8, and as Latin-1 when they are not. Every line end is
 * rewritten as CR LF. Read_Certificate returns the name itself when the file cannot be read, and
 * its one-argument form looks in the active project's path.
 */
#include "image/Certificates.h"

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/USettings.h"

namespace {

bool Valid_Utf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // A lead byte that fits none of the four patterns fails. A multi-byte sequence fails when its
    // continuation bytes would run past the end: a lone 0xC3 as the last byte gives i + 1 >= size.
    // The added 1 means a single-byte character never fails here.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

std::string Read_Certificate(const std::string& name) { return Read_Certificate(Project_Path, name); }

std::string Read_Certificate(const std::string& project_path, const std::string& name) {
  return Read_Certificate_File(project_path, name).value_or(name);
}

std::optional<std::string> Read_Certificate_File(const std::string& project_path, const std::string& name) {
  if (!Is_Plain_File_Name(name) || project_path.empty()) return std::nullopt;
  const std::string path = project_path + "/Certificates/" + name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::string raw;
  if (!plat::Read_File(path, raw)) return std::nullopt;
  // Byte-order mark first; without one, UTF-8 when the bytes are valid UTF-8,
  // otherwise 8-bit Latin-1.
  const auto bytes = [&](size_t from) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(raw.data()) + from, raw.size() - from);
  };
  std::string text;
  if (raw.size() >= 3 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) text = raw.substr(3);
  else if (raw.size() >= 2 && raw.compare(0, 2, "\xFF\xFE") == 0) Bytes_To_Str_Enc(bytes(2), "UTF-16LE", text);
  else if (raw.size() >= 2 && raw.compare(0, 2, "\xFE\xFF") == 0) Bytes_To_Str_Enc(bytes(2), "UTF-16BE", text);
  else if (Valid_Utf8(raw)) text = raw;
  else Bytes_To_Str_Enc(bytes(0), "ISO-8859-1", text);
  // Lines end with CR LF, LF or CR; each line of the result ends with CR LF.
  std::string out;
  std::string line;
  bool pending = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // A CR followed by an LF ends one line, not two. A lone CR or a lone LF each end a line, so
      // two LFs in a row give an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += line + "\r\n";
      line.clear();
      pending = false;
    } else {
      line.push_back(c);
      pending = true;
    }
  }
  // A last line without a line end still gets CR LF. Text that ends on a line end gets no extra
  // empty line, and empty text gives an empty result.
  if (pending) out += line + "\r\n";
  return out;
}
