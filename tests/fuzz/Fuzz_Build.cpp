/*
 * Sets up a project folder as the active project, runs the image build for a model, and gives the
 * fuzz targets the checks that stop the process when two verdicts differ. Activate_Project
 * installs the image judge once and sets the global project name, path and file paths.
 * Build_Active_Project then builds from those globals and copies out each bank's bytes. Disagree
 * prints and aborts, and every other check here reaches it when its condition fails.
 */
#include "Fuzz_Build.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "Fuzz_Support.h"
#include "common/UComon.h"
#include "common/UProject.h"
#include "image/Bank_Images.h"
#include "image/Image_Error.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "support/Refusal_Truth.h"

namespace fuzz {

void Activate_Project(const std::string& folder) {
  // A function-local static initializer runs once per process, so the judge is installed on the
  // first call only.
  static const bool judged = [] {
    image::Install_Image_Judge();
    return true;
  }();
  (void)judged;
  // The name is the last path component: "/tmp/x/gsdml_project" gives "gsdml_project".
  Project_Name = std::filesystem::path(folder).filename().string();
  Project_Path = folder;
  Set_Files();
}

void Open_Scratch_Project(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(Scratch_Folder()) / name;
  std::error_code ec;
  // Removal errors go to ec and are ignored, so a folder that does not exist yet is fine.
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder / "bin");
  Activate_Project(folder.string());
}

std::string Build_Words(const std::string& message) {
  const std::string closing = image::Build_Closing;
  // Disagree never returns, so the substr below only runs when the closing is present and the
  // length cannot underflow.
  if (!message.ends_with(closing)) Disagree("a build refusal without its closing sentence", message);
  return message.substr(0, message.size() - closing.size());
}

Build_Result Build_Active_Project(int model) {
  Build_Result r;
  Device_Model = model;
  image::Build_Context context;
  try {
    context = image::Make_Build_Context(model, Active_Project_Files());
    image::Run_Recipe(context);
  } catch (const image::Image_Error& e) {
    r.message = e.what();
    return r;
  } catch (const std::exception& e) {
    // Update shows this too, but a file the build refuses names the file:
    // an exception of another kind is a reader's fault.
    Disagree("the build ended on an exception that is no build error", e.what());
  }
  // Reached only when no exception left the try, since Disagree aborts.
  r.built = true;
  // Which banks exist depends on the model and on the slave and IIoT choices the context made;
  // only the first bank.size bytes of each buffer are copied.
  for (const Bank_File& f : Bank_Files_Of(model, context.choice.slave, context.choice.iiot)) {
    const image::TBank_Image& bank = image::Bank(f.family, f.bank);
    r.banks.emplace_back(f.name, std::string(reinterpret_cast<const char*>(bank.buffer.data()), bank.size));
  }
  return r;
}

void Disagree(const std::string& what, const std::string& details) {
  std::fprintf(stderr, "\n==== verdicts disagree: %s\n%s\n", what.c_str(), details.c_str());
  std::abort();
}

void Expect_True_Refusal(const std::string& who, const std::string& refusal) {
  const std::string untrue = testsupport::Refusal_Untruths(refusal);
  if (!untrue.empty()) Disagree(who + " refuses the file with words untrue of it", untrue + "\nrefusal: " + refusal);
}

bool Says_Value(const std::string& message, const std::string& words) {
  if (message.rfind(words, 0) == 0) return true;
  static const std::string file_start = "The project file \"", fits = "\" holds a value that does not fit: ",
                           holds = " (the field holds ";
  const size_t file_end = words.find(fits);
  const size_t reason = words.rfind(holds);
  // For words like `The project file "a.xml" holds a value that does not fit: X (the field holds
  // 7).`, the fit phrase must come before the last holds phrase, and at least the two closing
  // characters ")." must follow.
  if (words.rfind(file_start, 0) != 0 || file_end == std::string::npos || reason == std::string::npos ||
      reason < file_end || words.size() < reason + holds.size() + 2)
    return false;
  const std::string file = words.substr(0, file_end + 1);
  const std::string entry = words.substr(file_end + fits.size(), reason - file_end - fits.size());
  // The trailing ")." is dropped, so the example gives "The field holds 7. ".
  const std::string why =
      "The field holds " + words.substr(reason + holds.size(), words.size() - reason - holds.size() - 2) + ". ";
  // The message must begin with the quoted file followed by " holds ", and it must hold the reason
  // at a line start and the entry on a line of its own.
  return message.rfind(file + " holds ", 0) == 0 && message.find("\n" + why) != std::string::npos &&
         message.find("\n" + entry + "\n") != std::string::npos;
}

void Same_Banks(const std::string& what, const Build_Result& original, const Build_Result& saved) {
  // The counts are checked first, and Disagree aborts, so the loop never indexes past saved's
  // banks.
  if (original.banks.size() != saved.banks.size())
    Disagree(what, "the saved file builds " + std::to_string(saved.banks.size()) + " banks, the file " +
                       std::to_string(original.banks.size()));
  // Banks pair by position in writing order, and only the bytes are compared, not the names.
  for (size_t i = 0; i < original.banks.size(); ++i) {
    const std::string& a = original.banks[i].second;
    const std::string& b = saved.banks[i].second;
    if (a == b) continue;
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    Disagree(what, original.banks[i].first + " differs at byte " + std::to_string(at) + " (sizes " +
                       std::to_string(a.size()) + " and " + std::to_string(b.size()) + ")");
  }
}

}  // namespace fuzz
