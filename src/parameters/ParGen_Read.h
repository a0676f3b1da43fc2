#pragma once
// Small reader of ParGen.xml for the other subsystems: every child element of
// the root (the document's first element, whatever its name) by name -> its
// text. When a name occurs twice the first one counts. Readers apply their own
// defaults for missing elements; a missing file is read as the new project's
// values through Load_Or_New_Project.

#include <map>
#include <string>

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

  // Loads the file at `path`; without the file (or with an empty path) the
  // new project's values of `model`: a project whose communication
  // parameters were never confirmed reads as a new project left unchanged.
  // False (and `reason`, when given, says why) only when the file exists but
  // cannot be read; the reader is then empty.
  bool Load_Or_New_Project(const std::string& path, int model, std::string* reason = nullptr);

  bool Has(const std::string& key) const { return values_.count(key) != 0; }

  // The element's text, or `def` when the element is missing.
  std::string Get(const std::string& key, const std::string& def = std::string()) const;

  // The element's text read as an integer through Parse_Int64 (leading and
  // trailing blanks, a sign, decimal digits, or hexadecimal digits after "$",
  // "x" or "0x"), or `def` when missing or not an integer.
  long long Get_Int(const std::string& key, long long def) const;

  // "1" means on; anything else (missing too) is off unless `def` applies to
  // a missing element.
  bool Get_Check(const std::string& key, bool def = false) const;

  const std::map<std::string, std::string>& Values() const { return values_; }
  void Clear() { values_.clear(); }

 private:
  std::map<std::string, std::string> values_;
};
