#pragma once
// Small reader of ParGen.xml for the other subsystems: every child element of
// the root (the document's first element, whatever its name) by name -> its
// text. When a name occurs twice the first one counts. A key that the image
// or an export reads as a number or a list code is read through its record's
// declaration (Read_Key); a missing file is read as the new project's values
// through Load_Or_New_Project, which reads the file as the window shows it.
// The image build reads the file as the window opens it and only when the
// window's OK would take it (Load_As_Window).

#include <cstdint>
#include <unordered_map>
#include <string>

#include "common/UValue_Domain.h"

class Form_State;

class ParGen_Reader {
 public:
  // Loads the file. False (and `reason`, when given, says why) when the file
  // is missing or cannot be parsed; the reader is then empty.
  bool Load(const std::string& path, std::string* reason = nullptr);

  // Same rules for XML text held in memory.
  bool Load_String(const std::string& xml_text, std::string* reason = nullptr);

  // The values that Set Communication's OK saves for a new project of
  // `model` left unchanged (every key of the model's groups).
  void Load_New_Project(int model);

  // The values that Set Communication's OK saves from `form` for `model`.
  void Load_Form(const Form_State& form, int model);

  // ParGen.xml text taken as Set Communication takes it for `model`: opened
  // into the window's controls (its loader, lists and panel layout,
  // pargen::Open_ParGen) and checked as its OK checks them
  // (pargen::First_Failure). Accepted: the reader holds what the window's OK
  // would save. Unreadable: the text cannot be parsed and `message` says
  // why. Refused: `message` is the window's message and where it stands in
  // `file` (pargen::Refusal_Message). The reader is empty unless accepted.
  enum class Window_Verdict { Accepted, Unreadable, Refused };
  Window_Verdict Load_As_Window(const std::string& xml_text, int model, const std::string& file,
                                std::string* message = nullptr);

  // ParGen.xml text opened as Set Communication opens it for `model`, as
  // Load_As_Window, whether or not its OK would take it: the reader holds
  // what the window shows (and its OK would save), except a value that the
  // window cannot show as stored (pargen::Values_Not_Shown), which keeps the
  // file's text, so that a read through its declaration (Key_Number)
  // refuses it as the build does. False (and `reason`) when the text cannot
  // be parsed; the reader is then empty.
  bool Load_As_Shown(const std::string& xml_text, int model, std::string* reason = nullptr);

  // The project's ParGen.xml at `path` for every reader outside the window
  // (the other editors, the exports, the main window): opened as the window
  // shows it (Load_As_Shown), so that each reads what the build reads.
  // Without the file (or with an empty path) the new project's values of
  // `model`: a project whose communication parameters were never confirmed
  // reads as a new project left unchanged. False (and `reason`, when given,
  // says why) only when the file exists but cannot be read; the reader is
  // then empty.
  bool Load_Or_New_Project(const std::string& path, int model, std::string* reason = nullptr);
  // The file at `path` opened as the window shows it (Load_As_Shown), for a
  // reader that gives a missing file values of its own: false (and `reason`)
  // when the file is missing or cannot be read or parsed.
  bool Load_File_As_Shown(const std::string& path, int model, std::string* reason = nullptr);

  bool Has(const std::string& key) const { return values_.count(key) != 0; }

  // The element's text, or `def` when the element is missing.
  std::string Get(const std::string& key, const std::string& def = std::string()) const;

  // The key read through its record's declaration for `model`
  // (pargen::Read_Key_Text): the value given, the declared value for a blank
  // element, the record's missing value for a missing element. A given value
  // that is not in the key's domain, or a blank the key refuses, throws
  // Value_Range_Error (common/UValue_Range.h) whose what() is
  //   The project file "<file>" holds a value that does not fit: the key
  //   <KEY>, value = <text> (the field holds <what the domain holds>).
  // Readers add what they did not write. A key without a declaration
  // (pargen::Key_Def::has_domain) throws std::invalid_argument.
  Domain_Read Read_Key(const std::string& key, int model, const std::string& file) const;
  // The same as the number it stands for (pargen::Key_Number): a whole
  // number; for a list of items the item's position, -1 for none.
  int64_t Key_Number(const std::string& key, int model, const std::string& file) const;

  // "1" means on; anything else (missing too) is off unless `def` applies to
  // a missing element.
  bool Get_Check(const std::string& key, bool def = false) const;

  const std::unordered_map<std::string, std::string>& Values() const { return values_; }
  void Clear() {
    values_.clear();
    without_file_ = false;
  }
  // True when the values are a new project's standing for a missing file
  // (Load_New_Project, Load_Or_New_Project without the file).
  bool Without_File() const { return without_file_; }

 private:
  std::unordered_map<std::string, std::string> values_;
  bool without_file_ = false;
};
