#pragma once
// The I/O hub's input configuration: eight digital and eight analog inputs,
// their file IO_Configuration.xml, the checks of the analog ranges, the
// device address that the calibration proposes, and the conversions between
// an input and the cell texts of the editor's table. No widget here: the hub
// editor only moves these values between its controls and the model.

#include <pugixml.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/UValue_Range.h"

// Input level at which a digital input's LED action applies.
enum TDigLedModeState { dlmsHigh = 0, dlmsLow = 1 };
// LED action of an input.
enum TLedModeAction { lmaOff = 0, lmaOn = 1, lmaBlink = 2 };
// Condition at which an analog input's LED action applies.
enum TAnaLedModeState { almsInRange = 0, almsOutRange = 1 };
// Analog input type.
enum TAnaType { atCurrent = 0, atVoltage = 1 };

struct TDigIn {
  TDigLedModeState LedModeState = dlmsHigh;
  TLedModeAction LedModeAction = lmaOff;
  bool DryContact = false;
  std::string Mnemonic;
};

struct TAnaIn {
  TAnaLedModeState LedModeState = almsInRange;
  TLedModeAction LedModeAction = lmaOff;
  // Not shown: a file that gives it (an older form, or one written by hand)
  // keeps it, and the image reads it; none: the image takes 0.
  std::optional<std::string> Offset;
  std::string LowRange = "0";   // µA for current inputs, mV for voltage inputs
  std::string HighRange = "0";
  TAnaType AnaType = atCurrent;
  // The row's Type where it spells no type: the window shows AnaType in its
  // place (and said so on opening). The levels' ranges and units hang on the
  // type, which the file then does not give: a level the shown type's range
  // refuses is refused through this Type (First_Failure). None once the user
  // picks a type (Choose_Type).
  std::optional<std::string> Unread_Type;
  std::string Mnemonic;
};

// The user picks the input's type in the window: it is the type from now on,
// and the file's unread Type no longer counts.
void Choose_Type(TAnaIn& in, TAnaType type);

// Outputs: the hub has none, so their lists stay empty.
struct TDigOut {};
struct TAnaOut {};

// The hub configuration with its default inputs. The device name (the
// Select_Device_Select_Device of ParGen.xml) makes no difference: the hub has
// one variant.
class TConfHW {
 public:
  explicit TConfHW(const std::string& device_name = std::string());
  std::vector<TDigIn> List_DI;
  std::vector<TDigOut> List_DO;
  std::vector<TAnaIn> List_AI;
  std::vector<TAnaOut> List_AO;
};

enum class Conf_Load_Status {
  No_File,     // no file: the defaults
  Loaded,      // the file's values (missing sections, rows or attributes: defaults)
  Unreadable,  // not well-formed: the defaults, and `error` names the file
};

// Reads `path` into `conf` (which should hold the defaults). Rows are the
// element children of a section in order. A word (State, Action,
// DryContact, Type) is read through its declaration
// (iolink/IOLink_File_Domains.h): the item it spells in any letter case and
// with blanks around it; missing or blank, the editor's default. What the
// editor cannot show as stored (a word that spells no item, a row beyond
// the hub's inputs) is shown as the default (or dropped) and named in
// `not_shown`, for the editor's warning on opening and the build's refusal;
// `file` names the file there.
Conf_Load_Status Load_Configuration(const std::string& path, TConfHW& conf, std::string* error = nullptr,
                                    std::vector<Shown_Instead>* not_shown = nullptr);
void Load_Configuration(const pugi::xml_document& doc, TConfHW& conf, const std::string& file = std::string(),
                        std::vector<Shown_Instead>* not_shown = nullptr);

// The file's document: root, version comment, the non-empty input sections.
void Configuration_Document(const TConfHW& conf, pugi::xml_document& doc);
// Writes the file whole. A file there that is not well-formed is first kept
// as "<path>.bak". False with `error` (naming the file) on failure; the old
// file is then untouched.
bool Save_Configuration(const TConfHW& conf, const std::string& path, std::string* error = nullptr);

