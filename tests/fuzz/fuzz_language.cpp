// A language file (any encoding) applied over the built-in texts, and the
// texts it gives used as format strings.
#include "Fuzz_Support.h"
#include "common/ULanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool filled = [] {
    Fill_Texts_Part1();
    Fill_Texts_Part2();
    Fill_Texts_Part3();
    return true;
  }();
  (void)filled;
  const std::vector<std::string> before = UI_Texts;
  Apply_Language_Text(fuzz::Bytes(data, size));
  // Texts with placeholders are formatted with the program's arguments.
  (void)Format_Text(1277, 3, "0x40", "2");
  (void)Format_Text(1502);
  UI_Texts = before;
  return 0;
}
