// ParGen.xml, the window against the build: for every device model with an
// image recipe, the file is opened as the "Set Communication" window opens it
// (its loader, its lists and its panel layout: what it says on opening of a
// value it cannot show as stored), its OK is pressed (the check, then the
// document the OK saves), and the model's build runs on the file as it
// stands and on the file the window saves. The build must give the window's
// verdict (both refuse, the build with the window's words, or both take the
// file) and, when both take it, the same bank bytes from either file; the
// keys that the window never takes from the file but the image reads
// (pargen::Image_Read_File_Keys) are given to the saved file as the original
// holds them, so that they alone stay out of the comparison. A disagreement
// aborts, so that libFuzzer keeps the input. Beside libFuzzer's own changes,
// the inputs are edited as a person edits the file (ParGen_Hand_Edits: blanks
// around a value, other letters, "true", "2", items a variant lacks, an
// element left out).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Fuzz_Build.h"
#include "Fuzz_Support.h"
#include "../support/ParGen_Hand_Edits.h"
#include "image/Bank_Images.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "parameters/ParGen_Checks.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Open.h"
#include "parameters/ParGen_Registry.h"
#include "parameters/ParGen_Xml.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UProject.h"

// libFuzzer's own mutation, present in the fuzzing build only.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size) __attribute__((weak));

namespace {

std::string ParGen_Path() { return ParGen_File; }

std::string Raw_Text(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

// What Set Communication does with the file: nothing when it cannot read it
// (it shows why); else what it says first of the file as it shows it (the
// message of its OK's check (of the value it said on opening it cannot show
// as stored where the check is judged through it), or, when the check
// passes, of the first value it said so of; empty: it takes the file as it
// shows it) and the document its OK saves.
struct Window_Result {
  bool readable = false;
  std::string refusal;
  std::string saved;
};

Window_Result Open_In_Window(int model, const std::string& original) {
  Window_Result w;
  pargen::Window_Form form(model);
  std::vector<pargen::Unshown_Value> not_shown;
  if (pargen::Load_ParGen(ParGen_Path(), form, nullptr, &not_shown) != pargen::Load_Status::Loaded) return w;
  form.Lay_Out();
  w.readable = true;
  if (!not_shown.empty())
    fuzz::Expect_True_Refusal("model " + std::to_string(model) + ": the window on opening",
                              pargen::Not_Shown_Warning(not_shown, ParGen_Path()));
  w.refusal = pargen::Check_ParGen(form, model, not_shown, ParGen_Path());
  if (w.refusal.empty() && !not_shown.empty())
    w.refusal = pargen::Not_Shown_Message(not_shown.front(), ParGen_Path());
  if (!w.refusal.empty()) fuzz::Expect_True_Refusal("model " + std::to_string(model) + ": the window", w.refusal);
  pugi::xml_document doc;
  pargen::Build_ParGen_Document(form, model, doc);
  // The keys the image reads as the file holds them, as the original holds them.
  pugi::xml_document file;
  if (pargen::Parse_ParGen_Text(file, original, nullptr)) {
    const pugi::xml_node from = file.document_element();
    pugi::xml_node to = doc.document_element();
    for (const pargen::Key_Def* k : pargen::Image_Read_File_Keys()) {
      to.remove_child(k->element);
      if (const pugi::xml_node e = from.child(k->element)) to.append_copy(e);
    }
  }
  w.saved = Raw_Text(doc);
  return w;
}

const char* Verdict(bool taken) { return taken ? "takes it" : "refuses it"; }

}  // namespace

// A person's edit of one element of a readable file, or libFuzzer's own
// change of the bytes.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  std::minstd_rand pick(seed);
  pugi::xml_document doc;
  if (pick() % 4 != 0 && pargen::Parse_ParGen_Text(doc, fuzz::Bytes(data, size), nullptr)) {
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node n = doc.document_element().first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_element) elements.push_back(n);
    if (!elements.empty()) {
      pugi::xml_node e = elements[pick() % elements.size()];
      const std::vector<std::string> edits = testsupport::ParGen_Hand_Edits(e.child_value());
      const size_t choice = pick() % (edits.size() + 1);
      if (choice == edits.size()) {
        doc.document_element().remove_child(e);
      } else {
        while (e.first_child()) e.remove_child(e.first_child());
        e.append_child(pugi::node_pcdata).set_value(edits[choice].c_str());
      }
      const std::string text = Raw_Text(doc);
      if (text.size() <= max_size) {
        std::memcpy(data, text.data(), text.size());
        return text.size();
      }
    }
  }
  return LLVMFuzzerMutate ? LLVMFuzzerMutate(data, size, max_size) : size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  const std::string text = fuzz::Bytes(data, size);
  for (int model : Model_Table) {
    if (!image::Has_Recipe(model)) continue;
    Device_Model = model;
    fuzz::Open_Scratch_Project("project");
    fuzz::Write_File(ParGen_Path(), text);
    const Window_Result window = Open_In_Window(model, text);
    const fuzz::Build_Result original = fuzz::Build_Active_Project(model);
    const std::string on = "model " + std::to_string(model) + ": ";
    if (!original.built) fuzz::Expect_True_Refusal(on + "the build", original.message);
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
      if (original.message.rfind(window.refusal, 0) != 0)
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
