#pragma once
// What the differential fuzz targets share: a scratch project that the
// editors' models and the build both work on, the build of a model as the
// Update step runs it, and the stop of a target whose two readers disagree.

#include <string>
#include <utility>
#include <vector>

namespace fuzz {

// Makes the folder `folder` the active project (Project_Path and every
// project file path), with the image build as the judge of the steps that
// read the project (the description-file exports, the IO-Link import), as
// the program installs it at start.
void Activate_Project(const std::string& folder);

// Makes a fresh project folder `name` under the scratch folder (with its
// bin/ folder) the active project (Activate_Project). Any file of an earlier
// input is removed.
void Open_Scratch_Project(const std::string& name);

// One build of the active project for `model`, as Update builds it.
struct Build_Result {
  bool built = false;
  std::string message;  // the refusal, when not built
  // The bank files it would write: name and bytes, in writing order.
  std::vector<std::pair<std::string, std::string>> banks;
};
Build_Result Build_Active_Project(int model);

// The two verdicts of one input differ (or two accepted files built to other
// bytes): prints `what` and the details, then aborts, so libFuzzer keeps the input.
[[noreturn]] void Disagree(const std::string& what, const std::string& details);

// A refusal that says what is not true of the file it names (a text the
// entry named does not hold, a value inside the range it states, an entry
// the file lacks; support/Refusal_Truth.h): aborts through Disagree,
// naming `who` (the reader that gave it) and each untruth. Called while the
// file is as the reader read it.
void Expect_True_Refusal(const std::string& who, const std::string& refusal);

// True when `message`, what a window said on opening, says the value that
// `words` (a "holds a value that does not fit" message) names: it begins
// with the words, or it names the file once and gathers the value under its
// reason ("The field holds ...") as its entry.
bool Says_Value(const std::string& message, const std::string& words);

// The words of a build's refusal `message`, without its closing sentence:
// what a step that takes the build's verdict says before its own.
std::string Build_Words(const std::string& message);

// Compares the builds of a file as it stands (`original`) and as its
// editor saved it (`saved`): a difference aborts through Disagree, naming
// `what` and the first bank and byte that differ.
void Same_Banks(const std::string& what, const Build_Result& original, const Build_Result& saved);

}  // namespace fuzz
