/*
 * Lists the IODD device descriptions in a folder and copies a description file into such a folder.
 * Read_IODD_Catalog decodes each XML file in name order and keeps its vendor name, device name and
 * file name. Import_IODD copies one file, asking through a callback before it replaces an existing
 * file.
 */
#include "iolink/UIODD_Catalog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "iolink/UIOLink_IODD_Decode.h"
#include "platform/Xml_File.h"

namespace fs = std::filesystem;

bool Is_Xml_File_Name(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  // The compare ignores case, so "A.XML" counts.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".xml";
}

std::vector<TCatalog_Row> Read_IODD_Catalog(const std::string& folder, const std::string& stadef_folder,
                                            std::vector<std::string>* refused) {
  std::vector<std::string> names;
  std::error_code ec;
  // A directory error ends the listing quietly, so an unreadable folder gives an empty catalog.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    const std::string name = it->path().filename().string();
    if (Is_Xml_File_Name(name)) names.push_back(name);
  }
  // Sorting orders the rows by byte order of the file names, which is case-sensitive.
  std::sort(names.begin(), names.end());

  std::vector<TCatalog_Row> rows;
  for (const std::string& name : names) {
    TIODD iodd;
    iodd.StandardDef_Path = stadef_folder;
    if (!iodd.Decode_IODD(folder + "/" + name, true, false)) {
      // A file refused by its size or for the memory it needs is named with
      // the reason; a file that is no device description is left out.
      if (refused && (iodd.Decode_Error() == plat::Out_Of_Memory_Reason() || plat::Is_Too_Large_Reason(iodd.Decode_Error())))
        refused->push_back("The IODD file \"" + folder + "/" + name + "\" cannot be read: " + iodd.Decode_Error() + ".");
      continue;
    }
    const TDeviceIdentity& d = iodd.ProfileBody.DeviceIdentity;
    rows.push_back({iodd.GetDesc_ExtTextCol(false, d.VendorName), iodd.GetDesc_ExtTextCol(false, d.DeviceName), name});
  }
  return rows;
}

TImport_Result Import_IODD(const std::string& source, const std::string& folder,
                           const std::function<bool()>& overwrite, std::string* error) {
  const std::string target = folder + "/" + fs::path(source).filename().string();
  std::error_code ec;
  // An existing target is kept when there is no overwrite callback or when the callback returns
  // false.
  if (fs::exists(target, ec) && !(overwrite && overwrite())) return TImport_Result::Kept;
  std::string content;
  std::string why;
  if (!plat::Read_File(source, content, &why)) {
    // A not-a-regular-file message is passed on unchanged; any other read failure gets the source
    // path as a prefix.
    if (error) *error = plat::Is_Not_Regular_File_Message(why) ? why : "cannot read " + source + ": " + why;
    return TImport_Result::Failed;
  }
  if (!plat::Write_File_Atomic(target, content, &why)) {
    if (error) *error = "cannot write " + target + (why.empty() ? "" : ": " + why);
    return TImport_Result::Failed;
  }
  return TImport_Result::Copied;
}
