// The update dialog and the device search it opens, created once per test
// program with every text loaded. Header only: the search and update windows
// live in the window library, which the headless tests of this folder do not link.
#pragma once

#include "devicelink/TFBoot.h"
#include "devicelink/TFBootSearchDevices.h"
#include "common/ULanguage.h"

namespace testsupport {

inline void Open_Boot_Windows() {
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
  FBoot = new TFBoot();
  FBootSearchDevices = new TFBootSearchDevices();
}

inline void Close_Boot_Windows() {
  delete FBootSearchDevices;
  FBootSearchDevices = nullptr;
  delete FBoot;
  FBoot = nullptr;
}

}  // namespace testsupport
