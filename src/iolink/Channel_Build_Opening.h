#pragma once
// The channel file as the image build opens it, outside the channel
// editor's window: through the editor's one opening
// (TIOLink_Set_Access::Open_For_Build), so the build takes exactly the
// entries, places, lengths and types the editor takes, and refuses what the
// editor's OK refuses in the same words. The steps that read the project
// besides Update (the GSDML export, the EtherCAT import) open no channel
// file: they take the build's verdict and values (iolink/Project_Verdict.h).

#include <cstddef>
#include <string>

#include "iolink/IOLink_Channel_File.h"
#include "iolink/IOLink_File_Domains.h"
#include "iolink/UIO_Link_Set_Access.h"

namespace iolink_file {

// Opens `file` (read from `path`; a missing file holds no port) in `ed` as
// the build opens it: the channels of `setting`, the areas of `limits`, the
// file laid over each port's device and the automatic places. Then the
// build's verdict on the file as `ed` holds it: empty when the build takes
// it; else the refusal of the editor's OK (its message first, then the value
// in the words of the range messages as the file holds it: the file, the
// entry and the value; an entry the file lacks at its place in the editor's
// list, with the editor's text), else the first value the editor shows as
// another, in the words it says so on opening. Without a closing sentence:
// the build adds " No configuration image was written.", and each step that
// takes its verdict what it did not do.
std::string Open_For_Build(TIOLink_Set_Access& ed, const Channel_File& file, const Channel_Setting& setting,
                           const Byte_Limits& limits, const std::string& path);

// An entry's row as the build names it: where the channel file holds it
// (its Stored_Row), else its place in the editor's list (`index` from 0).
inline int Entry_Row(int stored_row, size_t index) {
  return stored_row > 0 ? stored_row : static_cast<int>(index) + 1;
}

}  // namespace iolink_file
