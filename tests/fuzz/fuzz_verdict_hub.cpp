// The I/O hub file judged twice: IO_Configuration.xml opened in the hub
// editor's model as its window does (shown: the file read into a fresh
// configuration, with the editor's word on a value it shows as another;
// OK: the analog checks) and built by the image compiler (as Update runs
// it, in a project folder of its own). Both must give the same verdict,
// and in the same words when both refuse (the build's message starts with
// the editor's); a file both take must build to the same bank bytes as the
// file the editor saves. A disagreement aborts with one line on the error
// output naming the model and both verdicts.
//
// The input is a hub file (the seeds are hub files), taken as the user holds
// it: every section, row and attribute the editor reads, present or missing,
// in any hand-edited form, an analog input's Offset (kept, not shown) too;
// then edited by hand once more (Hand_Edits: blanks around a word, other
// letters, "true", "2", an unknown item, a missing attribute or section, a
// repeated or removed row, rows in another order).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Fuzz_Build.h"
#include "Fuzz_Support.h"
#include "Hand_Edits.h"
#include "iolink/UIO_Set_Access.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UProject.h"
#include "common/UValue_Range.h"

namespace {

std::string Verdict(bool ok, const std::string& message) {
  std::string text = ok ? "accepts" : "refuses [" + message + "]";
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

void Open_Project() {
  Device_Model = dmIOHub;
  fuzz::Open_Scratch_Project("hub_project");
  fuzz::Write_File(ParGen_File, "<Par_Gen><Select_Protocol_Select_Protocol>Modbus TCP Slave"
                                "</Select_Protocol_Select_Protocol></Par_Gen>");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  pugi::xml_document doc;
  // A file that is not well-formed XML is no file the editor reads.
  if (!doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8)) return 0;
  const uint64_t seed = std::hash<std::string>()(fuzz::Bytes(data, size));
  fuzz::Hand_Edits edits(seed);
  edits.Apply(plat::Xml_Root(doc), static_cast<int>(seed % 4));
  Open_Project();
  fuzz::Write_File(IO_Configuration_File, plat::Xml_To_String(doc, plat::Xml_Format::Raw));

  // The editor: shown on the file (what it says of a value it shows as
  // another), then OK.
  TConfHW conf;
  std::string message;
  std::vector<Shown_Instead> not_shown;
  if (Load_Configuration(IO_Configuration_File, conf, &message, &not_shown) != Conf_Load_Status::Loaded) return 0;
  const Hub_Check_Failure failure = First_Failure(conf, IO_Configuration_File);
  const std::string editor = failure ? failure.message : not_shown.empty() ? std::string() : not_shown.front().message;
  const bool editor_ok = editor.empty();

  const fuzz::Build_Result built = fuzz::Build_Active_Project(dmIOHub);
  // Each refusal, while the file is as they read it.
  if (!not_shown.empty()) fuzz::Expect_True_Refusal("I/O hub: the editor on opening", Shown_Instead_Warning(not_shown));
  if (failure) fuzz::Expect_True_Refusal("I/O hub: the editor's OK", failure.message);
  if (!built.built) fuzz::Expect_True_Refusal("I/O hub: the build", built.message);
  const std::string details = "edits: " + edits.Done();
  if (editor_ok != built.built)
    fuzz::Disagree("I/O hub: the editor " + Verdict(editor_ok, editor) + ", the build " +
                       Verdict(built.built, built.message),
                   details);
  if (!editor_ok) {
    if (built.message.rfind(editor, 0) != 0)
      fuzz::Disagree("I/O hub: both refuse the file, in other words",
                     "  editor: " + editor + "\n  build: " + built.message + "\n  " + details);
    return 0;
  }

  // The file the editor saves builds to the same bytes.
  std::string error;
  if (!Save_Configuration(conf, IO_Configuration_File, &error))
    fuzz::Disagree("I/O hub: the editor accepts but cannot save", error);
  const fuzz::Build_Result saved = fuzz::Build_Active_Project(dmIOHub);
  if (!saved.built)
    fuzz::Disagree("I/O hub: editor and build accept the file; the build refuses the one the editor saves",
                   saved.message);
  fuzz::Same_Banks("I/O hub: the file and the one the editor saves build to other bytes", built, saved);
  return 0;
}
