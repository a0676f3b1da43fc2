// A TLS certificate or key file of the project, read as text for the image.
#include <filesystem>

#include "Fuzz_Support.h"
#include "image/USaveBincc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string project = fuzz::Scratch_Folder() + "/cert_project";
  std::filesystem::create_directories(project + "/Certificates");
  fuzz::Write_File(project + "/Certificates/cert.pem", fuzz::Bytes(data, size));
  (void)Read_Certificate(project, "cert.pem");
  return 0;
}
