// ParGen.xml, the window against the build: for every device model with an
// image recipe, the file is opened as the "Set Communication" window opens it
// (its loader, its lists and its panel layout), its OK is pressed (the check,
// then the document the OK saves), and the model's build runs on the file as
// it stands and on the file the window saves. The build must give the
// window's verdict (both refuse, the build with the window's words, or both
// take the file) and, when both take it, the same bank bytes from either
// file. A disagreement aborts, so that libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Fuzz_Support.h"
#include "image/Bank_Images.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Open.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UProject.h"

namespace {

const std::string& Project() {
  static const std::string folder = [] {
    const std::string f = fuzz::Scratch_Folder() + "/project";
    std::filesystem::create_directories(f + "/bin");
    return f;
  }();
  return folder;
}

std::string ParGen_Path() { return Project() + "/ParGen.xml"; }

// What Set Communication does with the file: nothing when it cannot read it
// (it shows why), else the message of its OK (empty: taken) and the document
// the OK saves.
struct Window_Result {
  bool readable = false;
  std::string refusal;
  std::string saved;
};

Window_Result Open_In_Window(int model) {
  Window_Result w;
  pargen::Window_Form form(model);
  std::vector<pargen::Unshown_Value> not_shown;
  if (pargen::Load_ParGen(ParGen_Path(), form, nullptr, &not_shown) != pargen::Load_Status::Loaded) return w;
  form.Lay_Out();
  w.readable = true;
  // Its OK's check; else what it said on opening of a value it shows as another.
  w.refusal = pargen::Check_ParGen(form, model);
  if (w.refusal.empty() && !not_shown.empty())
    w.refusal = pargen::Not_Shown_Message(not_shown.front(), ParGen_Path());
  pugi::xml_document doc;
  pargen::Build_ParGen_Document(form, model, doc);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  w.saved = out.str();
  return w;
}

// The model's build of the project as it stands: taken or not, the message
// shown, and the bytes of every bank of every chip family it built.
struct Build_Result {
  bool built = false;
  std::string message;
  std::string banks;
};

Build_Result Build(int model) {
  plat::Message_Recorder messages;
  Build_Result b;
  b.built = Create_Bin_Memory();
  b.message = messages.last();
  if (!b.built) return b;
  for (Chip_Family f : image::Recipe_Families(model))
    for (int bank = 1; bank <= 4; ++bank) {
      if (!image::Family_Has_Bank(f, bank)) continue;
      const image::TBank_Image& image = image::Bank(f, bank);
      b.banks += std::to_string(bank) + ":" + std::to_string(image.size) + ":";
      b.banks.append(reinterpret_cast<const char*>(image.buffer.data()), image.size);
    }
  return b;
}

[[noreturn]] void Disagree(int model, const char* what, const std::string& window, const std::string& build) {
  std::fprintf(stderr, "model %d: %s\n  window: %s\n  build: %s\n", model, what, window.c_str(), build.c_str());
  std::abort();
}

const char* Verdict(bool taken) { return taken ? "takes it" : "refuses it"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string text = fuzz::Bytes(data, size);
  for (int model : Model_Table) {
    if (!image::Has_Recipe(model)) continue;
    Device_Model = model;
    Project_Name = "project";
    Project_Path = Project();
    Set_Files();
    fuzz::Write_File(ParGen_Path(), text);
    const Window_Result window = Open_In_Window(model);
    const Build_Result original = Build(model);
    if (!window.readable) {
      // The window cannot read the file (it says so and shows a new
      // project); the build must not take it either.
      if (original.built) Disagree(model, "the window cannot read the file, the build takes it", "", "");
      continue;
    }
    const bool window_takes = window.refusal.empty();
    if (window_takes != original.built)
      Disagree(model, window_takes ? "the window takes the file, the build refuses it"
                                   : "the window refuses the file, the build takes it",
               std::string(Verdict(window_takes)) + " " + window.refusal,
               std::string(Verdict(original.built)) + " " + original.message);
    if (!window_takes) {
      if (original.message.find(window.refusal) == std::string::npos)
        Disagree(model, "both refuse the file, in other words", window.refusal, original.message);
      continue;
    }
    fuzz::Write_File(ParGen_Path(), window.saved);
    const Build_Result saved = Build(model);
    if (!saved.built) Disagree(model, "the file the window saves does not build", window.saved, saved.message);
    if (saved.banks != original.banks)
      Disagree(model, "the file and the one the window saves build to other bytes", window.saved, "");
  }
  return 0;
}
