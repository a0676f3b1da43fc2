/*
 * Gives the PROFINET port count and cyclic sizes for the image. The port count comes from
 * ParGen.xml, and only for single-protocol models. The sizes come from the channel file, and a
 * range failure is turned into an image build error.
 */
#include "image/PROFINET_Sizes.h"

#include "common/UDevice_Models.h"
#include "fieldbus/PROFINET_Sizes.h"
#include "image/IOLink_Section.h"
#include "image/Image_Error.h"
#include "image/Image_ParGen.h"
#include "parameters/ParGen_Read.h"

namespace image {

int Get_PROFINET_Port_Count(int model, const std::string& pargen_path) {
  // Other models report 8 and never open ParGen.xml.
  if (!Is_Single_Protocol(model)) return 8;
  ParGen_Reader reader;
  Load_ParGen(pargen_path, model, reader);
  return fieldbus::Get_PROFINET_Port_Count(model, reader);
}

void Get_PROFINET_Sizes(int port_count, const std::string& iolink_setaccess_path, const std::string& project_folder,
                        const iolink_file::Byte_Limits& limits, uint32_t& in_size, uint32_t& out_size) {
  fieldbus::PROFINET_Size size;
  try {
    size = fieldbus::Get_PROFINET_Sizes(port_count, Read_Channel_File(iolink_setaccess_path, project_folder), limits,
                                        iolink_setaccess_path);
  } catch (const Value_Range_Error& e) {
    // The range error's message is kept, and the note that no image was written is added to it;
    // in_size and out_size are left untouched.
    throw Image_Error(std::string(e.what()) + " No configuration image was written.");
  }
  in_size = size.in;
  out_size = size.out;
}

}  // namespace image
