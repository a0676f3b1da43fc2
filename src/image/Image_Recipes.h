#pragma once
// The image recipe of every device model that has one.

#include <vector>

#include "image/USaveBincc.h"

namespace image {

// True when `model` has an image recipe.
bool Has_Recipe(int model);

// Chip families that the recipe of `model` builds, in building order.
std::vector<Chip_Family> Recipe_Families(int model);

// Runs the recipe of Device_Model. Throws Image_Error when a project file
// cannot be read or a section does not fit its bank.
void Run_Recipe();

}  // namespace image
