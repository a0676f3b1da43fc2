// The checks of the four frame editors on OK: one case table per editor,
// with the exact message of the first failure ("" when OK may save).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iiot/J1939_NMEA_Rules.h"
#include "rules/support/Rule_Test.h"

using ruletest::Check_Message;
using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

namespace {

// One row of a case table: `what` names the case in failure output, `rows` are typed from row 1 in
// the editor's column order, and `message` must match the first failure word for word.
struct Case {
  const char* what;
  // A row may be shorter than the editor's columns or even empty; the J1939 receive and NMEA 2000
  // receive tables use both kinds.
  Rows rows;
  std::string message;
};

// Puts the built-in texts in place before any case runs, because every expected message is
// compared as exact built-in text and another language text would change them.
void Run_Cases(const rules::Editor_Def& def, const std::vector<Case>& cases) {
  ruletest::Builtin_Texts();
  for (const Case& c : cases) {
    // The trace prints the case name with any failure in this iteration. EXPECT_EQ lets the loop
    // go on, so one run reports every failing case.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check_Message(def, c.rows), c.message);
  }
}

// Returns n identical rows for the byte budget: 180 default single frames count 8 bytes each, 1440
// in all.
Rows Repeat(const Row& row, int n) { return Rows(static_cast<size_t>(n), row); }
// Takes the rows by value, so the caller's vector stays as it was, and adds one last row after a
// run of repeats.
Rows Plus(Rows rows, const Row& row) {
  rows.push_back(row);
  return rows;
}

// J1939 receive: DP, PGN, SA, TP, Start, N, Cancel, On Request, Time, Mnemonic.
Row J_Rec(const std::string& pgn, const std::string& tp = "N", const std::string& start = "",
          const std::string& n = "", const std::string& on_req = "N", const std::string& time = "1000",
          const std::string& dp = "0", const std::string& sa = "1") {
  // The parameters come in a different order from the columns, so most cases set only the PGN and
  // the transport cells. Cancel is always "N" and Mnemonic "x". The defaults make a single frame
  // with blank Start and N, no On Request, time 1000, Data Page 0 and SA 1, and that row passes
  // every check.
  return {dp, pgn, sa, tp, start, n, "N", on_req, time, "x"};
}
// J1939 send: Priority, DP, PGN, SA, N Bytes, Request, Data Change, On Timer, Send Timer, Mnemonic.
Row J_Send(const std::string& n, const std::string& on_timer = "N", const std::string& timer = "",
           const std::string& pgn = "0xFEF1", const std::string& sa = "128", const std::string& priority = "6",
           const std::string& dp = "0") {
  // Request and Data Change stay "N" and Mnemonic stays empty. The defaults (PGN 0xFEF1, SA 128,
  // Priority 6, Data Page 0) pass the send checks, so a case fails only on what it passes in.
  return {priority, dp, pgn, sa, n, "N", "N", on_timer, timer, ""};
}
// NMEA 2000 receive: PGN, SA, TP, FP, Start, N, Cancel, Mnemonic.
Row N_Rec(const std::string& tp, const std::string& fp, const std::string& start, const std::string& n,
          const std::string& pgn = "129025", const std::string& sa = "0") {
  // Cancel stays "N" and Mnemonic stays empty. PGN 129025 and SA 0 pass, so a case fails only on
  // the transport, fast packet or byte cells it gives.
  return {pgn, sa, tp, fp, start, n, "N", ""};
}
// NMEA 2000 send: Priority, PGN, SA, FP, Num Byte, Request, Data Change, On Timer, Send Timer, Mnemonic.
Row N_Send(const std::string& n, const std::string& on_timer = "N", const std::string& timer = "",
           const std::string& sa = "35", const std::string& priority = "2") {
  // The PGN is always 127250, and FP, Request and Data Change are always "N". SA 35 and Priority 2
  // pass.
  return {priority, "127250", sa, "N", n, "N", "N", on_timer, timer, ""};
}

}  // namespace

