// A rule file as its editor opens it (show, then OK) and as the build and the
// exports that read it take it. The two verdicts agree: the editor takes the
// file when its load shows no error or warning and its OK's checks pass; the
// build (the whole build of a model that reads the file, in a scratch
// project) and each export take it when they end without refusing. Where
// both refuse, the build's words begin with the editor's. A file the editor
// takes builds to the same bank bytes, and exports to the same text, as the
// file its OK saves. A disagreement aborts.
//
// Besides libFuzzer's own, the inputs are mutated as a user edits a rule
// file by hand: a box or a list given in other letters or with blanks
// around, "true", "2" or an unknown item, an attribute left out, a row
// repeated, a row without its key; so are the OPC UA client's servers and
// variables, and an older form's T_Type where the input gives one.
//
// The file goes to every editor whose root element it names (readers do not
// check the root's name, so the name only chooses); a file naming none goes
// to one editor chosen by its bytes.
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "Fuzz_Build.h"
#include "Fuzz_Support.h"
#include "common/UComon.h"
#include "common/ULocal_Time.h"
#include "fieldbus/BACnet_Rules.h"
#include "fieldbus/CAN_Rules.h"
#include "fieldbus/CANopen_EDS.h"
#include "fieldbus/CANopen_Rules.h"
#include "fieldbus/Modbus_Rules.h"
#include "fieldbus/UBACnet_EDE_File.h"
#include "iiot/EtherCAT_ESI.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/J1939_NMEA_Rules.h"
#include "iiot/MQTT_Rules.h"
#include "iiot/NMEA_0183_Rules.h"
#include "iiot/OPC_UA_Client_Editor.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/SNMP_MIB.h"
#include "iiot/SNMP_Rules.h"
#include "platform/Grid_Model.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "rules/Rule_Frame.h"

