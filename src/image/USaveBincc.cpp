#include "image/USaveBincc.h"

bool Create_Bin_Memory() { return true; }
bool Save_Bin_Files() { return true; }
std::string Read_Certificate(const std::string& name) { return name; }
std::vector<Bank_File> Bank_Files_Of(int, int, int) { return {}; }
std::string Chip_Family_Suffix(Chip_Family) { return {}; }
uint32_t Web_Image_Address(Chip_Family) { return 0; }
