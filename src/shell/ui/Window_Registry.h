#pragma once
// The windows after the main window: created once at start, in their fixed
// order, each kept in its global instance (FParGen, FSetAccess, ...).

#include <string>
#include <vector>

class QDialog;

struct Window_Entry {
  const char* name;        // class name, e.g. "TFParGen"
  QDialog* (*instance)();  // the global instance (nullptr before creation)
  void (*create)();        // creates the global instance unless it exists
  void (*set_lang)();      // the window's Set_Lang (no-op before creation)
};

// The 45 windows after the main window, in their order of creation.
const std::vector<Window_Entry>& Other_Windows();

// Creates every window of Other_Windows() whose global instance is still
// empty, in order, without parent. The main window must exist first: the
// windows read UI_Texts and SW_Code while they are created.
void Create_Other_Windows();

// Re-applies the texts of the windows that follow a language change, in the
// order the main window's language change calls them (after its own texts).
// Windows not yet created are skipped.
void Set_Lang_Other_Windows();

// The names of the windows Set_Lang_Other_Windows() calls, in its order.
const std::vector<std::string>& Set_Lang_Order();
