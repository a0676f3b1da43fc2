// IO_Configuration.xml as the I/O hub editor reads and checks it, and as the
// image compiler turns it into the hub block.
#include "Fuzz_Support.h"
#include "image/Hub_Block.h"
#include "image/Image_Error.h"
#include "iolink/UIO_Set_Access.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string path = fuzz::Scratch_Folder() + "/IO_Configuration.xml";
  fuzz::Write_File(path, fuzz::Bytes(data, size));

  TConfHW conf;
  std::string message;
  if (Load_Configuration(path, conf, &message) == Conf_Load_Status::Loaded) {
    Check_Configuration(conf, message);
    const THub_Lists lists;
    for (const TDigIn& in : conf.List_DI) DI_Cells(in, lists);
    for (const TAnaIn& in : conf.List_AI) AI_Cells(in, lists);
  }
  try {
    image::Read_IO_Configuration(path, image::Set_Hub_IO_Counts());
  } catch (const image::Image_Error&) {
    // a file that is not well-formed stops the build with its message
  }
  return 0;
}
