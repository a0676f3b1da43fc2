#pragma once
// The save dialogs of the exports: a file name asked with the installed
// chooser (tests install one), else with a save dialog over the main window.

#include <QWidget>
#include <functional>
#include <string>

// The save dialogs of the main window's exports.
struct Save_Dialog_Spec {
  std::string name;             // "SD1", "SaveEDS", "SaveMIB", "SaveESI"
  std::string filter;           // e.g. "Electronic Data Sheet (*.eds)"
  std::string default_suffix;   // "" or e.g. "eds"
  std::string start_folder;     // Project_Path
  std::string file_name;        // file name proposed, or ""
};
// Asks for a file name to save; "" when cancelled. Tests may replace it.
using Save_File_Chooser = std::function<std::string(const Save_Dialog_Spec&)>;
Save_File_Chooser Set_Save_File_Chooser(Save_File_Chooser chooser);
// Asks with the installed chooser, else with a save dialog.
std::string Choose_Save_File(const Save_Dialog_Spec& spec);

// The window the save dialogs open over; the main window sets itself while
// it exists (nullptr without it).
void Set_Save_Dialog_Parent(QWidget* parent);
QWidget* Save_Dialog_Parent();

// The save dialogs the main window's exports ask by name ("SD1", "SaveEDS",
// "SaveMIB", "SaveESI"), in the project folder.
std::string Choose_Export_File(const std::string& dialog_name);
