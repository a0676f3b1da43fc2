#include "image/Section_Files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "image/Image_Error.h"
#include "platform/Xml_File.h"

namespace image {

namespace {
// False for no path or a missing file; a file that `read` refuses (its
// reason in the argument) stops the build with the message naming it.
template <class Read>
bool Read_Existing(const std::string& path, Read read) {
  if (path.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  std::string reason;
  if (!read(reason))
    throw Image_Error(plat::Cannot_Read_Message(path, reason));
  return true;
}
}  // namespace

bool Load_Project_Xml(const std::string& path, pugi::xml_document& doc) {
  return Read_Existing(path, [&](std::string& reason) { return plat::Xml_Load(doc, path, &reason); });
}

bool Read_Project_File(const std::string& path, std::string& text) {
  return Read_Existing(path, [&](std::string& reason) { return plat::Read_File(path, text, &reason); });
}

uint32_t Put_Section_Bytes(const std::vector<uint8_t>& bytes, uint32_t offset, std::vector<uint8_t>& buffer,
                           uint32_t limit, const std::string& what) {
  const uint64_t end = static_cast<uint64_t>(offset) + bytes.size();  // one past the last byte
  const uint64_t last_allowed = std::min<uint64_t>(limit, buffer.empty() ? 0 : buffer.size() - 1);
  if (!bytes.empty() && (buffer.empty() || end - 1 > last_allowed))
    throw Does_Not_Fit(what, end, buffer.empty() ? 0 : last_allowed + 1);
  if (!bytes.empty()) std::memcpy(buffer.data() + offset, bytes.data(), bytes.size());
  return static_cast<uint32_t>(end);
}

}  // namespace image
