#include "iiot/NMEA_0183_Rules.h"

#include <algorithm>
#include <utility>

#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace iiot {

namespace {

using rules::Check_Context;
using rules::Column_Def;
using rules::Editor_Def;
using rules::Table_Def;

constexpr int Rule_Rows = 100;
constexpr const char* Root = "NMEA_0183";
constexpr const char* Section = "NMEA_Listener";
constexpr const char* Version = "1.000";

std::string File() { return NMEA_0183_Set_Access_File; }

bool In_Range(const std::string& cell, int64_t min, int64_t max) {
  const auto v = Parse_Int(cell);
  return v && *v >= min && *v <= max;
}

// ---- The sentence editor ------------------------------------------------------

// Sentences whose rules take an Index: "GSV", "XDR", "$PJELA".
bool Indexed(const std::string& sentence) {
  const int n = GetIndexSentence(sentence);
  return n == 10 || n == 34 || n == 35;
}

void Index_State(plat::Grid_Model& grid, int row) {
  grid.Set_Read_Only(nmea0183::Index, row, !Indexed(grid.Cells(nmea0183::Sentence, row)));
}

std::optional<std::string> Check_Rule(Check_Context& c) {
  using namespace nmea0183;
  if (Trim(c.Cell(Sentence)).empty()) return c.Row_Message(3635);
  const std::string& index = c.Cell(Index);
  switch (GetIndexSentence(c.Cell(Sentence))) {
    case 10: {
      const int field = GetIndexDataField(10, Upper_Case(Trim(c.Cell(DataField))));
      if (field >= 3 && field <= 6 && !In_Range(index, 1, 36)) return c.Row_Message(3644);
      if (field == 1 && !In_Range(index, 1, 9)) return c.Row_Message(3645);
      break;
    }
    case 34:
      if (!In_Range(index, 1, 10)) return c.Row_Message(3642);
      break;
    case 35:
      if (!In_Range(index, 1, 50)) return c.Row_Message(3643);
      break;
    default: break;
  }
  if (Trim(c.Cell(DataField)).empty()) return c.Row_Message(3636);
  if (Trim(c.Cell(PortOperation)).empty()) return c.Row_Message(3637);
  // The accepted positions end at 1999; the message names 2000.
  if (!In_Range(c.Cell(Position), 0, 1999)) return c.Row_Message(3638) + "2000";
  return std::nullopt;
}

// A table of the file's one section (both editors), keyed by `key`.
Table_Def Listener_Table(int key, int enable, int error_text, int delete_text) {
  Table_Def t;
  t.section = Section;
  t.rows = Rule_Rows;
  t.key_column = key;
  t.enable_column = enable;
  t.error_text = error_text;
  t.delete_text = delete_text;
  return t;
}

// An editor of the file with its one table; the buttons' texts follow the
// caption. A file without the section loads empty and warns.
Editor_Def Listener_Editor(const char* window, const char* instance, int caption, int width, Table_Def t) {
  Editor_Def d = rules::Editor_Head(window, instance, caption, width);
  d.height = 337;
  d.file = File;
  d.root = Root;
  d.version = Version;
  d.tables = {std::move(t)};
  d.missing_section_warns = true;
  return d;
}

Editor_Def Make_Sentence_Editor() {
  using namespace nmea0183;
  Table_Def t = Listener_Table(Serial_Channel, Enable, 3633, 3639);
  t.grid_name = "ASG";
  Column_Def channel = rules::List_Col("Serial_Channel", 3616, 3625, 100, SerialChannel_SL());
  channel.missing = "RS232";
  channel.older_items = Older_Serial_Channels();
  Column_Def sentence = rules::List_Col("Sentence", 3617, 3626, 80, Enabled_Sentences());
  Column_Def index = rules::Text_Col("Index", 3640, 3641, 50);
  index.cells_read_only = true;
  Column_Def field = rules::List_Col("DataField", 3618, 3627, 160, {});
  field.cell_items = [](const plat::Grid_Model& g, int row) { return Field_Names(g.Cells(Sentence, row)); };
  Column_Def operation = rules::List_Col("PortOperation", 3619, 3628, 80, PostOpe_SL());
  operation.missing = "None";
  for (Column_Def* c : {&channel, &sentence, &field, &operation}) c->load_items_only = true;
  t.columns = {rules::Row_Number_Col(3614),
               rules::Cell_Check_Col("Enable", 3615, 3624, 50, "Y"),
               channel,
               sentence,
               index,
               field,
               operation,
               rules::Cell_Check_Col("SwapAll", 3620, 3629, 60),
               rules::Cell_Check_Col("Swap16", 3621, 3630, 60),
               rules::Text_Col("Position", 3622, 3631, 70),
               rules::Text_Col("Mnemonic", 3623, 3632, 440)};
  t.row_state = Index_State;
  t.on_pick = NMEA_0183_Pick;
  t.checks = {{"NMEA 0183 rule", Check_Rule}};
  Editor_Def d = Listener_Editor("TFNMEA_0183_Set_Access2", "FNMEA_0183_Set_Access2", 3600, 1200, std::move(t));
  d.keep_copy_flags = true;
  return d;
}

// ---- The older editor -----------------------------------------------------------

bool Old_Indexed(const std::string& sentence) {
  const std::string s = Upper_Case(Trim(sentence));
  return s == "XDR" || s == "$PJELA";
}

void Old_Index_State(plat::Grid_Model& grid, int row) {
  grid.Set_Read_Only(nmea0183_old::Index, row, !Old_Indexed(grid.Cells(nmea0183_old::Sentence, row)));
}

bool Known_Channel(const std::string& channel) {
  const std::vector<std::string>& items = SerialChannel_SL();
  return std::any_of(items.begin(), items.end(), [&](const std::string& item) { return Spells_Item(channel, item); });
}

std::optional<std::string> Check_Old_Rule(Check_Context& c) {
  using namespace nmea0183_old;
  if (GetIndexSentence(Upper_Case(Trim(c.Cell(Sentence)))) < 0) return c.Row_Message(3524);
  if (Old_Indexed(c.Cell(Sentence)) && !In_Range(c.Cell(Index), 1, 10)) return c.Row_Message(3530);
  if (!Known_Channel(c.Cell(Serial_Channel))) return c.Row_Message(3525);
  return std::nullopt;
}

// No two enabled rules read the same sentence, index and channel.
std::optional<std::string> Check_Duplicates(const std::vector<rules::Rule_Rows>& tables, const rules::Limits&) {
  using namespace nmea0183_old;
  const Table_Def& table = NMEA_0183_Old_Def().tables[0];
  std::vector<const rules::Rule_Row*> enabled;
  for (const rules::Rule_Row& r : tables.at(0))
    if (rules::Rule_Enabled(table, r)) enabled.push_back(&r);
  auto key = [](const rules::Rule_Row& r) {
    return std::vector<std::string>{Upper_Case(Trim(r.Cell(Sentence))), Upper_Case(Trim(r.Cell(Index))),
                                    Upper_Case(Trim(r.Cell(Serial_Channel)))};
  };
  for (size_t a = 0; a < enabled.size(); ++a)
    for (size_t b = a + 1; b < enabled.size(); ++b)
      if (key(*enabled[a]) == key(*enabled[b]))
        return Txt(3523) + std::to_string(enabled[a]->row) + Txt(3526) + std::to_string(enabled[b]->row);
  return std::nullopt;
}

Editor_Def Make_Old_Editor() {
  using namespace nmea0183_old;
  Table_Def t = Listener_Table(Sentence, Enable, 3523, 3527);
  Column_Def index = rules::Text_Col("Index", 3528, 3529, 60);
  index.cells_read_only = true;
  t.columns = {rules::Row_Number_Col(3514),
               rules::Check_Col("Enable", 3515, 3519, 50, "Y"),
               rules::List_Col("Sentence", 3516, 3520, 90, Enabled_Sentences_Sorted()),
               index,
               rules::List_Col("Serial_Channel", 3517, 3521, 110, SerialChannel_SL()),
               rules::Text_Col("Mnemonic", 3518, 3522, 390)};
  t.columns[Serial_Channel].older_items = Older_Serial_Channels();
  t.on_load = [](const rules::Raw_Row&, std::vector<std::string>& cells, auto*) {
    cells[Sentence] = Trim(cells[Sentence]);
    cells[Index] = Old_Indexed(cells[Sentence]) ? Trim(cells[Index]) : std::string();
  };
  t.on_save = [](std::vector<std::string>& cells) {
    if (!Old_Indexed(cells[Sentence])) cells[Index].clear();
  };
  t.row_state = Old_Index_State;
  t.on_pick = NMEA_0183_Old_Pick;
  t.after_row_command = [](plat::Grid_Model& grid, rules::Row_Command, int) {
    for (int r = 1; r < grid.RowCount(); ++r) Old_Index_State(grid, r);
  };
  t.checks = {{"NMEA 0183 older rule", Check_Old_Rule}};
  Editor_Def d = Listener_Editor("TFNMEA_0183_Set_Access", "FNMEA_0183_Set_Access", 3500, 750, std::move(t));
  d.after_tables = {{"NMEA 0183 duplicates", Check_Duplicates}};
  return d;
}

}  // namespace

void NMEA_0183_Pick(plat::Grid_Model& grid, int col, int row, const std::string& item) {
  using namespace nmea0183;
  if (col == Sentence) {
    const std::vector<std::string> fields = Field_Names(item);
    const std::string first = fields.empty() ? std::string() : fields.front();
    grid.Set_Cells(DataField, row, first);
    Index_State(grid, row);
    Set_Position(grid, row, item, first);
  } else if (col == DataField) {
    Set_Position(grid, row, grid.Cells(Sentence, row), item);
  }
}

void NMEA_0183_Old_Pick(plat::Grid_Model& grid, int col, int row, const std::string&) {
  if (col == nmea0183_old::Sentence) Old_Index_State(grid, row);
}

const rules::Editor_Def& NMEA_0183_Def() {
  static const Editor_Def d = Make_Sentence_Editor();
  return d;
}

const rules::Editor_Def& NMEA_0183_Old_Def() {
  static const Editor_Def d = Make_Old_Editor();
  return d;
}

}  // namespace iiot
