#pragma once
// The active project: its folder inside PROJECTS, the 23 file paths, the
// creation of a new project folder, the list of existing projects and the
// reopening of the last project at start. No widgets here; the New and Open
// dialogs and the main window call these.

#include <string>
#include <vector>

// Rebuilds the 23 project file paths from Project_Path. With no project
// active (Project_Path empty) every path is empty.
void Set_Files();

// A project name is one folder name: not empty, no "/" or "\", not "." or
// "..", no control characters.
bool Is_Valid_Project_Name(const std::string& name);

// Creates Projects_Folder/<name> with its "bin" sub-folder and makes it the
// active project (Project_Name, Project_Path, Set_Files). Returns 0 on
// success, otherwise the number of the text to show:
//   107 the name is empty,
//   105 the name is not one folder name, or the folder cannot be created,
//   106 an entry of that name already exists in PROJECTS.
// Nothing is created outside PROJECTS, and a failure leaves no folder behind.
int Create_Project_Folder(const std::string& name);

// Names of the sub-folders of Projects_Folder (the projects), sorted by name
// ignoring letter case. Empty when the folder is missing or unreadable.
std::vector<std::string> List_Projects();

// Index in `sl` of the first name equal to `snc` when both are upper-cased;
// -1 when there is none.
int Search_Open_Conf(const std::vector<std::string>& sl, const std::string& snc);

// The name of the active project as it stands in Project_Path ("" when none).
std::string Active_Project_Folder_Name();

// Item to preselect in the open dialog's list `sl`: the active project
// (its own folder first, else the first name equal ignoring letter case),
// else the first item; -1 for an empty list.
int Open_Preselect_Index(const std::vector<std::string>& sl);

// True when `name` is a valid project name whose folder exists in PROJECTS.
bool Project_Folder_Exists(const std::string& name);

// Makes the project chosen in the open dialog active: Project_Name := name;
// Project_Path := its folder when the name is valid and the folder exists,
// otherwise empty (no project). Rebuilds the paths. Returns true when a
// project is active afterwards.
bool Open_Chosen_Project(const std::string& name);

// Start of the run: activates Project_Name (read from the settings) when its
// folder still exists; otherwise no project is active and Project_Name keeps
// its value. Rebuilds the paths. Returns true when a project is active.
bool Reopen_Last_Project();

// The two project lines of the main window: text 11 and Project_Name while a
// project is active, texts 9 and 10 otherwise.
std::string Project_Line_1();
std::string Project_Line_2();
