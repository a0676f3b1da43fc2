/*
 * Describes the two editors of the NMEA 0183 listener file; both work on its single section with
 * 100 rule rows. The sentence editor takes its list items from NMEA_0183_Map. Picking a sentence
 * or field there refills the DataField cell, the Index cell's read-only state and an automatic
 * Position. The older editor keys rules by sentence and trims and clears Index on load and save.
 * After every table check it runs a cross-row duplicate check. Both descriptors are built once on
 * first request and then shared.
 */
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

// Row count for the one table of each editor, passed to Table_Def::rows.
constexpr int Rule_Rows = 100;
constexpr const char* Root = "NMEA_0183";
constexpr const char* Section = "NMEA_Listener";
constexpr const char* Version = "1.000";

// Read through d.file each time it is needed, rather than copied into the descriptor.
std::string File() { return NMEA_0183_Set_Access_File; }

// Cell `col` is exactly `item` (the sentence lists hold their items exactly).
rules::Cell_Test Exactly(int col, const char* item) {
  // The cell test matches `item` only when its exact flag is set; this helper sets it for every
  // sentence test of Declare_Numbers.
  rules::Cell_Test t = rules::Item_In(col, {item});
  t.exact = true;
  return t;
}

// ---- The sentence editor ------------------------------------------------------

// Sentences whose rules take an Index: "GSV", "XDR", "$PJELA".
bool Indexed(const std::string& sentence) {
  // Sentence numbers 10, 34 and 35 are the places of GSV, XDR and $PJELA in NMEA0183_Sentences;
  // reordering that table would change this test.
  const int n = GetIndexSentence(sentence);
  return n == 10 || n == 34 || n == 35;
}

void Index_State(plat::Grid_Model& grid, int row) {
  // The Index cell stays editable only for those three sentences; every other sentence makes it
  // read-only on this row.
  grid.Set_Read_Only(nmea0183::Index, row, !Indexed(grid.Cells(nmea0183::Sentence, row)));
}

// What the numbers of a rule hold. The Index where its sentence takes one:
// the sentence of a GSV (1..9) for "Sentence Number", the satellite (1..36)
// for its four satellite fields, the transducer of an XDR (1..10), the value
// of a $PJELA (1..50). The Position: 0 to 1999.
void Declare_Numbers(Table_Def& t) {
  using namespace nmea0183;
  using rules::Holds;
  using rules::When;
  // Field indexes 1 and 3..6 are "Sentence Number", then PRN, Elevation, Azimuth and SNR. at()
  // throws if the GSV list is ever shortened. "Number of Sentences" and "Satellites in View" match
  // no When here, so no Index range is declared for them.
  const std::vector<std::string> gsv = Field_Names("GSV");
  t.columns[Index].domains = {
      When(Holds(Whole(1, 36).Required(), 3644),
           {Exactly(Sentence, "GSV"), rules::Item_In(DataField, {gsv.at(3), gsv.at(4), gsv.at(5), gsv.at(6)})}),
      When(Holds(Whole(1, 9).Required(), 3645), {Exactly(Sentence, "GSV"), rules::Item_In(DataField, {gsv.at(1)})}),
      When(Holds(Whole(1, 10).Required(), 3642), {Exactly(Sentence, "XDR")}),
      When(Holds(Whole(1, 50).Required(), 3643), {Exactly(Sentence, "$PJELA")})};
  // Every rule needs a Position from 0 to 1999, under message 3638.
  t.columns[Position].domains = {Holds(Whole(0, 1999).Required(), 3638)};
}

// The Position against its declaration; the accepted positions end at 1999,
// the message names 2000.
rules::Check_Def Position_Check() {
  // Reuses the declared Position test and changes only the text it reports.
  rules::Check_Def check = rules::Domain_Check(nmea0183::Position);
  // The original run is moved into the lambda, so the check refuses exactly what the domain
  // refuses. On a refusal it returns message 3638 for the row followed by "2000".
  check.run = [refused = std::move(check.run)](Check_Context& c) -> std::optional<std::string> {
    if (!refused(c)) return std::nullopt;
    return c.Row_Message(3638) + "2000";
  };
  return check;
}

