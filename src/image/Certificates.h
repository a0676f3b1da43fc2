#pragma once
// The project's TLS certificate and key files, as the configuration image
// takes them.

#include <optional>
#include <string>

// Content of a TLS certificate or key file of a project: the file
// project_path + "/Certificates/" + name read as text, every line ended by
// CR LF. Only a plain file name (Is_Plain_File_Name) is looked up there; a
// missing file, an empty name, a name with a folder part or with control
// characters gives the name itself back unchanged.
std::string Read_Certificate(const std::string& project_path, const std::string& name);
// The same, but nothing when the file was not read (missing, unreadable, an
// empty name or one that is no plain file name).
std::optional<std::string> Read_Certificate_File(const std::string& project_path, const std::string& name);
// The same in the active project (Project_Path).
std::string Read_Certificate(const std::string& name);
