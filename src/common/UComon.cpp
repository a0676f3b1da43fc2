/*
 * Creates each program folder that does not exist yet, one directory level per call, ignoring
 * every failure, and returns in creation order the paths it actually created.
 */
#include <filesystem>
#include <system_error>

#include "common/UComon.h"

namespace fs = std::filesystem;

std::vector<std::string> Create_Program_Folders() {
  std::vector<std::string> created;
  auto make_one = [&created](const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return;
    if (fs::create_directory(path, ec) && !ec) created.push_back(path);
  };
  make_one(Master_Folder);
  make_one(Projects_Folder);
  make_one(Language_Folder);
  make_one(IODD_Catalog_Folder);
  make_one(Program_Folder + "/IOLink_StaDef");
  make_one(Program_Folder + "/Image");
  // Firmware/Hub with every missing level.
  const std::string firmware = Master_Folder + "/Firmware";
  // Firmware comes before Firmware/Hub because create_directory makes a single level.
  make_one(firmware);
  make_one(firmware + "/Hub");
  return created;
}