// A table of the file's one section (both editors), keyed by `key`.
Table_Def Listener_Table(int key, int enable, int error_text, int delete_text) {
  // Both editors share the section name and row count; they differ only in key, enable column and
  // texts.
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
  // Editor_Head fills the window, instance, caption and width; the height, file, root and version
  // set here are the same for both editors.
  Editor_Def d = rules::Editor_Head(window, instance, caption, width);
  d.height = 337;
  d.file = File;
  d.root = Root;
  d.version = Version;
  d.tables = {std::move(t)};
  // A file without the NMEA_Listener section loads as an empty table and the user is warned.
  d.missing_section_warns = true;
  return d;
}

// The table is keyed by Serial_Channel, with rules switched on by Enable. Its column order must
// match nmea0183::Col, because the grid, the checks and the picks index cells by those numbers.
Editor_Def Make_Sentence_Editor() {
  using namespace nmea0183;
  Table_Def t = Listener_Table(Serial_Channel, Enable, 3633, 3639);
  t.grid_name = "ASG";
  Column_Def channel = rules::List_Col("Serial_Channel", 3616, 3625, 100, SerialChannel_SL());
  // A rule with no channel loads as "RS232"; older names are mapped through Older_Serial_Channels.
  channel.missing = "RS232";
  channel.older_items = Older_Serial_Channels();
  Column_Def sentence = rules::List_Col("Sentence", 3617, 3626, 80, Enabled_Sentences());
  Column_Def index = rules::Text_Col("Index", 3640, 3641, 50);
  // Index cells start read-only; Index_State unlocks them per row.
  index.cells_read_only = true;
  Column_Def field = rules::List_Col("DataField", 3618, 3627, 160, {});
  // The DataField items depend on the row's sentence, so each row offers only its own sentence's
  // fields; a sentence with no fields offers none.
  field.cell_items = [](const plat::Grid_Model& g, int row) { return Field_Names(g.Cells(Sentence, row)); };
  Column_Def operation = rules::List_Col("PortOperation", 3619, 3628, 80, PostOpe_SL());
  operation.missing = "None";
  // These four list columns are marked load_items_only.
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
  // row_state refreshes the Index lock for each row, and on_pick refills DataField and Position
  // when a pick is made.
  t.row_state = Index_State;
  t.on_pick = NMEA_0183_Pick;
  Declare_Numbers(t);
  // Checks run in this order: sentence not blank, Index range, field not blank, operation not
  // blank, then Position.
  t.checks = {rules::Not_Blank_Check(Sentence, 3635), rules::Domain_Check(Index), rules::Not_Blank_Check(DataField, 3636),
              rules::Not_Blank_Check(PortOperation, 3637), Position_Check()};
  Editor_Def d = Listener_Editor("TFNMEA_0183_Set_Access2", "FNMEA_0183_Set_Access2", 3600, 1200, std::move(t));
  // keep_copy_flags is set only on this editor.
  d.keep_copy_flags = true;
  return d;
}

// ---- The older editor -----------------------------------------------------------

// The sentences whose rules take an Index here (trimmed, in any letter case).
const std::vector<std::string>& Old_Indexed_Sentences() {
  // Unlike Indexed, GSV is not listed here, and both sentences share the same range of 1..10
  // below.
  static const std::vector<std::string> sentences = {"XDR", "$PJELA"};
  return sentences;
}

bool Old_Indexed(const std::string& sentence) {
  const std::vector<std::string>& indexed = Old_Indexed_Sentences();
  // Each item is matched through Spells_Item rather than by exact comparison.
  return std::any_of(indexed.begin(), indexed.end(), [&](const std::string& s) { return Spells_Item(sentence, s); });
}

void Old_Index_State(plat::Grid_Model& grid, int row) {
  // Same rule as Index_State, but on the older column numbers with the older sentence list.
  grid.Set_Read_Only(nmea0183_old::Index, row, !Old_Indexed(grid.Cells(nmea0183_old::Sentence, row)));
}

bool Known_Channel(const std::string& channel) {
  const std::vector<std::string>& items = SerialChannel_SL();
  // Accepts a channel that Spells_Item matches against any current item.
  return std::any_of(items.begin(), items.end(), [&](const std::string& item) { return Spells_Item(channel, item); });
}

