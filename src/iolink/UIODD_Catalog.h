#pragma once
// The IODD catalog folder: listing its device descriptions and importing new
// ones. No widgets; the catalog window moves these rows into its grid.

#include <functional>
#include <string>
#include <vector>

struct TCatalog_Row {
  std::string Vendor;       // vendor name of the device identity
  std::string Device_Name;  // text of the device-name text id, primary language
  std::string File_Name;    // name inside the catalog folder, without folder
};

// True when `name` ends with ".xml" in any letter case.
bool Is_Xml_File_Name(const std::string& name);

// Every device description among the "*.xml" files of `folder`, sorted by file
// name; files that do not decode as a device description (other XML, an
// external language file, damaged files) are left out. An absent folder gives
// no rows. A file that is too large to be read (or for which memory ran out)
// is left out too, and `refused` (optional) gets its message:
//   The IODD file "<path>" cannot be read: <reason>.
std::vector<TCatalog_Row> Read_IODD_Catalog(const std::string& folder, const std::string& stadef_folder,
                                            std::vector<std::string>* refused = nullptr);

enum class TImport_Result { Copied, Kept, Failed };

// Copies `source` into `folder` under its own file name. When a file of that
// name exists, `overwrite` is asked first and nothing is copied unless it
// answers true. The target is written whole (temporary file, then rename);
// on failure `error` says why.
TImport_Result Import_IODD(const std::string& source, const std::string& folder,
                           const std::function<bool()>& overwrite, std::string* error = nullptr);