namespace {

// What one reader made of the file: refused (with why), or taken (with what it made).
struct Verdict {
  Verdict(bool t, std::string w, std::string ws = {}) : taken(t), what(std::move(w)), words(std::move(ws)) {}
  bool taken = false;
  std::string what;   // the refusal, or what was made of the file
  std::string words;  // refused by an editor: the words every reader refuses it in
};

std::string Read_All(const std::string& path) {
  std::string text;
  plat::Read_File(path, text);
  return text;
}

// An export of the active project (whose file at `path` the input is): its
// text, or its refusal. Each runs as the export step runs it, the build's
// verdict first; the clock stands still, so two exports of the same project
// give the same text.
using Export = std::function<Verdict(const std::string& path)>;

const Local_Time Fixed_Time{2026, 3, 7, 9, 41, 0};

Verdict Exported(bool written, const std::string& error, const std::string& out, const std::string& warning = {}) {
  if (!written) return {false, error};
  return {true, Read_All(out) + warning};
}

Verdict Export_EDS(const std::string& path) {
  std::string error, warning;
  const std::string out = path + ".eds";
  const bool written = fieldbus::Write_EDS(7, out, error, &warning);
  return Exported(written, error, out, warning);
}

Verdict Export_EDE(const std::string& path) {
  std::string error;
  const std::string out = path + ".csv";
  return Exported(fieldbus::Write_EDE_File(5, out, error), error, out);
}

Verdict Export_MIB(const std::string& path) {
  std::string error;
  const std::string out = path + ".mib";
  return Exported(iiot::Export_SNMP_MIB(18, out, error), error, out);
}

Verdict Export_ESI(const std::string& path) {
  std::string error;
  const std::string out = path + ".esi";
  return Exported(iiot::Build_ESI_File(19, out, error), error, out);
}

// One editor on the frame, the project file it edits, the model whose build
// reads that file (-1: none does) with the ParGen.xml that chooses the
// protocol, and the exports that read it.
struct Rule_Case {
  const rules::Editor_Def* def;
  std::string* file;  // the project file path (common/UComon.h)
  int model;
  const char* pargen;
  std::vector<std::pair<const char*, Export>> exports;
};

// The BACnet broadcast table is built where BBMD is enabled.
const char* const BBMD_ParGen = "<Par_Gen><BACnet_EN_BBMD>1</BACnet_EN_BBMD></Par_Gen>";
const char* const OPC_UA_Server_ParGen =
    "<Par_Gen><Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>"
    "<Select_IIoT_Protocol_Select_IIoT_Protocol>OPC UA Server</Select_IIoT_Protocol_Select_IIoT_Protocol></Par_Gen>";
const char* const OPC_UA_Client_ParGen =
    "<Par_Gen><Select_Protocol_Select_Protocol>PROFINET Slave</Select_Protocol_Select_Protocol>"
    "<Select_IIoT_Protocol_Select_IIoT_Protocol>OPC UA Client</Select_IIoT_Protocol_Select_IIoT_Protocol></Par_Gen>";

const std::vector<Rule_Case>& Rule_Cases() {
  static const std::vector<Rule_Case> cases = {
      {&fieldbus::ModbusM_Def(), &ModbusM_SetAccess_File, 0, nullptr, {}},
      {&fieldbus::ModbusTCPM_Def(), &ModbusTCPM_SetAccess_File, 2, nullptr, {}},
      {&fieldbus::CAN_Receive_Def(), &CAN_Rec_Frames_File, 6, nullptr, {}},
      {&fieldbus::CAN_Send_Def(), &CAN_Send_Frames_File, 6, nullptr, {}},
      {&fieldbus::BACnet_Objects_Def(), &BACnet_Slave_SetAccess_File, 5, nullptr, {{"EDE export", Export_EDE}}},
      {&fieldbus::BACnet_BDT_Def(), &BACnet_BDT_File, 5, BBMD_ParGen, {}},
      {&fieldbus::PDO_Def(), &PDO_CANopen_File, 7, nullptr, {{"EDS export", Export_EDS}}},
      {&fieldbus::SDO_Client_Def(), &SDO_Client_CANopen_File, 7, nullptr, {}},
      {&fieldbus::SDO_Server_Def(), &SDO_Server_CANopen_File, 7, nullptr, {{"EDS export", Export_EDS}}},
      {&iiot::J1939_Receive_Def(), &J1939_Rec_Frames_File, 12, nullptr, {}},
      {&iiot::J1939_Send_Def(), &J1939_Send_Frames_File, 12, nullptr, {}},
      {&iiot::NMEA_Receive_Def(), &NMEA_Rec_Frames_File, 15, nullptr, {}},
      {&iiot::NMEA_Send_Def(), &NMEA_Send_Frames_File, 15, nullptr, {}},
      {&iiot::OPC_UA_Server_Def(), &OPC_UA_Server_File, 10000, OPC_UA_Server_ParGen, {}},
      {&iiot::MQTT_Set_Topic_Def(), &MQTT_Set_Topic_File, 13, nullptr, {}},
      {&iiot::SNMP_Trap_Def(), &SNMP_Trap_File, 18, nullptr, {{"MIB export", Export_MIB}}},
      {&iiot::NMEA_0183_Def(), &NMEA_0183_Set_Access_File, -1, nullptr, {}},
      {&iiot::EtherCAT_Slave_Def(), &EtherCAT_Slave_File, 19, nullptr, {{"ESI export", Export_ESI}}},
      {&iiot::EtherCAT_Group_Def(), &EtherCAT_Slave_Group_File, 19, nullptr, {}},
  };
  return cases;
}

// Counts the errors and warnings shown; answers every question No.
struct Shown {
  int count = 0;
  std::string first;
  plat::Message_Handler previous;
  Shown() {
    previous = plat::Set_Message_Handler([this](const plat::Message& m, plat::Msg_Buttons) {
      if (m.kind == plat::Msg_Kind::Error || m.kind == plat::Msg_Kind::Warning) {
        if (count++ == 0) first = m.text;
      }
      return plat::Msg_Answer::No;
    });
  }
  ~Shown() { plat::Set_Message_Handler(previous); }
};

// The editor opens the file and OK is pressed: taken with the text OK saves,
// or refused with the first message shown.
Verdict Open_In_Editor(const rules::Editor_Def& def, const std::string& path) {
  std::deque<plat::TGridRows> grids(def.tables.size());
  std::vector<plat::Grid_Model*> models;
  for (plat::TGridRows& g : grids) models.push_back(&g);
  rules::Rule_Editor editor(def, models);
  editor.Setup();
  Shown shown;
  editor.Show(path);
  if (shown.count > 0) {
    fuzz::Expect_True_Refusal(def.window + " on opening", shown.first);
    const std::string& words = editor.Load_Verdict_Words();
    if (!fuzz::Says_Value(shown.first, words))
      fuzz::Disagree(def.window + ": the editor's message does not begin with its verdict's words",
                     "message: " + shown.first + "\nwords: " + words);
    return {false, shown.first, words};
  }
  if (const auto failure = editor.Check()) {
    fuzz::Expect_True_Refusal(def.window + "'s OK", failure->message);
    return {false, failure->message, failure->message};
  }
  return {true, rules::Rule_File_Text(def, editor.Rules())};
}

Verdict Open_In_Client_Editor(const std::string& path) {
  plat::TGridRows servers, read, write;
  iiot::OPC_UA_Client_Editor editor(servers, read, write);
  editor.Setup();
  Shown shown;
  editor.Show(path);
  // The words every reader refuses the file in: the message's before the
  // window's own part (what it shows instead or keeps, what OK then does).
  const auto words = [](const std::string& m) {
    std::string w = m.substr(0, m.find(" The window "));
    return w.substr(0, w.find(" No server is shown;"));
  };
  if (shown.count > 0) {
    fuzz::Expect_True_Refusal("the OPC UA client editor on opening", shown.first);
    return {false, shown.first, words(shown.first)};
  }
  const std::string saved = path + ".saved";
  if (!editor.Ok(saved)) {
    fuzz::Expect_True_Refusal("the OPC UA client editor's OK", shown.first);
    return {false, shown.first, shown.first};
  }
  return {true, Read_All(saved)};
}

std::string Describe(const Verdict& v) { return (v.taken ? "taken" : "refused: ") + (v.taken ? "" : v.what); }

// The build of `model` from the project as it stands, the editor's verdict
// `editor` on file `path`: the verdicts agree; when both take it, `saved`
// (the editor's text) builds to the same banks.
void Compare_Build(const std::string& name, int model, const std::string& path, const Verdict& editor) {
  const fuzz::Build_Result original = fuzz::Build_Active_Project(model);
  if (!original.built) fuzz::Expect_True_Refusal(name + ", build of model " + std::to_string(model), original.message);
  if (original.built != editor.taken)
    fuzz::Disagree(name + ", build of model " + std::to_string(model),
                   "editor: " + Describe(editor) + "\nbuild: " + (original.built ? "built" : original.message));
  if (!editor.taken) {
    if (!editor.words.empty() && original.message.rfind(editor.words, 0) != 0)
      fuzz::Disagree(name + ", build of model " + std::to_string(model) + ": both refuse the file, in other words",
                     "editor: " + editor.words + "\nbuild: " + original.message);
    return;
  }
  fuzz::Write_File(path, editor.what);
  const fuzz::Build_Result saved = fuzz::Build_Active_Project(model);
  if (!saved.built) fuzz::Disagree(name + ": the file the editor saved is refused by the build", saved.message);
  fuzz::Same_Banks(name + ", build of model " + std::to_string(model), original, saved);
}

void Run_Case(const Rule_Case& c, const std::string& input) {
  fuzz::Open_Scratch_Project("rules");
  const std::string path = *c.file;
  if (c.pargen) fuzz::Write_File(ParGen_File, c.pargen);
  fuzz::Write_File(path, input);
  const std::string name = c.def->window;
  const Verdict editor = Open_In_Editor(*c.def, path);
  if (c.model < 0) return;
  // The exports first, while the file is the input.
  std::vector<Verdict> exported;
  for (const auto& [what, run] : c.exports) {
    exported.push_back(run(path));
    if (!exported.back().taken) fuzz::Expect_True_Refusal(name + ", " + what, exported.back().what);
    if (exported.back().taken != editor.taken)
      fuzz::Disagree(name + ", " + what, "editor: " + Describe(editor) + "\nexport: " + Describe(exported.back()));
  }
  Compare_Build(name, c.model, path, editor);
  if (!editor.taken) return;
  for (size_t i = 0; i < c.exports.size(); ++i) {
    const Verdict again = c.exports[i].second(path);
    if (!again.taken || again.what != exported[i].what)
      fuzz::Disagree(name + ", " + c.exports[i].first, "the file the editor saved exports otherwise: " + Describe(again));
  }
}

void Run_Client(const std::string& input) {
  fuzz::Open_Scratch_Project("rules");
  fuzz::Write_File(ParGen_File, OPC_UA_Client_ParGen);
  fuzz::Write_File(OPC_UA_Client_File, input);
  const Verdict editor = Open_In_Client_Editor(OPC_UA_Client_File);
  Compare_Build("TFOPC_UA_Client_Access", 10000, OPC_UA_Client_File, editor);
}

// The name of the document's first element ("" when there is none).
std::string Root_Name(const std::string& text) {
  pugi::xml_document doc;
  if (!plat::Xml_Load_String(doc, text)) return {};
  return plat::Xml_Root(doc).name();
}

// ---- Hand edits ----------------------------------------------------------------

// The texts a user puts into a box or a list by hand (among them the older
// J1939 send kind and the OPC UA client's server settings).
const char* const Hand_Values[] = {" Y ", "y", "n", " N", "true", "2", "01", " 1", "0", "zz9", "",
                                   " Coil Status ", "coil status", "rs232", "RS485 1", " Read/Write ",
                                   " on timer ", "cyclic", " anonymous ", "Anon", "Sign ", "basic 256", "Basic256"};
constexpr size_t Hand_Value_Count = sizeof Hand_Values / sizeof *Hand_Values;

// One hand edit of a rule file, at a row element and attribute chosen by
// `rng`: another value (or the value given in other letters with blanks
// around), the attribute left out, or the row repeated. The text unchanged
// where it holds no row.
std::string Hand_Edit(std::string text, std::minstd_rand& rng) {
  std::vector<size_t> rows;
  for (const char* element : {"<row", "<Variable ", "<OPC_UA_Server "})
    for (size_t at = text.find(element); at != std::string::npos; at = text.find(element, at + 1)) rows.push_back(at);
  if (rows.empty()) return text;
  const size_t at = rows[rng() % rows.size()];
  const size_t end = text.find('>', at);
  if (end == std::string::npos) return text;
  const std::string row = text.substr(at, end - at);
  if (rng() % 8 == 0) return text.insert(at, text.substr(at, end + 1 - at));  // repeated
  std::vector<std::pair<size_t, size_t>> values;  // of each attribute: where its text starts, its length
  for (size_t q = row.find("=\""); q != std::string::npos; q = row.find("=\"", q + 1)) {
    const size_t close = row.find('"', q + 2);
    if (close == std::string::npos) break;
    values.emplace_back(q + 2, close - q - 2);
    q = close;
  }
  if (values.empty()) return text;
  const auto [from, length] = values[rng() % values.size()];
  if (rng() % 8 == 0) {  // left out, from the blank before its name
    const size_t name = row.rfind(' ', from);
    if (name == std::string::npos) return text;
    return text.erase(at + name, from + length + 1 - name);
  }
  const size_t pick = rng() % (Hand_Value_Count + 1);
  std::string value;
  if (pick < Hand_Value_Count) {
    value = Hand_Values[pick];
  } else {  // the value in other letters, blanks around
    value = " " + row.substr(from, length) + " ";
    for (char& c : value) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : (c >= 'A' && c <= 'Z' ? c + 32 : c));
  }
  return text.replace(at + from, length, value);
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size) __attribute__((weak));

