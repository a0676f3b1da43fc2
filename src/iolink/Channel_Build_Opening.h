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
// entry by its row there and the file's text, with the value the editor
// holds where it is another; an entry the file lacks by its device's keys
// (Entry_Place), with the value the editor gives it), else the first value
// the editor shows as another, in the words it says so on opening. Without
// a closing sentence:
// the build adds " No configuration image was written.", and each step that
// takes its verdict what it did not do.
std::string Open_For_Build(TIOLink_Set_Access& ed, const Channel_File& file, const Channel_Setting& setting,
                           const Byte_Limits& limits, const std::string& path);

// Where entry `index` (from 0) of the `element` list of port `port` (from
// 1) of `file` stands, as the build's messages name it: the row the channel
// file holds it in (its Stored_Row); an entry the file lacks (the editor
// took it from the device description) by its device's keys, kept in
// `words`, which must outlive the result.
Entry_At Entry_Place(const std::string& file, int port, const TChannel_IOLink& ch, Element element, size_t index,
                     std::string& words);

}  // namespace iolink_file