// Data Page is 0 or 1 and also takes the "$" hex form. PGN is 0..0xFFFF in decimal, "0x" or "$"
// hex, read trimmed, and 17 bits, 3000000000 and 1.5 all fail. SA is 0..239, and a blank SA fails.
// Each error names its row counted from 1, and a blank row between rules does not end the check,
// so the rule after it is reported as row 3.
TEST(FrameEditorChecks, J1939Receive) {
  // The byte budget concerns the whole table, so its message carries no row. A single frame with
  // blank Start and N counts 8 bytes: 180 rows make 1440 and pass, while 181 make 1448 and fail. A
  // transport rule counts its N, so N 1441 fails the budget while 345 + 1440 passes.
  const std::string total = "Error!! Too many bytes of data, the max number is 1440";
  // With TP "N", and also with "y", Start and N must both be blank or both be given. A single
  // blank or non-number cell is reported first. After that, Start must be 1..8, N 1..8 and Start +
  // N below 9, so 3 + 5 passes and 4 + 5 fails; 4294967297 counts as out of range rather than
  // wrapping. With TP "Y", Start is 0..1785 and Start + N is at most 1785, so 1000 + 785 passes
  // and 1000 + 786 fails. Time must be 0..10000000 whether or not On Request is set, and only
  // without On Request may it be blank.
  Run_Cases(iiot::J1939_Receive_Def(),
            {
                {"empty table", {}, ""},
                {"Data Page empty, all else valid", {J_Rec("100", "N", "", "", "N", "1000", "")},
                 "Error in row 1!! Data Page must be 0 or 1"},
                {"PGN 65535", {J_Rec("65535")}, ""},
                {"PGN 0xFFFF and $FEF1", {J_Rec("0xFFFF"), J_Rec("$FEF1")}, ""},
                {"PGN 65536", {J_Rec("65536")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
                // Numbers are read trimmed, as the image reads them.
                {"PGN with a trailing blank", {J_Rec("0xFEF1 ")}, ""},
                {"PGN of 17 bits", {J_Rec("0x1FEF1")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
                {"PGN 3000000000", {J_Rec("3000000000")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
                {"PGN 1.5", {J_Rec("1.5")}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
                // A file may hold another Data Page than the list's two.
                {"Data Page 2", {J_Rec("1", "N", "", "", "N", "1000", "2")},
                 "Error in row 1!! Data Page must be 0 or 1"},
                {"Data Page abc", {J_Rec("1", "N", "", "", "N", "1000", "abc")},
                 "Error in row 1!! Data Page must be 0 or 1"},
                {"Data Page $1", {J_Rec("1", "N", "", "", "N", "1000", "$1")}, ""},
                {"SA empty", {J_Rec("1", "N", "", "", "N", "1000", "0", "")},
                 "Error in row 1!! Source Address must be between 0 and 239"},
                {"SA 240 in row 2", {J_Rec("1"), J_Rec("1", "N", "", "", "N", "1000", "0", "240")},
                 "Error in row 2!! Source Address must be between 0 and 239"},
                {"single frame 3 + 5", {J_Rec("1", "N", "3", "5")}, ""},
                {"single frame 4 + 5", {J_Rec("1", "N", "4", "5")},
                 "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9"},
                {"single frame start 0", {J_Rec("1", "N", "0", "5")},
                 "Error in row 1!! The Start Byte must be between 1 and 8"},
                {"single frame N 9", {J_Rec("1", "N", "1", "9")},
                 "Error in row 1!! The Number Bytes must be between 1 and 8"},
                {"single frame one byte cell blank", {J_Rec("1", "N", " ", "5")},
                 "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
                // The blank cell is told before the other cell's range.
                {"single frame start 0, N blank", {J_Rec("1", "N", "0", "")},
                 "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
                {"single frame start blank, N no number", {J_Rec("1", "N", "", "x")},
                 "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
                {"single frame start 4294967297", {J_Rec("1", "N", "4294967297", "1")},
                 "Error in row 1!! The Start Byte must be between 1 and 8"},
                {"transport start blank", {J_Rec("1", "Y", "", "5")},
                 "Error in row 1!! Start Byte must be between 0 and 1785"},
                {"transport N blank", {J_Rec("1", "Y", "0", "")},
                 "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
                {"transport N -1", {J_Rec("1", "Y", "0", "-1")},
                 "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
                {"transport 1440 bytes", {J_Rec("1", "Y", "345", "1440")}, ""},
                {"transport 1441 bytes: beyond the budget", {J_Rec("1", "Y", "0", "1441")}, total},
                {"transport 1000 + 785", {J_Rec("1", "Y", "1000", "785")}, ""},
                {"transport 1000 + 786", {J_Rec("1", "Y", "1000", "786")},
                 "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
                {"transport start 1786", {J_Rec("1", "Y", "1786", "0")},
                 "Error in row 1!! Start Byte must be between 0 and 1785"},
                {"transport flag in lower case is a single frame", {J_Rec("1", "y", "1000", "785")},
                 "Error in row 1!! The Start Byte must be between 1 and 8"},
                {"180 whole single frames", Repeat(J_Rec("1"), 180), ""},
                {"the 181st whole single frame", Repeat(J_Rec("1"), 181), total},
                {"On Request with time 0", {J_Rec("1", "N", "", "", "Y", "0")}, ""},
                {"On Request with time 10000001", {J_Rec("1", "N", "", "", "Y", "10000001")},
                 "Error in row 1!! Time(ms) must be between 0 and 10000000"},
                {"On Request with an empty time", {J_Rec("1", "N", "", "", "Y", "")},
                 "Error in row 1!! Time(ms) must be between 0 and 10000000"},
                {"no On Request and no time", {J_Rec("1", "N", "", "", "N", "")}, ""},
                {"no On Request, time 10000000", {J_Rec("1", "N", "", "", "N", "10000000")}, ""},
                {"no On Request, time 4294967296", {J_Rec("1", "N", "", "", "N", "4294967296")},
                 "Error in row 1!! Time(ms) must be between 0 and 10000000"},
                {"no On Request, time 10000001", {J_Rec("1", "N", "", "", "", "10000001")},
                 "Error in row 1!! Time(ms) must be between 0 and 10000000"},
                {"no On Request, time -1", {J_Rec("1", "N", "", "", "N", "-1")},
                 "Error in row 1!! Time(ms) must be between 0 and 10000000"},
                {"no On Request, time that is no number", {J_Rec("1", "N", "", "", "N", "1s")},
                 "Error in row 1!! Time(ms) must be between 0 and 10000000"},
                {"a rule below a blank row is checked", {J_Rec("1"), {}, J_Rec("1", "N", "0", "5")},
                 "Error in row 3!! The Start Byte must be between 1 and 8"},
            });
}

// N Bytes is 0..512, and a blank N counts 8 bytes against the budget: 64 rows of 8 plus one blank
// row make 520 and fail. Two rows of 256 make 512 and pass, and one more byte fails. PGN is
// 0..0x1FFFF, SA 0..255, Priority 0..7 and Data Page 0 or 1, and Priority and Data Page also fail
// when blank.
TEST(FrameEditorChecks, J1939Send) {
  // The send budget is 512 bytes, against 1440 for J1939 receive.
  const std::string total = "Error!! Too many bytes of data, the max number is 512";
  // Send Timer is read only with On Timer "Y" and must then be 1..65535; without On Timer, "abc"
  // or a blank timer passes.
  Run_Cases(iiot::J1939_Send_Def(),
            {
                {"N Bytes 0", {J_Send("0")}, ""},
                {"N Bytes 513", {J_Send("513")}, "Error in row 1!! Num Byte must be between 0 and 512"},
                // An empty N Bytes loads as 8 and builds as 8: it counts 8 bytes.
                {"N Bytes empty", {J_Send("")}, ""},
                {"63 rows of 8 and one empty", Plus(Repeat(J_Send("8"), 63), J_Send(" ")), ""},
                {"64 rows of 8 and one empty", Plus(Repeat(J_Send("8"), 64), J_Send("")), total},
                {"two rows of 256", {J_Send("256"), J_Send("256")}, ""},
                {"a third row of 1", {J_Send("256"), J_Send("256"), J_Send("1")}, total},
                {"PGN 0x1FFFF", {J_Send("8", "N", "", "0x1FFFF")}, ""},
                {"PGN 0x20000", {J_Send("8", "N", "", "0x20000")},
                 "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
                {"SA 255", {J_Send("8", "N", "", "1", "255")}, ""},
                {"SA 256", {J_Send("8", "N", "", "1", "256")},
                 "Error in row 1!! Source Address must be between 0 and 255"},
                {"Priority 8", {J_Send("8", "N", "", "1", "1", "8")},
                 "Error in row 1!! Priority must be between 0 and 7"},
                {"Data Page empty", {J_Send("8", "N", "", "1", "1", "6", "")},
                 "Error in row 1!! Data Page must be 0 or 1"},
                {"Data Page 2", {J_Send("8", "N", "", "1", "1", "6", "2")},
                 "Error in row 1!! Data Page must be 0 or 1"},
                {"Priority empty", {J_Send("8", "N", "", "1", "1", "")},
                 "Error in row 1!! Priority must be between 0 and 7"},
                {"PGN 4294967296", {J_Send("8", "N", "", "4294967296")},
                 "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
                {"N Bytes abc", {J_Send("abc")}, "Error in row 1!! Num Byte must be between 0 and 512"},
                {"On Timer with timer abc", {J_Send("8", "Y", "abc")},
                 "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
                // The image does not read the timer of a rule without On Timer.
                {"no On Timer, timer abc", {J_Send("8", "N", "abc")}, ""},
                {"On Timer with an empty timer", {J_Send("8", "Y", "")},
                 "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
                {"On Timer 65535", {J_Send("8", "Y", "65535")}, ""},
                {"On Timer 0", {J_Send("8", "Y", "0")}, "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
                {"no On Timer, empty timer", {J_Send("8", "N", "")}, ""},
            });
}

// PGN is 0..0x1FFFF and SA is 0..239. TP "Y" applies the transport limits even when FP is also
// "Y", so 1000 + 786 fails at 1785. FP alone limits Start to 0..223 and Start + N to 223: 200 + 23
// passes and 200 + 24 fails. With neither flag set, the single-frame rules hold as for J1939.
TEST(FrameEditorChecks, NMEA2000Receive) {
  // The budget is 512 bytes. 62 blank single frames count 496 and pass. Two transport rows of 256
  // fill the budget, so a third rule of one byte fails. A single transport rule of 513 fails,
  // while 1273 + 512 passes both the budget and the 1785 limit.
  const std::string total = "Error!! Too many bytes of data, the max number is 512";
  // A one-cell row {"x"} below a valid rule fails on its PGN, reported as row 2.
  Run_Cases(iiot::NMEA_Receive_Def(),
            {
                {"PGN 0x1FFFF", {N_Rec("N", "N", "", "", "0x1FFFF")}, ""},
                {"PGN 0x20000", {N_Rec("N", "N", "", "", "0x20000")},
                 "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
                {"SA 240", {N_Rec("N", "N", "", "", "1", "240")},
                 "Error in row 1!! Source Address must be between 0 and 239"},
                {"transport and fast packet: the transport limits", {N_Rec("Y", "Y", "0", "300")}, ""},
                {"transport and fast packet beyond 1785", {N_Rec("Y", "Y", "1000", "786")},
                 "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
                {"fast packet 200 + 23", {N_Rec("N", "Y", "200", "23")}, ""},
                {"fast packet 200 + 24", {N_Rec("N", "Y", "200", "24")},
                 "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223"},
                {"fast packet start 224", {N_Rec("N", "Y", "224", "0")},
                 "Error in row 1!! Start Byte must be between 0 and 223"},
                {"62 whole single frames", Repeat(N_Rec("N", "N", "", ""), 62), ""},
                {"two transport rows of 256", Repeat(N_Rec("Y", "N", "0", "256"), 2), ""},
                {"a third row of 1 byte", Plus(Repeat(N_Rec("Y", "N", "0", "256"), 2), N_Rec("N", "N", "1", "1")),
                 total},
                {"single frame start 0", {N_Rec("N", "N", "0", "5")},
                 "Error in row 1!! The Start Byte must be between 1 and 8"},
                {"single frame 2 + 7", {N_Rec("N", "N", "2", "7")},
                 "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9"},
                {"single frame N blank", {N_Rec("N", "N", "2", "")},
                 "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
                {"single frame N 9", {N_Rec("N", "N", "1", "9")},
                 "Error in row 1!! The Number Bytes must be between 1 and 8"},
                {"fast packet N blank", {N_Rec("N", "Y", "0", "")},
                 "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223"},
                {"fast packet start blank", {N_Rec("N", "Y", "", "5")},
                 "Error in row 1!! Start Byte must be between 0 and 223"},
                {"transport 512 bytes", {N_Rec("Y", "N", "1273", "512")}, ""},
                {"transport 513 bytes: beyond the budget", {N_Rec("Y", "N", "0", "513")}, total},
                {"PGN that is no number in a rule below", {N_Rec("N", "N", "", ""), {"x"}},
                 "Error in row 2!! PGN must be between 0x00000 and 0x1FFFF"},
            });
}

// Unlike J1939 send, a blank Num Byte fails here. SA is 0..239 and fails when blank. The budget is
// again 512 bytes over all rows.
TEST(FrameEditorChecks, NMEA2000Send) {
  // Send Timer must be 1..65535 only with On Timer "Y": 0 and 65536 fail, but 0 passes without On
  // Timer. A fast-packet row of 512 bytes with every flag and the timer blank passes.
  Run_Cases(iiot::NMEA_Send_Def(),
            {
                {"SA 239", {N_Send("8", "N", "", "239")}, ""},
                {"SA 240", {N_Send("8", "N", "", "240")}, "Error in row 1!! Source Address must be between 0 and 239"},
                {"Num Byte 0", {N_Send("0")}, ""},
                {"Num Byte empty", {N_Send("")}, "Error in row 1!! Num Byte must be between 0 and 512"},
                {"Num Byte 513", {N_Send("513")}, "Error in row 1!! Num Byte must be between 0 and 512"},
                {"a third row of 1 byte", {N_Send("256"), N_Send("256"), N_Send("1")},
                 "Error!! Too many bytes of data, the max number is 512"},
                {"Priority 8", {N_Send("8", "N", "", "35", "8")}, "Error in row 1!! Priority must be between 0 and 7"},
                {"On Timer 65535", {N_Send("8", "Y", "65535")}, ""},
                {"On Timer 65536", {N_Send("8", "Y", "65536")},
                 "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
                {"fast packet is not tested against the size", {{"2", "127250", "35", "Y", "512", "", "", "", "", ""}},
                 ""},
                {"On Timer 0", {N_Send("8", "Y", "0")}, "Error in row 1!! Send Timer must be between 1 and 65535 ms"},
                {"no On Timer, timer 0", {N_Send("8", "N", "0")}, ""},
                {"SA empty", {N_Send("8", "N", "", "")}, "Error in row 1!! Source Address must be between 0 and 239"},
            });
}