// Half of the mutations are hand edits of a rule file, the others libFuzzer's.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  std::minstd_rand rng(seed);
  const bool own = LLVMFuzzerMutate != nullptr && rng() % 2 == 0;
  if (own) return LLVMFuzzerMutate(data, size, max_size);
  const std::string input = fuzz::Bytes(data, size);
  const std::string edited = Hand_Edit(input, rng);
  if (edited.size() > max_size || edited == input) return LLVMFuzzerMutate ? LLVMFuzzerMutate(data, size, max_size) : size;
  std::memcpy(data, edited.data(), edited.size());
  return edited.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet_Messages();
  Set_Local_Clock([] { return Fixed_Time; });
  const std::string input = fuzz::Bytes(data, size);
  const std::string root = Root_Name(input);
  const std::vector<Rule_Case>& cases = Rule_Cases();
  bool named = false;
  for (const Rule_Case& c : cases)
    if (root == c.def->root) {
      named = true;
      Run_Case(c, input);
    }
  if (root == "OPC_UA_Client") {
    named = true;
    Run_Client(input);
  }
  if (!named) {
    size_t h = 0;
    for (size_t i = 0; i < size; ++i) h = h * 131 + data[i];
    const size_t pick = h % (cases.size() + 1);
    if (pick == cases.size())
      Run_Client(input);
    else
      Run_Case(cases[pick], input);
  }
  return 0;
}
