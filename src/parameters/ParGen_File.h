#pragma once
// Saver and loader of ParGen.xml over the window's controls (Form_State).
//
// The saver writes every key of the model's groups in file order, whatever
// the window shows; the loader reads the same keys, gives a missing element
// the value the image has always read for it (Key_Def::Missing_Value, the
// new-project default for most keys), and never stops at a bad element. An
// element of a list or a box is read against the key's declaration: a
// spelling of one of its values (blanks around and letter case aside, the
// number forms of an index) is that value, a blank the declared one; any
// other text is no value of the key, which the window shows as another value
// and names (Unshown_Value). Loading with no document gives the values of a
// new project.

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/UValue_Domain.h"

#include "parameters/Form_State.h"

namespace pargen {

// Puts the fixed items of every list of the model's groups into the form
// where a list is still empty, and the lists built at run time (device
// variants, protocols) as the window builds them at creation.
void Init_Form_Lists(Form_State& form, int model);

// Builds the document of `model` from the controls: root "Par_Gen", the
// version comment, then one element per key.
void Build_ParGen_Document(const Form_State& form, int model, pugi::xml_document& doc);

struct Unshown_Value;

// Sets the controls of `model` from the root element `root` (the first
// element of a loaded document, whatever its name). An empty `root` gives the
// new-project values. `not_shown` (optional) receives every value of the file
// that the window cannot show as stored, in file order.
void Apply_ParGen_Root(pugi::xml_node root, Form_State& form, int model,
                       std::vector<Unshown_Value>* not_shown = nullptr);

// The first element of each key of `model` that the document whose root is
// `root` holds, by the key's place among Model_Keys(model); a null node for
// a key whose element it lacks.
std::vector<pugi::xml_node> Given_Elements(pugi::xml_node root, int model);

struct Key_Def;

// Reads `text` as the element of `key` into its control as the opening reads
// it: a text that is no value of the key is shown as the window shows it.
void Read_Key_Text(const Key_Def& key, const std::string& text, Form_State& form, int model);

// The same as Apply_ParGen_Root for a form that holds already what
// Apply_ParGen_Root sets from a root without elements, given the elements
// of `root` (Given_Elements): reads the keys whose element it holds, and the
// keys whose lists follow them (the protocols of a variant, the IO-Link
// variants of a BACnet type), leaving every other control as it is; the form
// then holds what Apply_ParGen_Root sets from `root`. `not_shown` as there.
void Apply_ParGen_Elements(pugi::xml_node root, const std::vector<pugi::xml_node>& given, Form_State& form, int model,
                           std::vector<Unshown_Value>* not_shown = nullptr);

// The text the saver writes for `key` from the controls of `model`; the same
// from the values of the key's own control.
std::string Saved_Text(const Key_Def& key, const Form_State& form, int model);
std::string Saved_Text(const Key_Def& key, const Plain_Form_State::Control& control, int model);

// New-project values of `model` (no file).
void Apply_New_Project(Form_State& form, int model);

// The document that Set Communication's OK saves for a new project of
// `model` left unchanged: every key of the model's groups with its
// new-project value. A project whose communication parameters were never
// confirmed (no ParGen.xml) has these values for every reader.
void Build_New_Project_Document(int model, pugi::xml_document& doc);

// A stored value that the window cannot show as stored: the element of a
// list or a box whose text is no value of the key's declaration (for a list
// filled at run time, no item of the list the window holds: a protocol the
// chosen variant does not offer), or the text of a key that the window never
// takes from the file but the image reads, when it is no value of that key.
// The window shows its own value in its place and says so on opening; every
// reader of the file (ParGen_Reader) holds what the window shows and refuses
// the key in the same words when it reads it through its declaration, and
// the image build refuses the file.
struct Unshown_Value {
  const Key_Def* key = nullptr;
  std::string stored;  // the element's text
  std::string shown;   // what its OK would save
  std::string caption; // what the control shows: the item's text, "ticked" or "not ticked"
  Value_Domain holds;  // what the key holds: its declaration
};

// The user set control `control` in the window: what it holds is the
// user's choice, and a value shown there in place of the file's no longer
// stands for the file's (it leaves `unread`, Judged_Through).
void Chosen_By_User(std::vector<Unshown_Value>& unread, const std::string& control);

// Its message in the words of every other range message:
//   The project file "<file>" holds a value that does not fit: the key
//   BACnet_Type, value = x (the field holds ...).
std::string Not_Shown_Message(const Unshown_Value& value, const std::string& file);

// What the window says when it opens such a file: each value's message, what
// the window shows in its place, and that its OK saves what it shows.
std::string Not_Shown_Warning(const std::vector<Unshown_Value>& values, const std::string& file);

enum class Load_Status {
  No_File,     // no file: new-project values
  Loaded,      // the file's values
  Unreadable,  // the file cannot be read or parsed: new-project values
};

// Loads `path` into the controls for Device_Model. On Unreadable, `error`
// (optional) holds a message naming the file, the controls hold the
// new-project values and the file itself is left untouched; it is kept as
// "<path>.bak" before a save replaces it (see Save_ParGen).
// `not_shown` (optional) receives the file's values that the controls cannot
// show as stored (Apply_ParGen_Root).
Load_Status Load_ParGen(const std::string& path, Form_State& form, std::string* error = nullptr,
                        std::vector<Unshown_Value>* not_shown = nullptr);

// Writes the controls to `path` for Device_Model, whole (temporary file, then
// rename), readable by the owner only. When the existing file cannot be
// parsed it is first copied to "<path>.bak". False with `error` on failure;
// the old file is then untouched. Run the checks (Controllo_Dati) first.
bool Save_ParGen(const Form_State& form, const std::string& path, std::string* error = nullptr);

// Whether `text` reads as ParGen.xml (the test of the ".bak" copy that
// Save_ParGen keeps through plat::Keep_Unreadable_File).
bool Readable_ParGen_Text(const std::string& text);

}  // namespace pargen