// Bounds of an analog input's low level, and its unit, by type (as its
// declaration, iolink/IOLink_File_Domains.h, gives them).
struct Range_Bounds {
  int low;
  int high;
  const char* unit;
};
Range_Bounds Low_Range_Bounds(TAnaType type);

// The hub editor's OK check of `conf`, read from `file`: the analog inputs
// in order, each level through the declaration the image reads it through.
// The first failure: the editor's message (texts 5537 and 5538), and the
// value in the words of the build's range messages, naming `file`, the
// input and the attribute; the Offset an input's row gave (not shown) is
// refused in those words alone (`value` empty). A level refused on an input
// whose Type the file gives as no type (TAnaIn::Unread_Type) is judged by
// no range the file gives: the Type is refused instead, in the words the
// editor said it in on opening (`value` empty).
struct Hub_Check_Failure {
  std::string message;
  std::string value;
  explicit operator bool() const { return !message.empty(); }
};
Hub_Check_Failure First_Failure(const TConfHW& conf, const std::string& file);
// The same as the window's OK runs it on the project's
// IO_Configuration_File: false and the message on a failure.
bool Check_Configuration(const TConfHW& conf, std::string& message);
// The build's verdict on `file` read into `conf` with `not_shown`: its
// refusal (the editor's message, then the value; else the first value the
// editor cannot show as stored), without the build's closing sentence, or ""
// when it takes the file.
std::string Build_Refusal(const TConfHW& conf, const std::vector<Shown_Instead>& not_shown, const std::string& file);

// The Offset of analog input `number` (from 1) as the image writes it: the
// value its row gave, none 0. One that is no signed 32-bit whole number
// throws Value_Range_Error naming `file`.
int32_t Analog_Offset(const TAnaIn& in, int number, const std::string& file);
// Its LowRange or HighRange (`attribute`) the same way, through the level's
// declaration for the input's type.
int32_t Analog_Level(const TAnaIn& in, const char* attribute, int number, const std::string& file);

// The device address that the calibration proposes, from the project's
// ParGen.xml for `model`: the address of the chosen Ethernet fieldbus
// (PROFINET, EtherNet/IP or Modbus TCP slave; a missing octet gives 192, 168,
// 0 or 5), else "192.168.2.5". A missing or unreadable file gives
// "192.168.2.5".
std::string Load_IP_Address_Device(const std::string& pargen_path, int model);
inline constexpr const char Default_Device_Address[] = "192.168.2.5";

// --- The editor's choice lists and table cells -------------------------------

// The choice texts in the user-interface language; the position of a text in
// its list is the value of the enumeration.
struct THub_Lists {
  std::vector<std::string> SL_LED_Actions;  // 5506..5508
  std::vector<std::string> SL_StateDI;      // 5509, 5510
  std::vector<std::string> SL_StateAI;      // 5511, 5512
  std::vector<std::string> SL_TypeAI;       // 5513, 5514
};
THub_Lists Hub_Lists();

// Position of `text` in `list`, -1 when absent.
int List_Position(const std::vector<std::string>& list, const std::string& text);

// Table cells of an input (the columns after the input number):
// digital: State, Action, Dry Contact ("Y"/"N"), Mnemonic;
// analog: Type, Low Range, High Range, State, Action, Mnemonic.
std::vector<std::string> DI_Cells(const TDigIn& in, const THub_Lists& lists);
std::vector<std::string> AI_Cells(const TAnaIn& in, const THub_Lists& lists);
// The reverse: a choice text that is in no list leaves the value as it was;
// the dry contact is on when its cell reads "Y" in any letter case; a Type
// cell that holds another type than the input's is the user's pick
// (Choose_Type).
void DI_From_Cells(const std::vector<std::string>& cells, const THub_Lists& lists, TDigIn& in);
void AI_From_Cells(const std::vector<std::string>& cells, const THub_Lists& lists, TAnaIn& in);
