// Linked into every test program that runs a step reading the project (an
// export, the IO-Link import): the image build judges the active project
// for them, as the program installs it at start.

#include "image/USaveBincc.h"

namespace {

const bool Installed = [] {
  image::Install_Image_Judge();
  return true;
}();

}  // namespace
