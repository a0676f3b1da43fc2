// The I/O hub file judged twice: IO_Configuration.xml opened in the hub
// editor's model as its window does (shown: the file read into a fresh
// configuration; OK: the analog checks) and built by the image compiler
// (Create_Bin_Memory of the hub, in a project folder of its own). Both must
// give the same verdict; a file both take must build to the same bank bytes
// as the file the editor saves. A disagreement aborts with one line on the
// error output naming the model and both verdicts.
//
// The input is a hub file (the seeds are hub files), taken as the user holds
// it: every section, row and attribute the editor reads, present or missing,
// in any hand-edited form, an analog input's Offset (kept, not shown) too.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Fuzz_Support.h"
#include "image/Bank_Images.h"
#include "image/USaveBincc.h"
#include "iolink/UIO_Set_Access.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UProject.h"

namespace {

std::vector<std::string>& Errors() {
  static std::vector<std::string> errors;
  return errors;
}

void Record_Messages() {
  static const bool installed = [] {
    plat::Set_Message_Handler([](const plat::Message& m, plat::Msg_Buttons) {
      if (m.kind == plat::Msg_Kind::Error) Errors().push_back(m.text);
      return plat::Msg_Answer::Yes;
    });
    return true;
  }();
  (void)installed;
}

std::string Verdict(bool ok, const std::string& message) {
  std::string text = ok ? "accepts" : "refuses [" + message + "]";
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string Errors_Text() {
  std::string text;
  for (const std::string& e : Errors()) text += (text.empty() ? "" : " | ") + e;
  return text;
}

void Open_Project() {
  static const std::string project = [] {
    const std::string p = fuzz::Scratch_Folder() + "/hub_project";
    std::filesystem::create_directories(p + "/bin");
    return p;
  }();
  Device_Model = dmIOHub;
  Project_Name = "hub_project";
  Project_Path = project;
  Set_Files();
  fuzz::Write_File(ParGen_File, "<Par_Gen><Select_Protocol_Select_Protocol>Modbus TCP Slave"
                                "</Select_Protocol_Select_Protocol></Par_Gen>");
}

std::vector<std::vector<uint8_t>> Banks() {
  std::vector<std::vector<uint8_t>> banks;
  for (const Chip_Family f : {Chip_Family::Plain, Chip_Family::ESP32, Chip_Family::STM32, Chip_Family::IMXRT})
    for (int b = 1; b <= 4; ++b) {
      if (!image::Family_Has_Bank(f, b)) continue;
      const image::TBank_Image& bank = image::Bank(f, b);
      banks.emplace_back(bank.buffer.begin(), bank.buffer.begin() + bank.size);
    }
  return banks;
}

bool Build(std::vector<std::vector<uint8_t>>& banks) {
  image::Reset_Bank_Sizes();
  Errors().clear();
  const bool ok = Create_Bin_Memory();
  banks = ok ? Banks() : std::vector<std::vector<uint8_t>>{};
  return ok;
}

[[noreturn]] void Disagree(const std::string& what) {
  std::fprintf(stderr, "verdict_hub: model %d (I/O hub): %s\n", dmIOHub, what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Record_Messages();
  pugi::xml_document doc;
  // A file that is not well-formed XML is no file the editor reads.
  if (!doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8)) return 0;
  Open_Project();
  fuzz::Write_File(IO_Configuration_File, plat::Xml_To_String(doc, plat::Xml_Format::Raw));

  // The editor: shown on the file, then OK.
  TConfHW conf;
  std::string message;
  if (Load_Configuration(IO_Configuration_File, conf, &message) != Conf_Load_Status::Loaded) return 0;
  const bool editor_ok = Check_Configuration(conf, message);

  std::vector<std::vector<uint8_t>> built;
  const bool build_ok = Build(built);
  if (editor_ok != build_ok)
    Disagree("editor " + Verdict(editor_ok, message) + "; build " + Verdict(build_ok, Errors_Text()));
  if (!editor_ok) return 0;

  // The file the editor saves builds to the same bytes.
  std::string error;
  if (!Save_Configuration(conf, IO_Configuration_File, &error)) Disagree("the editor accepts but cannot save: " + error);
  std::vector<std::vector<uint8_t>> saved;
  if (!Build(saved))
    Disagree("editor and build accept the file; the build refuses the one the editor saves: " + Errors_Text());
  for (size_t b = 0; b < built.size() || b < saved.size(); ++b) {
    const std::vector<uint8_t> none;
    const std::vector<uint8_t>& x = b < built.size() ? built[b] : none;
    const std::vector<uint8_t>& y = b < saved.size() ? saved[b] : none;
    if (x == y) continue;
    size_t at = 0;
    while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
    Disagree("editor and build accept; bank image " + std::to_string(b) + " of the file differs from the saved file's at byte " +
             std::to_string(at) + " (sizes " + std::to_string(x.size()) + " and " + std::to_string(y.size()) + ")");
  }
  return 0;
}
