#pragma once
// The PROFINET cyclic sizes of the image (fieldbus/PROFINET_Sizes.h) from
// the project files, read as the image reads them: a file that exists but
// cannot be read stops the build (Image_Error).

#include <cstdint>
#include <string>

#include "iolink/IOLink_File_Domains.h"

namespace image {

// fieldbus::Get_PROFINET_Port_Count for ParGen.xml at `pargen_path`; without
// the file the variant of a new project. The multi-protocol family and its
// partner edition: 8 without reading. Throws Image_Error when ParGen.xml
// exists but cannot be read.
int Get_PROFINET_Port_Count(int model, const std::string& pargen_path);

// fieldbus::Get_PROFINET_Sizes for the channel file at
// `iolink_setaccess_path` of the project in `project_folder`, whose areas
// have the sizes `limits`. Throws Image_Error when the file exists but
// cannot be read, or gives a counted item a Position or BitLength that its
// declaration does not take or that makes it end past its area.
void Get_PROFINET_Sizes(int port_count, const std::string& iolink_setaccess_path, const std::string& project_folder,
                        const iolink_file::Byte_Limits& limits, uint32_t& in_size, uint32_t& out_size);

}  // namespace image