rules::Check_Def Old_Sentence_Check() {
  using namespace nmea0183_old;
  return {"NMEA 0183 older sentence",
          [](Check_Context& c) -> std::optional<std::string> {
            // The trimmed, upper-cased sentence must be one of the 39 names, enabled or not;
            // anything else reports message 3524 on the row.
            if (GetIndexSentence(Upper_Case(Trim(c.Cell(Sentence)))) < 0) return c.Row_Message(3524);
            return std::nullopt;
          },
          -1, {Sentence}};
}

rules::Check_Def Old_Channel_Check() {
  using namespace nmea0183_old;
  return {"NMEA 0183 older channel",
          [](Check_Context& c) -> std::optional<std::string> {
            // A channel that matches no item of SerialChannel_SL reports message 3525.
            if (!Known_Channel(c.Cell(Serial_Channel))) return c.Row_Message(3525);
            return std::nullopt;
          },
          -1, {Serial_Channel}};
}

// No two enabled rules read the same sentence, index and channel.
std::optional<std::string> Check_Duplicates(const std::vector<rules::Rule_Rows>& tables, const rules::Limits&) {
  using namespace nmea0183_old;
  // The table definition is read back from the shared descriptor so that Rule_Enabled looks at the
  // right enable column.
  const Table_Def& table = NMEA_0183_Old_Def().tables[0];
  // Disabled rules never count as duplicates.
  std::vector<const rules::Rule_Row*> enabled;
  for (const rules::Rule_Row& r : tables.at(0))
    if (rules::Rule_Enabled(table, r)) enabled.push_back(&r);
  // Compares sentence, Index and channel after trimming and upper-casing, so "xdr " and "XDR"
  // collide. Non-indexed rules load and save with a blank Index, so two ZDA rules on one channel
  // clash.
  auto key = [](const rules::Rule_Row& r) {
    return std::vector<std::string>{Upper_Case(Trim(r.Cell(Sentence))), Upper_Case(Trim(r.Cell(Index))),
                                    Upper_Case(Trim(r.Cell(Serial_Channel)))};
  };
  // Compares every pair, with the lower row first, and reports only the first clash found. For
  // example, rows 2 and 5 give Txt(3523) + "2" + Txt(3526) + "5".
  for (size_t a = 0; a < enabled.size(); ++a)
    for (size_t b = a + 1; b < enabled.size(); ++b)
      if (key(*enabled[a]) == key(*enabled[b]))
        return Txt(3523) + std::to_string(enabled[a]->row) + Txt(3526) + std::to_string(enabled[b]->row);
  return std::nullopt;
}

Editor_Def Make_Old_Editor() {
  using namespace nmea0183_old;
  // Keyed by Sentence, unlike the newer editor, which is keyed by channel.
  Table_Def t = Listener_Table(Sentence, Enable, 3523, 3527);
  Column_Def index = rules::Text_Col("Index", 3528, 3529, 60);
  index.cells_read_only = true;
  t.columns = {rules::Row_Number_Col(3514),
               rules::Check_Col("Enable", 3515, 3519, 50, "Y"),
               rules::List_Col("Sentence", 3516, 3520, 90, Enabled_Sentences_Sorted()),
               index,
               rules::List_Col("Serial_Channel", 3517, 3521, 110, SerialChannel_SL()),
               rules::Text_Col("Mnemonic", 3518, 3522, 390)};
  // Lets a file's "RS485 1" load as "RS485 / RS422".
  t.columns[Serial_Channel].older_items = Older_Serial_Channels();
  // The transducer of an XDR, the value of a $PJELA.
  t.columns[Index].domains = {
      rules::When(rules::Holds(Whole(1, 10).Required(), 3530), {rules::Item_In(Sentence, Old_Indexed_Sentences())})};
  // Trims the sentence, then keeps a trimmed Index only for XDR or $PJELA, so no other rule loads
  // with an Index.
  t.on_load = [](const rules::Raw_Row&, std::vector<std::string>& cells, auto*) {
    cells[Sentence] = Trim(cells[Sentence]);
    cells[Index] = Old_Indexed(cells[Sentence]) ? Trim(cells[Index]) : std::string();
  };
  // Names the two columns that on_load rewrites.
  t.on_load_sets = {Sentence, Index};
  t.on_save = [](std::vector<std::string>& cells) {
    // Saving clears the Index of any rule not on XDR or $PJELA, matching what load does.
    if (!Old_Indexed(cells[Sentence])) cells[Index].clear();
  };
  t.row_state = Old_Index_State;
  t.on_pick = NMEA_0183_Old_Pick;
  // After any row command, every row from 1 to the last has its Index lock recomputed, because
  // rows may have moved.
  t.after_row_command = [](plat::Grid_Model& grid, rules::Row_Command, int) {
    for (int r = 1; r < grid.RowCount(); ++r) Old_Index_State(grid, r);
  };
  t.checks = {Old_Sentence_Check(), rules::Domain_Check(Index), Old_Channel_Check()};
  Editor_Def d = Listener_Editor("TFNMEA_0183_Set_Access", "FNMEA_0183_Set_Access", 3500, 750, std::move(t));
  // Runs after the per-table checks.
  d.after_tables = {{"NMEA 0183 duplicates", Check_Duplicates}};
  return d;
}

}  // namespace

