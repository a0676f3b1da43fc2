// IOLink_SetAccess.xml as the second live view reads it: channels, their
// process-data items and value ranges, the byte windows, and every item's
// value text from octets of its window.
#include "Fuzz_Support.h"
#include "devicelink/ULiveData_Protocol.h"
#include "devicelink/ULiveView_Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string file = fuzz::Scratch_Folder() + "/IOLink_SetAccess.xml";
  fuzz::Write_File(file, fuzz::Bytes(data, size));
  for (char sep : {',', '.'}) {
    std::vector<TIOChannel> channels;
    Load_Live_View_Channels(file, 8, sep, channels);
    if (channels.size() != 8) __builtin_trap();
    (void)Live_View_Channel_Items(channels);
    for (const TIOChannel& c : channels) {
      for (const std::vector<TIOPD>* list : {&c.PD_In_List, &c.PD_Out_List}) {
        const PD_Window w = PD_Window_Of(*list);
        // No window beyond what one answer carries; no item outside 0..65535.
        if (w.count < 0 || w.count > Live_Data_Max_Octets) __builtin_trap();
        const std::vector<uint8_t> octets(static_cast<size_t>(w.count), 0xA5);
        for (const TIOPD& item : *list) {
          if (item.Position < 0 || item.Position > 65535) __builtin_trap();
          (void)PD_Row_Cells(item);
          (void)PD_Item_Value_Text(item, octets, w.offset, sep);
        }
      }
    }
  }
  return 0;
}
