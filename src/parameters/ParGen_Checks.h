#pragma once
// The checks run when OK is pressed in the "Set Communication" window: the
// check of every key record of the model's groups whose condition holds, by
// group and in the window's order of controls, stopping at the first field
// that fails. The image build runs the same checks on ParGen.xml as the
// window opens it (ParGen_Reader::Refusal), so both give one verdict.

#include <optional>
#include <string>
#include <vector>

#include "common/UValue_Domain.h"

class Form_State;

namespace pargen {

// True when `name` holds at least one character that is not an ASCII digit or
// letter (the empty name holds none, so it gives false).
bool Check_Device_Name(const std::string& name);

// A control's value as a bound of another field's check (the PROFINET
// output bytes below the diagnosis address): optional leading blanks, sign,
// decimal or hexadecimal ("$", "x", "X", "0x", "0X") digits and nothing
// after, as a signed 32-bit number; any other text reads as -1. The keys'
// own values are read through their declarations (ParGen_Registry.h).
long long Field_Value(const std::string& text);

struct Key_Def;
// True when the window checks `key` on OK with the controls as `form` holds
// them: the condition of its check (its panel shown, a box ticked, a list's
// item, the model family).
bool Check_Applies(const Key_Def& key, const Form_State& form, int model);

// The first check of Set Communication's OK that fails: its message as the
// window shows it, and the key records whose values it is about (the key
// checked; for a check across two keys, such as two stop bits with a parity,
// the other key too). No message: every check passes.
struct Check_Failure {
  std::string message;
  const Key_Def* key = nullptr;
  const Key_Def* other = nullptr;
  // Set when the key's value was refused by its domain: the domain it was
  // read against (a bound that follows another control included).
  std::optional<Value_Domain> domain;
  explicit operator bool() const { return !message.empty(); }
};

// Runs the checks of `model` over the controls, stopping at the first that
// fails. The one check of the window's OK and of the image build.
Check_Failure First_Failure(const Form_State& form, int model);

// The check of one record of Model_Check_Records(model) (ParGen_Controls.h)
// over the controls: its failure, or none when it passes or does not apply.
// First_Failure runs it for each record in turn.
Check_Failure Check_Record(const Key_Def& key, const Form_State& form, int model);

// The message of First_Failure, or an empty text when every check passes.
std::string Check_ParGen(const Form_State& form, int model);

struct Unshown_Value;  // ParGen_File.h
// A check that fails is judged only by the facts the file gives. Where the
// window shows a value in place of the file's (`unread`: what it said on
// opening it cannot show as stored, less the controls the user has set
// since) and that control, holding another of its values (another item of
// its list, its box the other way; the lists that follow it filled again and
// the panels laid out anew, as the window does when that choice changes),
// would let the failing check pass or fail in other words, the check
// applies or fails only through the value put in the file's place: the file
// gives no fact to judge the key by. The first such value of `unread`; null
// when there is none (the key's own value is judged by its own check).
const Unshown_Value* Judged_Through(const Check_Failure& failure, const Form_State& form, int model,
                                    const std::vector<Unshown_Value>& unread);

// The verdict of Set Communication's OK on the file `file` opened into
// `form` with `unread` (as Judged_Through): the message of First_Failure, or
// the message of the value it is judged through (Not_Shown_Message), or an
// empty text when every check passes.
std::string Check_ParGen(const Form_State& form, int model, const std::vector<Unshown_Value>& unread,
                         const std::string& file);

// The OK handler's check: runs Check_ParGen for Device_Model on ParGen_File;
// on failure shows the message as an error box and returns false.
bool Controllo_Dati(const Form_State& form, const std::vector<Unshown_Value>& unread);
// The same where the window shows every value as the file stores it.
bool Controllo_Dati(const Form_State& form);

}  // namespace pargen
