#pragma once
// Saves the globals that the channel editor's tests change (model, folders,
// project paths) and puts them back when it goes out of scope.

#include <string>

#include "common/UComon.h"

class Channel_Test_Globals {
 public:
  Channel_Test_Globals()
      : model_(Device_Model),
        stadef_(IOLink_StaDef_Folder),
        catalog_(IODD_Catalog_Folder),
        project_(Project_Path),
        pargen_(ParGen_File),
        setaccess_(IOLink_SetAccess_File) {}
  ~Channel_Test_Globals() {
    Device_Model = model_;
    IOLink_StaDef_Folder = stadef_;
    IODD_Catalog_Folder = catalog_;
    Project_Path = project_;
    ParGen_File = pargen_;
    IOLink_SetAccess_File = setaccess_;
  }
  Channel_Test_Globals(const Channel_Test_Globals&) = delete;
  Channel_Test_Globals& operator=(const Channel_Test_Globals&) = delete;

 private:
  int model_;
  std::string stadef_, catalog_, project_, pargen_, setaccess_;
};
