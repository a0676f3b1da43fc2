#pragma once
// The table of the 5700 user-interface texts and its language files.

#include <string>
#include <vector>

constexpr int UI_Texts_Count = 5700;

// UI_Texts[n] is text n; always UI_Texts_Count entries once loaded.
extern std::vector<std::string> UI_Texts;

// Text n, or "" when n is out of range.
const std::string& Txt(int n);