void NMEA_0183_Pick(plat::Grid_Model& grid, int col, int row, const std::string& item) {
  using namespace nmea0183;
  // Picking a sentence resets DataField to its first field, or to "" when it has none. It then
  // relocks Index and recomputes Position from that field.
  if (col == Sentence) {
    const std::vector<std::string> fields = Field_Names(item);
    const std::string first = fields.empty() ? std::string() : fields.front();
    grid.Set_Cells(DataField, row, first);
    Index_State(grid, row);
    Set_Position(grid, row, item, first);
  } else if (col == DataField) {
    // Picking a field keeps the sentence and recomputes Position for the new field.
    Set_Position(grid, row, grid.Cells(Sentence, row), item);
  }
}

void NMEA_0183_Old_Pick(plat::Grid_Model& grid, int col, int row, const std::string&) {
  // Only the Index lock changes; the picked item itself is unused here.
  if (col == nmea0183_old::Sentence) Old_Index_State(grid, row);
}

const rules::Editor_Def& NMEA_0183_Def() {
  // Built on first call; later calls share the same descriptor.
  static const Editor_Def d = Make_Sentence_Editor();
  return d;
}

// Built once, like NMEA_0183_Def; Check_Duplicates reads its table.
const rules::Editor_Def& NMEA_0183_Old_Def() {
  static const Editor_Def d = Make_Old_Editor();
  return d;
}

int64_t Get_Last_Position(const plat::Grid_Model& grid, int row) {
  using namespace nmea0183;
  const rules::Table_Def& table = NMEA_0183_Def().tables.front();
  // Walks upward from the row above, stopping at row 1. It skips rules whose Enable box is
  // unchecked and rules whose sentence and field have no Dimension.
  for (int r = row - 1; r >= 1; --r) {
    if (!grid.Checked(Enable, r)) continue;
    const auto dim = Field_Dimension(grid.Cells(Sentence, r), grid.Cells(DataField, r));
    if (!dim) continue;
    // The first usable row gives its Position plus its field's Dimension; an unreadable Position
    // counts as 0. For example, a GGA "Latitude" at 10 (width 4) gives 14.
    return rules::Cell_Number(table, Position, rules::Row_Cells(table, grid, r)).value_or(0) + *dim;
  }
  // With no usable row above, positions start at 0.
  return 0;
}

void Set_Position(plat::Grid_Model& grid, int row, const std::string& sentence, const std::string& field) {
  int64_t position = Get_Last_Position(grid, row);
  const auto dim = Field_Dimension(sentence, field);
  // A new field of Dimension 1 or 3 starts one further on. For example, the last position 14
  // followed by a Chr field gives 15. A Num field, or a field not found, stays at 14.
  if (dim && (*dim == 1 || *dim == 3)) ++position;
  // Written as text, unchecked; Position_Check refuses it later if it passes 1999.
  grid.Set_Cells(nmea0183::Position, row, std::to_string(position));
}

}  // namespace iiot
