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

#include "Fuzz_Build.h"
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

std::string ParGen_Path() { return ParGen_File; }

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
const char* Verdict(bool taken) { return taken ? "takes it" : "refuses it"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string text = fuzz::Bytes(data, size);
  for (int model : Model_Table) {
    if (!image::Has_Recipe(model)) continue;
    Device_Model = model;
    fuzz::Open_Scratch_Project("project");
    fuzz::Write_File(ParGen_Path(), text);
    const Window_Result window = Open_In_Window(model);
    const fuzz::Build_Result original = fuzz::Build_Active_Project(model);
    const std::string on = "model " + std::to_string(model) + ": ";
    if (!window.readable) {
      if (original.built) fuzz::Disagree(on + "the window cannot read the file, the build takes it", "");
      continue;
    }
    const bool window_takes = window.refusal.empty();
    if (window_takes != original.built)
      fuzz::Disagree(on + (window_takes ? "the window takes the file, the build refuses it"
                                        : "the window refuses the file, the build takes it"),
                     "  window: " + std::string(Verdict(window_takes)) + " " + window.refusal + "\n  build: " +
                         Verdict(original.built) + " " + original.message);
    if (!window_takes) {
      if (original.message.find(window.refusal) == std::string::npos)
        fuzz::Disagree(on + "both refuse the file, in other words",
                       "  window: " + window.refusal + "\n  build: " + original.message);
      continue;
    }
    fuzz::Write_File(ParGen_Path(), window.saved);
    const fuzz::Build_Result saved = fuzz::Build_Active_Project(model);
    if (!saved.built) fuzz::Disagree(on + "the file the window saves does not build", window.saved + "\n" + saved.message);
    fuzz::Same_Banks(on + "the file and the one the window saves build to other bytes", original, saved);
  }
  return 0;
}
