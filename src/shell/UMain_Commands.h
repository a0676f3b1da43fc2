#pragma once
// Small rules of the main window's commands.

#include <string>
#include <vector>

// Splits a command-line parameter text into arguments: blanks and tabs
// separate them, a pair of double quotes keeps blanks inside one argument
// ("" inside quotes is one quote). Nothing else is interpreted: no variables,
// no redirections, no wildcards.
std::vector<std::string> Split_Parameters(const std::string& parameters);

// How long Start_Program waits for a program to end.
constexpr int Start_Program_Timeout_Ms = 150000;
