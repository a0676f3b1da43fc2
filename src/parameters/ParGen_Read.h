#pragma once
// The reader of ParGen.xml for every reader outside the "Set Communication"
// window (the image build, the other editors, the exports, the main
// window): the file opened as the window opens it
// (pargen::Open_ParGen_Document: its loader, lists and layout, and the
// check of its OK), holding what the window shows and its OK would save, one
// text per key of the model's groups, worked out from the opened controls
// when a reader asks for the key; without the file the values
// that its OK saves for a new project left unchanged. Beside them, the keys
// that the window never takes from the file but the image reads
// (pargen::Image_Read_File_Keys) hold the file's text. A value the window
// cannot show as stored is named: reading that key through its declaration
// refuses it in the window's words, and Refusal() gives the window's verdict
// on the whole file (the build refuses what the window's OK would not take).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/UValue_Domain.h"

class Form_State;
namespace pargen {
struct Key_Def;
class Window_Form;
}

class ParGen_Reader {
 public:
  // The project's ParGen.xml at `path` opened as the window opens it for
  // `model`. Without the file (or with an empty path) the new project's
  // values of `model`: a project whose communication parameters were never
  // confirmed reads as a new project left unchanged. False (and `reason`,
  // when given, says why) only when the file exists but cannot be read or
  // parsed; the reader is then empty.
  bool Load_Or_New_Project(const std::string& path, int model, std::string* reason = nullptr);
  // The same for the text of the file `file`, read already (the build reads
  // each project file once): false (and `reason`) when it cannot be parsed.
  bool Load_Text(const std::string& text, int model, const std::string& file, std::string* reason = nullptr);
  // The project's ParGen.xml at `path` loaded as the image build loads it,
  // for the build and for every other reader of the file's values (the
  // exports, the update job): without the file (or with an empty path) the
  // new project's values of `model`; else the file read once and opened as
  // Load_Text opens it. Returns the build's verdict in its words: empty when
  // the build takes the file; else why it cannot be read
  // (plat::Cannot_Read_Message) or Refusal(). A reader that is refused
  // writes nothing and adds what it did not write, as the build adds
  // " No configuration image was written."
  std::string Load_As_Build(const std::string& path, int model);
  // False before any loading and when the last one found a file it could
  // not read (the reader is then empty); a reader that only proposes values (a window's choices
  // of steps, an editor's size) takes those of a file the build refuses
  // for its values as the window shows them.
  bool Loaded() const { return state_ != Empty(); }

  // The values that the window's OK saves from `form` for `model` (the
  // window asks the IO-Link channels' question with them before it saves).
  static ParGen_Reader Of_Form(const Form_State& form, int model);

  // The window's verdict on the file as opened: empty when its OK would
  // take it as it shows it (a new project too); else the message of its
  // OK's check with where it stands in the file
  // (pargen::Refusal_Message), or, when the check passes, the message of
  // the first value it cannot show as stored (pargen::Not_Shown_Message).
  const std::string& Refusal() const { return state_->refusal; }

  bool Has(const std::string& key) const;
  // True when the file opened holds the key's element (never without the
  // file): for a reader that proposes a value of its own where the element
  // is missing.
  bool In_File(const std::string& key) const;

  // The element's text as the window shows it, or `def` when the reader
  // holds none.
  std::string Get(const std::string& key, const std::string& def = std::string()) const;

  // The key read through its record's declaration for `model`
  // (pargen::Read_Key_Text): the value given, the declared value for a blank
  // element, the record's missing value for a missing element. A value the
  // window could not show as stored, a given value that is not in the key's
  // domain, or a blank the key refuses, throws Value_Range_Error
  // (common/UValue_Range.h) whose what() is
  //   The project file "<file>" holds a value that does not fit: the key
  //   <KEY>, value = <text> (the field holds <what the domain holds>).
  // Readers add what they did not write. A key without a declaration
  // (pargen::Key_Def::has_domain) throws std::invalid_argument.
  Domain_Read Read_Key(const std::string& key, int model, const std::string& file) const;
  // The same as the number it stands for (pargen::Key_Number): a whole
  // number; for a list of items the item's position, -1 for none.
  int64_t Key_Number(const std::string& key, int model, const std::string& file) const;
  // The same for the key's record.
  Domain_Read Read_Key(const pargen::Key_Def& key, int model, const std::string& file) const;
  int64_t Key_Number(const pargen::Key_Def& key, int model, const std::string& file) const;

  // Every key the reader holds with its text (Get), for a look at them all.
  std::unordered_map<std::string, std::string> Values() const;
  // True when the values are a new project's standing for a missing file.
  bool Without_File() const { return state_->without_file; }

 private:
  // The keys whose stored value the window could not show: the file's text
  // and what the key holds, for the words of a read that refuses it.
  struct Unshown {
    std::string key;
    std::string stored;
    Value_Domain holds;
  };
  // What one opening gave; never changed once made. The text of a key is
  // the file's text of a key the image reads as the file holds it, else what
  // the window's OK saves from `form` (pargen::Saved_Text), taken when a
  // reader asks for the key. Neither form nor saved texts: no key.
  struct State {
    std::shared_ptr<const pargen::Window_Form> form;
    std::vector<std::string> saved;  // without `form`: the saved text of each key of the model, in file order
    int model = 0;
    const std::vector<int16_t>* places = nullptr;  // of the model's keys (pargen::Model_Key_Places)
    std::vector<std::pair<const pargen::Key_Def*, std::string>> file_texts;
    std::vector<char> given;  // per key of the model: the file holds its element
    std::vector<Unshown> not_shown;
    std::string refusal;
    bool without_file = false;
  };
  void Clear();
  // True when `path` names no file (empty, or a missing file or folder).
  static bool No_File_At(const std::string& path);
  // The values that the window's OK saves for a new project left unchanged.
  void New_Project(int model);
  // Without the file at `path` a new project of `model`, else the file read
  // once and opened as Load_Text opens it: false, the reader empty and
  // `reason` the bare cause, when it cannot be read or parsed.
  bool Load_File(const std::string& path, int model, std::string& reason);
  // The text of `key`, or nullopt when the reader holds none.
  std::optional<std::string> Text_Of(const pargen::Key_Def& key) const;


  std::shared_ptr<const State> state_ = Empty();
  static std::shared_ptr<const State> Empty();
};
