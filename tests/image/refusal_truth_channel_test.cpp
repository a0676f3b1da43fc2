// The refusal checker (support/Refusal_Truth.h) on what the channel file's
// readers say: each form as the editor and the build word it for a
// hand-edited file is true of the file, and the same words put wrong (a
// place the editor does not give, the area sentence left out or naming
// another channel, a count of the device's entries said to be the file's,
// kept data said to be placed, an entry the file lacks named as a row) are
// each reported by the checker itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Channel_Hand_Edits.h"

namespace {

using namespace channel_edits;

// Where the words come from: the build's refusal, or the editor's warning on opening.
enum class Source { Build, Opening };

// One wrong version of the true words: `from` replaced by `to`, and words
// of what the checker then reports.
struct Wrong {
  // Each wrong version is applied on its own to the true message at the first place `from` occurs.
  // `reported` need only be a substring of what the checker returns. `from` may also be "<area
  // sentence>" or "<kept sentence>", which the loop below turns into the sentence Area_Sentence or
  // Kept_Sentence cuts from the message.
  std::string from, to, reported;
};

// One form of words: the case whose file produces them, where they are read from, and the ways of
// putting them wrong that the checker must catch.
struct Form {
  const char* form;  // the form the case shows
  const char* case_name;  // a case of Channel_Hand_Edit_Cases()
  // Build reads the message of Build(); Opening opens the configuration in the editor and takes
  // the warning made from what it does not show.
  Source source;
  // Each entry is tried against a fresh copy of the true message, so no two wrong versions ever
  // combine.
  std::vector<Wrong> wrong;
};

// Looks in the hand-edit table first and then in `more`, returning the first case whose `what`
// equals `name`. A name in both lists therefore resolves to the table's case. The reference points
// into the caller's vector or the function's static list, so it is valid only while `cases` lives.
// An unknown name throws, which ends the whole test.
const Case& Case_Named(const std::vector<Case>& cases, const std::string& name) {
  // Besides the hand-edit table: a variable its device writes only whole, partly enabled.
  static const std::vector<Case> more = {
      {"a variable written only whole, partly enabled", Project::CAN, 1, "iolink/text_record_device.xml",
       {{"var", "82", iof::Enable, "True", "1"}, {"var", "82", iof::Value, "5", "1"}}}};
  // A braced list of pointers lets one loop walk both vectors in order without copying either.
  for (const std::vector<Case>* list : {&cases, &more})
    for (const Case& c : *list)
      if (name == c.what) return c;
  // A misspelled case_name in `forms` lands here rather than silently testing nothing.
  throw std::runtime_error("no case " + name);
}

// The area sentence of a placement, from its start to the end of what to take away.
std::string Area_Sentence(const std::string& message) {
  // The sentence starts at its leading blank, so cutting it out leaves the sentences on either
  // side joined by one blank.
  const size_t at = message.find(" The editor places the data");
  // The end is searched only after the start, so an earlier " or pin 2 read." elsewhere in the
  // message is not taken. If `at` is npos, this search also gives npos.
  const size_t end = message.find(" or pin 2 read.", at);
  // 15 is the length of " or pin 2 read.", so the cut includes that closing phrase. If either
  // piece is missing, the result is empty, and the assertion in the loop then fails for that form.
  return at == std::string::npos || end == std::string::npos ? std::string()
                                                              : message.substr(at, end + 15 - at);
}
// Cuts the kept-data sentence the same way, from " The editor keeps the data" through its closing
// phrase.
std::string Kept_Sentence(const std::string& message) {
  const size_t at = message.find(" The editor keeps the data");
  // The closing phrase is searched from `at` so that only the kept sentence's own ending counts.
  const size_t end = message.find(" an IODD the editor can use.", at);
  // 28 is the length of " an IODD the editor can use.", which the cut keeps.
  return at == std::string::npos || end == std::string::npos ? std::string()
                                                              : message.substr(at, end + 28 - at);
}

// For every form, the true words must pass the checker, and each wrong version must draw a report
// containing its expected words.
TEST(Refusal_Truth_Channel, Each_Form_As_Said_Is_True_And_Put_Wrong_Is_Reported) {
  const Texts texts;
  // Taken by value and kept for the whole test, because Case_Named returns references into it.
  const std::vector<Case> cases = Channel_Hand_Edit_Cases();
  // Example: in the first form, "placed at 1408" becomes "placed at 1424", and the checker must
  // answer with words containing it places it at "1408". Most entries alter one number or name so
  // that the rest of the message stays true.
  const std::vector<Form> forms = {
      {"a place the editor gives, past the input area", "a read place the file gives otherwise, past the input area, "
       "model 16", Source::Build,
       {{"placed at 1408", "placed at 1424", "it places it at \"1408\""},
        {"placed at 1408", "placed at 1409", "it places it at \"1408\""},
        {"placed at 1408", "placed nowhere", "it places it at \"1408\""},
        {"ReadPos = 0 in the file, placed at 1408", "ReadPos = 1408 in the file, placed at 1408",
         "the file holds ReadPos = \"0\""},
        {"ReadPos = 0 in the file, placed at 1408", "ReadPos = 0", "it places it at \"1408\""},
        {" where the editor places it:", ":", "words the lead-in does not give"},
        {"<area sentence>", "", "leaves out which channel's data pass the gateway's input area"},
        {"those of channel 4 end", "those of channel 3 end", "those of channel 4 are"},
        {"on channel 4 or a channel", "on channel 5 or a channel", "are the first to pass the area"},
        {"end at byte 1608", "end at byte 1600", "they end at byte 1608"},
        {"past the 1438 bytes", "past the 1437 bytes", "it has 1438"}}},
      {"the area sentence with the end of all channels' data",
       "read places past the input area as the editor gives them, model 10000 with PROFINET", Source::Build,
       {{"(the data of all channels end at byte 2010)", "(the data of all channels end at byte 2000)",
         "they end at byte 2010"},
        {" (the data of all channels end at byte 2010)", "", "they end at byte 2010"}}},
      {"placed data past the area (the build's words)", "placed process data ending past the input area, model 19",
       Source::Build,
       {{"end at byte 1439, past its", "end at byte 1440, past its", "they end at byte 1439"}}},
      {"kept data past the area", "a kept 128-bit item at byte 1430, past the input area, model 16", Source::Build,
       {{"<kept sentence>",
         " The editor places the data of the IO-Link channels one after the other: those of channel 1 end at byte "
         "1446, past the 1438 bytes of the gateway's input area. To fit, take fewer entries on that side on channel 1 "
         "or a channel before it: process data in, enabled events, parameters read (with a Read Time) or pin 2 read.",
         "it keeps them at the places the file gives them"},
        {"<kept sentence>", "", "leaves out which channel's data pass the gateway's input area"},
        {"holds an item of 128 bits at byte 1430", "holds an item of 128 bits at byte 1422", "its Position reads"},
        {"holds an item of 128 bits", "holds an item of 64 bits", "its BitLength reads"},
        {"which ends at byte 1446", "which ends at byte 1445", "it ends at byte 1446"},
        {"process-data-in row 1 holds", "process-data-in row 2 holds", "its process-data-in list holds 1 rows"},
        {"end at byte 1446, past its 1438 bytes", "end at byte 1440, past its 1438 bytes", "they end at byte 1446"}}},
      {"kept data before the data that pass the area",
       "a kept item inside the input area, then a placed port past it, model 19", Source::Build,
       {{" (the data of channel 1 it keeps at the places the file gives them)", "",
         "names the channels it keeps at the file's places otherwise"},
        {"(the data of channel 1 it keeps", "(the data of channel 2 it keeps",
         "names the channels it keeps at the file's places otherwise"}}},
      {"an entry the file lacks", "a process-data item the file lacks, placed over the port before", Source::Build,
       {{"process-data-in item PDIn SubIndex 1 of its device", "process-data-in row 1 item PDIn SubIndex 1 of its device",
         "form the checker does not know"},
        {"item PDIn SubIndex 1", "item PDIn SubIndex 2", "it holds it"},
        {"of its device \"dev.xml\"", "of its device \"other.xml\"", "the file names \"dev.xml\""},
        {"lacks an entry its device gives, and the value the editor gives it does not fit: channel 2, process-data-in "
         "item PDIn SubIndex 1 of its device \"dev.xml\", Position = 7",
         "holds a value that does not fit: channel 2, process-data-in row 1, Position = 7",
         "the file holds Position"},
        {"Position = 7 (the field holds byte 8", "Position = 9 (the field holds byte 8", "9 is byte 8 or a later one"}}},
      {"a count of the file's entries", "256 process-data items on one port", Source::Build,
       {{"holds 256 process-data-in items", "holds 257 process-data-in items", "it holds 256"},
        {"on IO-Link channel 1;", "on IO-Link channel 2;", "it holds 0"}}},
      {"a count of the device's entries", "256 process-data items of a device", Source::Build,
       {{"lacks 256 of the 256 process-data-in items of IO-Link channel 1: its device \"dev.xml\" gives them, in its "
         "variant of 256 items that processDataCondition = 1 selects",
         "holds 256 process-data-in items on IO-Link channel 1", "it holds 255"},
        {"lacks 256 of the 256", "lacks 255 of the 256", "it holds 0"},
        {"processDataCondition = 1 selects", "processDataCondition = 0 selects", "the file gives"},
        {"its variant of 256 items", "its variant of 255 items", "not the 256 counted"}}},
      {"a list the file lacks", "the Variables list missing", Source::Build,
       {{"Variables (18 entries", "Variables (17 entries", "the editor takes 18"},
        {"Variables (18 entries", "Events (18 entries", "it holds it"},
        {"of the device \"dev.xml\"", "of the device \"x.xml\"", "the file names \"dev.xml\""}}},
      {"the value a device gives", "a device name given otherwise", Source::Build,
       {{"DeviceName = Other", "DeviceName = Others", "the file holds DeviceName = \"Other\""},
        {"gives, Text Device).", "gives, Other Device).", "the editor holds another value"}}},
      {"a channel beyond the variant's", "a channel beyond the variant's", Source::Build,
       {{"has 4 IO-Link channels", "has 5 IO-Link channels", "is not beyond the variant's 5 channels"}}},
      {"an entry given twice", "an event repeated", Source::Build,
       {{"row 1 holds the same entry", "row 2 holds the same entry", "holds the same entry before it"},
        {"event row 2, Code", "event row 1, Code", "holds the same entry before it"}}},
      {"a value judged through a port's word the file gives as none", "X family, a class no list holds and no "
       "current limit", Source::Build,
       {{"channel 1, Type = A (the field holds one of 1 or 0)",
         "channel 1, MaxCurrent is blank (the field holds one of 0.25A)", "for a Type the file does not give"}}},
      {"a variable enabled in part", "a variable written only whole, partly enabled", Source::Build,
       {{"items of variable 82", "items of variable 80", "has items enabled and others not; it has not"},
        {"of IO-Link channel 1 and", "of IO-Link channel 2 and", "it has not"}}},
      {"a place the editor gives in place of the file's, alone", "a first process-data item moved onto the port "
       "before, model 16", Source::Build,
       {{"the place the editor gives it, 4)", "the place the editor gives it, 5)", "it places it at \"4\""}}},
      {"the values a window shows otherwise", "a port placed after the kept stored data of the port before, model 16",
       Source::Opening,
       {{"holds 2 values", "holds 3 values", "it names 2"},
        {"the place the editor gives it, 2.", "the place the editor gives it, 5.", "it places it at \"2\""},
        {"row 1, Position = 0", "row 1, Position = 3", "the file holds Position = \"0\""},
        {"process-data-in row 1, Position", "process-data-in row 4, Position", "its process-data-in list holds"}}},
  };
  // An ASSERT failing inside this loop returns from the test, so the forms after it are not tried.
  for (const Form& f : forms) {
    // Failures inside the loop name the form and its case.
    SCOPED_TRACE(std::string(f.form) + ": " + f.case_name);
    const Case& c = Case_Named(cases, f.case_name);
    // The project is made for the model that the case's project type maps to, before the case's
    // file is written into it.
    Channel_File_Project project(Model_Of(c.project));
    // If the case cannot be written, there are no words to test.
    ASSERT_TRUE(Write_Case(c, project));
    // `said` holds the true words; every wrong version below is derived from it.
    std::string said;
    if (f.source == Source::Build) {
      said = Build().message;
    } else {
      // The recorder lives only while the editor opens, so the messages of opening are held by it.
      plat::Message_Recorder quiet;
      TIOLink_Set_Access ed;
      ed.Open_Configuration();
      // The warning is built from the editor's Not_Shown after opening, not from a message box.
      said = Shown_Instead_Warning(ed.Not_Shown);
    }
    // An empty message means the case drew no refusal or warning, so there would be nothing to
    // check.
    ASSERT_FALSE(said.empty());
    // The checker returns an empty string when every statement in the words is true of the file.
    // Otherwise its text is printed beside the words.
    EXPECT_EQ(testsupport::Refusal_Untruths(said), "") << said;
    for (const Wrong& w : f.wrong) {
      // The two bracketed names are resolved to sentences of this message; any other `from` is
      // used as written.
      const std::string from = w.from == "<area sentence>" ? Area_Sentence(said)
                               : w.from == "<kept sentence>" ? Kept_Sentence(said)
                                                             : w.from;
      // Only the first occurrence is replaced, so `from` must be specific enough to hit the
      // intended place.
      const size_t at = said.find(from);
      // An empty `from` (a sentence not found) fails here as well as a missing one, since an empty
      // string would be found at 0.
      ASSERT_TRUE(!from.empty() && at != std::string::npos) << "no \"" << w.from << "\" in: " << said;
      // A copy of the true message, so that each wrong version starts from the message as it was
      // said.
      std::string wrong = said;
      // An empty `to` deletes `from`. This is how the area and kept sentences are left out.
      wrong.replace(at, from.size(), w.to);
      const std::string untrue = testsupport::Refusal_Untruths(wrong);
      // On failure the output shows the substitution, the whole wrong message and what the checker
      // did report.
      EXPECT_NE(untrue.find(w.reported), std::string::npos)
          << "put wrong: " << w.from << " -> " << w.to << "\nwords: " << wrong << "\nreported: " << untrue;
    }
  }
}

}  // namespace
