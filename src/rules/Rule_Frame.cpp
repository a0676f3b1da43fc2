/*
 * Reads rule files in XML into raw rows per table, turns them into grid cells or checked rule
 * rows, judges their values against column declarations and limits, and writes them back. A file
 * goes through Read_Rule_File or Read_Rule_Text into a Rule_File, which holds one Raw_Row list per
 * table. Take_Rule_File then builds Rule_Row cells with Load_Cells and records gaps and unshown
 * cells, and Take_As runs Check_Rules and keeps its reads in one shared block per table.
 * Build_Rule_Document and Save_Rule_File write the rules out. Rule_Editor binds one grid per table
 * to this path: Setup prepares the grids, Show loads a file into them, and Ok checks the grid's
 * rules and saves. A value trace installed with Set_Value_Trace keeps every declared read from
 * counting as settled, so each read is reported to it.
 */
#include "rules/Rule_Frame.h"

#include <sys/stat.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "common/Grid_Rows.h"
#include "common/UConverters.h"
#include "common/ULanguage.h"

namespace rules {

namespace {

// An empty path is false without calling stat. Any path stat succeeds on counts, including a
// directory.
bool File_Exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// Kinds not named here, such as Cell_Check and Row_Number, get the plain text editor. A Cell_Check
// box is added per cell by Clear_Grid.
plat::Col_Editor Editor_Of(Col_Kind kind) {
  switch (kind) {
    case Col_Kind::List: return plat::Col_Editor::Combo;
    case Col_Kind::Combo_Edit: return plat::Col_Editor::Combo_Edit;
    case Col_Kind::Check: return plat::Col_Editor::Data_Check_Box;
    default: return plat::Col_Editor::Text;
  }
}

// True when two columns of the table name the same attribute.
bool Names_Repeat(const Table_Def& table) {
  // Compares every pair of columns. Columns with an empty attribute never count as a repeat, so
  // two unnamed columns give false. Read_Row uses the result to decide whether to keep searching
  // after the first match.
  for (size_t a = 0; a < table.columns.size(); ++a)
    for (size_t b = a + 1; b < table.columns.size(); ++b)
      if (!table.columns[a].attribute.empty() && table.columns[a].attribute == table.columns[b].attribute) return true;
  return false;
}

// One pass over the element's attributes: each goes to the columns naming
// it. Files keep the columns' order, so the search for an attribute's column
// starts behind the column of the one before. (A checked file names each
// attribute once; the first one counts.)
Raw_Row Read_Row(const Table_Def& table, const pugi::xml_node& element, bool names_repeat) {
  Raw_Row raw;
  raw.table = &table;
  const size_t n = table.columns.size();
  raw.values.resize(n);
  size_t next = 0;
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    const char* name = a.name();
    bool named = false;
    for (size_t k = 0; k < n; ++k) {
      // Wraps the search past the last column. With n = 5, next = 3 and k = 3, c is 1.
      const size_t c = next + k < n ? next + k : next + k - n;
      const std::string& column = table.columns[c].attribute;
      if (column.empty() || std::strcmp(column.c_str(), name) != 0) continue;
      // A later attribute of the same name never overwrites an earlier one, so the first value
      // stays.
      if (!raw.values[c]) raw.values[c] = a.value();
      named = true;
      // The next attribute's search starts behind this column, and goes back to column 0 after the
      // last one.
      next = c + 1 < n ? c + 1 : 0;
      // Without repeated names the first matching column ends the search; with them the loop goes
      // on.
      if (!names_repeat) break;
    }
    // Attributes that no column names are kept by name and value, in file order.
    if (!named) raw.attributes.emplace_back(name, a.value());
  }
  return raw;
}

// The section element of a table: `section` names it under the root, a path
// "A/B" names B under A; "" is the root itself.
pugi::xml_node Section_Node(const pugi::xml_node& root, const std::string& section) {
  // Each step takes the child named by the next part; a missing child makes the node null and ends
  // the loop. For "A/B" it takes A, moves `from` to 2, then takes B and stops at npos. A null
  // result makes Read_Document record the section as not found.
  pugi::xml_node node = root;
  size_t from = 0;
  while (node && from <= section.size() && !section.empty()) {
    const size_t slash = section.find('/', from);
    const std::string name = section.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    node = node.child(name.c_str());
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return node;
}

// The same while a document is built: the elements on the path are taken
// when an earlier table made them, else appended.
pugi::xml_node Section_Parent(pugi::xml_node root, const std::string& section) {
  // Elements before the last slash are reused when present, but the last element is always
  // appended anew, because `next` is null there. Two tables with section "A/B" share one A, each
  // with its own B. An empty section returns the root.
  pugi::xml_node node = root;
  size_t from = 0;
  while (!section.empty()) {
    const size_t slash = section.find('/', from);
    const std::string name = section.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    pugi::xml_node next = slash == std::string::npos ? pugi::xml_node() : node.child(name.c_str());
    node = next ? next : node.append_child(name.c_str());
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return node;
}

// The status is Loaded even when sections are missing. section_found and tables get one entry per
// table in definition order, so they stay parallel to def.tables.
Rule_File Read_Document(const Editor_Def& def, const pugi::xml_document& doc) {
  Rule_File f;
  const pugi::xml_node root = plat::Xml_Root(doc);
  f.status = Rule_File::Status::Loaded;
  for (const Table_Def& table : def.tables) {
    pugi::xml_node section = Section_Node(root, table.section);
    f.section_found.push_back(static_cast<bool>(section));
    std::vector<Raw_Row> rows;
    const bool repeat = Names_Repeat(table);
    // Only element children become rows; text and comment nodes are skipped. A missing section
    // yields a null node, so this loop makes no rows.
    for (pugi::xml_node n = section.first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_element) rows.push_back(Read_Row(table, n, repeat));
    f.tables.push_back(std::move(rows));
  }
  return f;
}

// Carries the parser's reason into Rule_File::error, which Load_Words and Show turn into the read
// message.
Rule_File Unreadable(const std::string& reason) {
  Rule_File f;
  f.status = Rule_File::Status::Unreadable;
  f.error = reason;
  return f;
}

}  // namespace

// Items are chosen in this order: the column's per-cell function, then the grid's combo items when
// the column takes positions from a limit (Set_Position_Lists put them there), then the fixed
// items. A column out of range gives no items.
std::vector<std::string> Cell_Items(const Table_Def& table, const plat::Grid_Model& grid, int col, int row) {
  if (col < 0 || static_cast<size_t>(col) >= table.columns.size()) return {};
  const Column_Def& c = table.columns[static_cast<size_t>(col)];
  if (c.cell_items) return c.cell_items(grid, row);
  if (!c.positions_from.empty()) return grid.Combo_Items(col);
  return c.items;
}

bool Has_Cell_Checks(const Table_Def& table) {
  return std::any_of(table.columns.begin(), table.columns.end(),
                     [](const Column_Def& c) { return c.kind == Col_Kind::Cell_Check; });
}

// Row 0 is the header, so the hook sees each data row from 1.
void Apply_Row_States(const Table_Def& table, plat::Grid_Model& grid) {
  if (!table.row_state) return;
  for (int r = 1; r < grid.RowCount(); ++r) table.row_state(grid, r);
}

Rule_File Read_Rule_File(const Editor_Def& def, const std::string& path) {
  // A missing file or an empty path returns a default Rule_File without trying to parse anything.
  if (!File_Exists(path)) return {};
  // Read straight into the parser's own buffer: no copy of the text.
  pugi::xml_document doc;
  std::string reason;
  if (!plat::Xml_Load(doc, path, &reason)) return Unreadable(reason);
  return Read_Document(def, doc);
}

// The in-memory counterpart, with no existence check. Parse failures become an Unreadable file
// with the parser's reason.
Rule_File Read_Rule_Text(const Editor_Def& def, const std::string& text) {
  pugi::xml_document doc;
  std::string reason;
  if (!plat::Xml_Load_String(doc, text, &reason)) return Unreadable(reason);
  return Read_Document(def, doc);
}

// Adds one row for the header, so table.rows data rows follow row 0. Only List and Combo_Edit
// columns get fixed combo items; position lists are set later by Set_Position_Lists. Row_Number
// columns are made read-only.
void Setup_Grid(const Table_Def& table, plat::Grid_Model& grid) {
  grid.Begin_Update();
  grid.Set_ColCount(static_cast<int>(table.columns.size()));
  grid.Set_RowCount(table.rows + 1);
  for (size_t i = 0; i < table.columns.size(); ++i) {
    const Column_Def& col = table.columns[i];
    const int c = static_cast<int>(i);
    grid.Set_Column_Editor(c, Editor_Of(col.kind));
    if (col.kind == Col_Kind::List || col.kind == Col_Kind::Combo_Edit) grid.Set_Combo_Items(c, col.items);
    grid.Set_Column_Hidden(c, col.hidden);
    grid.Set_Column_Read_Only(c, col.kind == Col_Kind::Row_Number);
    grid.Set_Column_Width(c, col.width);
  }
  grid.End_Update();
}

// Headers go into row 0. A hint is shown only when the column has one and the table enables header
// hints; otherwise an empty hint is set. Set_Lang reruns this after a language change.
void Apply_Grid_Texts(const Table_Def& table, plat::Grid_Model& grid) {
  for (size_t i = 0; i < table.columns.size(); ++i) {
    const Column_Def& col = table.columns[i];
    grid.Set_Cells(static_cast<int>(i), 0, Txt(col.header));
    grid.Set_Column_Hint(static_cast<int>(i),
                         col.hint && table.header_hints ? Txt(col.hint) : std::string());
  }
}

// Each data row gets its row number in column 0 and empty cells, except that the enable column
// gets "Y". When the enable column is a Cell_Check column, its text stays empty and the box is
// ticked instead. `box` guards against grid columns past the table's columns.
void Clear_Grid(const Table_Def& table, plat::Grid_Model& grid) {
  grid.Begin_Update();
  const int cols = std::min(grid.ColCount(), static_cast<int>(table.columns.size()));
  const auto box = [&](int c) { return c < cols && table.columns[static_cast<size_t>(c)].kind == Col_Kind::Cell_Check; };
  for (int r = 1; r < grid.RowCount(); ++r) {
    grid.Set_Cells(0, r, std::to_string(r));
    for (int c = 1; c < grid.ColCount(); ++c) grid.Set_Cells(c, r, c == table.enable_column && !box(c) ? "Y" : "");
    for (int c = 1; c < cols; ++c) {
      const Column_Def& col = table.columns[static_cast<size_t>(c)];
      // Every Cell_Check cell gets a box, ticked only in the enable column.
      if (col.kind == Col_Kind::Cell_Check) grid.Add_Check(c, r, c == table.enable_column);
      if (col.cells_read_only) grid.Set_Read_Only(c, r, true);
    }
  }
  grid.End_Update();
}

// Starts at column 1, so 0 can mean that nothing is missing. A value index past raw.values counts
// as missing. If required column 3 lacks its attribute, the result is 3, and Fill_Grid then writes
// only columns 1 and 2.
int Missing_Required(const Table_Def& table, const Raw_Row& raw) {
  for (size_t c = 1; c < table.columns.size(); ++c) {
    const Column_Def& col = table.columns[c];
    if (col.required && !col.attribute.empty() && (c >= raw.values.size() || !raw.values[c]))
      return static_cast<int>(c);
  }
  return 0;
}

namespace {

bool Blank_Text(std::string_view text) { return Trimmed(text).empty(); }

// With a null list the note is dropped.
void Add_Unshown(std::vector<Unshown_Cell>* unshown, int col, const std::string& stored, const char* shown,
                 Value_Domain holds) {
  if (unshown) unshown->push_back({col, stored, shown, std::move(holds)});
}

// `cell` := the text as given: moved out of a file read for this load alone.
// True: the cell holds the file's text.
bool Give(std::string& cell, const std::string& text, bool movable) {
  if (movable)
    cell = std::move(const_cast<std::string&>(text));
  else
    cell = text;
  // Both paths return true, so callers can return Give(...) to mean that the cell holds the file's
  // text.
  return true;
}

// `cell` (empty) := the value of a box or a list of fixed items that `text`
// (given) spells; a text that is no spelling gets the value the window
// shows; a text of any other column as given. True when the cell holds
// the text as given, for good (Give).
bool Take_Spelling(const Column_Def& col, int c, const std::string& text, std::string& cell,
                   std::vector<Unshown_Cell>* unshown, bool movable) {
  switch (col.kind) {
    case Col_Kind::Check:
    case Col_Kind::Cell_Check: {
      // Only an exact "Y" or "N" is the file's text as given; every other case returns false.
      if (text.size() == 1 && (text[0] == 'Y' || text[0] == 'N')) {
        cell = text[0] == 'Y' ? "Y" : "N";
        return true;  // the file's text
      } else if (Blank_Text(text)) {
        // A box never touched is blank; a cell's own box has no such state
        // and shows its default.
        if (col.kind == Col_Kind::Cell_Check) cell = col.missing;
      } else if (Spells_Item(text, "Y") || Spells_Item(text, "N")) {
        cell = Spells_Item(text, "Y") ? "Y" : "N";
      } else {
        // Any other text shows as unticked and is noted, so the load reports it.
        cell = "N";
        Add_Unshown(unshown, c, text, "not ticked", *Stored_Domain(col));
      }
      return false;
    }
    case Col_Kind::List: {
      // A list whose items depend on the row is taken again once the row is
      // loaded (Take_Row_Items): its text stays in the file.
      if (col.cell_items || !col.positions_from.empty()) {
        // Copied rather than moved, and reported as not given, because Take_Row_Items may replace
        // it later.
        Give(cell, text, false);
        return false;
      }
      // A list without fixed items takes any text.
      if (col.items.empty()) return Give(cell, text, movable);
      for (const std::string& item : col.items)
        if (item == text) return Give(cell, text, movable);
      // A blank text leaves the cell empty.
      if (Blank_Text(text)) return false;  // no item
      // A spelling of an item becomes the item itself.
      if (const std::string* item = Spelled_Item(col.items, text)) {
        cell = *item;
        return false;
      }
      // Older spellings map to their current item.
      for (const auto& [older, item] : col.older_items)
        if (Spells_Item(text, older)) {
          cell = item;
          return false;
        }
      // Items-only lists drop an unknown text, leaving the cell empty, and note it.
      if (col.load_items_only) {
        Add_Unshown(unshown, c, text, "no item", *Stored_Domain(col));
        return false;
      }
      return Give(cell, text, movable);  // shown as it stands; the column's declaration judges it
    }
    default:
      return Give(cell, text, movable);
  }
}

}  // namespace

namespace {

// What Load_Cells tells of a row's cells (columns up to 63, by bit).
struct Cells_Given {
  // Columns 64 and above are never tracked in these masks.
  uint64_t as_given = 0;  // the cell holds the file's text as given (moved or copied)
  uint64_t missing = 0;   // the file lacks the attribute
};

// The cells of a loaded row (Loaded_Cells); `movable`: the file was read
// for this load alone, and its texts move into the cells. What the cells
// hold of the file goes to `given`; the columns the table's load hook may
// set keep their texts in the file and are not set as given.
std::vector<std::string> Load_Cells(const Table_Def& table, const Raw_Row& raw, std::vector<Unshown_Cell>* unshown,
                                    bool movable, Cells_Given* given = nullptr) {
  const size_t n = table.columns.size();
  std::vector<std::string> cells(n);  // column 0, the row number, stays empty
  // Marks the columns the load hook may set. Their cells are not tracked, so Note_File_Texts later
  // compares them with the file.
  uint64_t hook_sets = 0;
  if (table.on_load)
    for (const int c : table.on_load_sets)
      if (c >= 0 && c < 64) hook_sets |= uint64_t{1} << c;
  // Moving needs `given`, so Loaded_Cells, which passes none, always copies.
  movable = movable && given;
  for (size_t c = 1; c < n; ++c) {
    const Column_Def& col = table.columns[c];
    // These cells stay empty here; Saved_Cells writes the fixed text.
    if (!col.written_as.empty()) continue;  // read and ignored
    const std::optional<std::string>* v = c < raw.values.size() ? &raw.values[c] : nullptr;
    std::string& cell = cells[c];
    // A cell is tracked only with a `given` record, below column 64, and when the hook does not
    // set it.
    const bool tracked = given && c < 64 && (hook_sets >> c & 1) == 0;
    const bool may_move = movable && tracked;
    const auto note = [&](bool as_given) {
      if (as_given && tracked) given->as_given |= uint64_t{1} << c;
    };
    if (col.kept_if_given) {
      // Kept where given: a box or a list of fixed items as the value its
      // text spells, like any other; a text as given.
      if (!v || !*v) continue;
      std::string value;
      // The spelled value is wrapped by Kept_Cell and never marked as given. Note_File_Texts
      // compares it through its mark.
      Take_Spelling(col, static_cast<int>(c), **v, value, unshown, false);
      cell = Kept_Cell(value);
    } else if (!v || !*v || (col.empty_is_missing && (*v)->empty())) {
      cell = col.missing;
      // Only a truly absent attribute sets the missing bit. An empty text turned into the default
      // is still compared by Note_File_Texts.
      if (given && c < 64 && (!v || !*v)) given->missing |= uint64_t{1} << c;
    } else if (col.kind == Col_Kind::Text || col.kind == Col_Kind::Combo_Edit) {
      note(Give(cell, **v, may_move));
    } else {
      note(Take_Spelling(col, static_cast<int>(c), **v, cell, unshown, may_move));
    }
  }
  if (table.on_load) {
#ifndef NDEBUG
    const std::vector<std::string> before = cells;
#endif
    // The hook runs after every column is filled, so it sees the whole row.
    table.on_load(raw, cells, unshown);
#ifndef NDEBUG
    // A cell given the file's text keeps it: the hook sets only the columns it declares.
    if (given)
      for (size_t c = 1; c < n && c < 64; ++c)
        assert(((given->as_given >> c & 1) == 0 || cells[c] == before[c]) && "a load hook set a column its on_load_sets does not name");
#endif
  }
  return cells;
}

// Keeps in `rule` the file's text of each of its cells that holds another
// value than the text of `raw` (Rule_Row::missing_in_file, file_texts),
// from what Load_Cells told of them.
void Note_File_Texts(const Table_Def& table, const Raw_Row& raw, const Cells_Given& given, Rule_Row& rule) {
  static const std::optional<std::string> none;
  // Missing attributes are recorded as bits, so File_Text gives no text for them.
  rule.missing_in_file = given.missing;
  const uint64_t known = given.as_given | given.missing;
  const size_t n = std::min(table.columns.size(), rule.cells.size());
  for (size_t c = 1; c < n; ++c) {
    // Cells known as given or missing need no comparison.
    if (c < 64 && (known >> c & 1) != 0) continue;
    const Column_Def& col = table.columns[c];
    // Columns with no attribute have no file text to keep.
    if (col.attribute.empty()) continue;
    const std::optional<std::string>& text = c < raw.values.size() ? raw.values[c] : none;
    const std::string& cell = rule.cells[c];
    // A kept cell holds the text behind its mark (Kept_Cell), none where the file lacks it.
    const bool same = col.kept_if_given
                          ? (text ? cell.size() == text->size() + 1 && cell[0] == '\x01' && cell.compare(1, text->size(), *text) == 0
                                  : cell.empty() || cell[0] != '\x01')
                          : text && *text == cell;
    // Keeps the column and the file's text, or no text, for File_Text and the messages.
    if (!same) rule.file_texts.emplace_back(static_cast<int>(c), text);
  }
}

}  // namespace

std::vector<std::string> Loaded_Cells(const Table_Def& table, const Raw_Row& raw, std::vector<Unshown_Cell>* unshown) {
  // No gap tracking here, and texts are always copied.
  return Load_Cells(table, raw, unshown, false);
}

void Take_Row_Items(const Table_Def& table, plat::Grid_Model& grid, int row, std::vector<std::string>& cells,
                    std::vector<Unshown_Cell>* unshown) {
  // Left to right: a cell's items may depend on the cells before it.
  size_t shown = 1;  // the lists before it are shown as taken up to here
  // Only items-only List columns with a non-empty cell and row-dependent items are taken here.
  for (size_t c = 1; c < table.columns.size() && c < cells.size(); ++c) {
    const Column_Def& col = table.columns[c];
    if (col.kind != Col_Kind::List || !col.load_items_only || cells[c].empty()) continue;
    if (!col.cell_items && col.positions_from.empty()) continue;  // taken at load (Loaded_Cells)
    // Writes each earlier List cell into the grid once, since the items of later cells are read
    // from the grid.
    for (; shown < c; ++shown)
      if (table.columns[shown].kind == Col_Kind::List) grid.Set_Cells(static_cast<int>(shown), row, cells[shown]);
    const std::vector<std::string> offered = Cell_Items(table, grid, static_cast<int>(c), row);
    if (const std::string* item = Spelled_Item(offered, cells[c])) {
      cells[c] = *item;
      continue;
    }
    // A cell offered no item at all follows another of the row shown as
    // none; that one is said.
    if (!offered.empty() || (unshown && unshown->empty()))
      Add_Unshown(unshown, static_cast<int>(c), cells[c], "no item", Items(offered));
    cells[c].clear();
  }
}

namespace {

// The lists of `table` whose items-only load depends on the row.
bool Takes_Only_Cell_Items(const Table_Def& table) {
  return std::any_of(table.columns.begin(), table.columns.end(), [](const Column_Def& c) {
    return c.kind == Col_Kind::List && c.load_items_only && (c.cell_items || !c.positions_from.empty());
  });
}

}  // namespace

// Rows past the grid's data rows are dropped here; Take_File reports them as Too_Many.
std::optional<Load_Stop> Fill_Grid(const Table_Def& table, const std::vector<Raw_Row>& rows,
                                   plat::Grid_Model& grid) {
  std::optional<Load_Stop> stop;
  grid.Begin_Update();
  // The max with 0 keeps a grid without rows from giving a negative count.
  const size_t n = std::min(rows.size(), static_cast<size_t>(std::max(0, grid.RowCount() - 1)));
  const bool cell_items = Takes_Only_Cell_Items(table);
  for (size_t i = 0; i < n && !stop; ++i) {
    const Raw_Row& raw = rows[i];
    // The columns read, left to right: all of them, or those before a
    // required attribute that is missing (the row keeps what was read).
    size_t read = table.columns.size();
    // The first row lacking a required attribute ends the load. Stop rows are 1-based.
    if (const int missing = Missing_Required(table, raw); missing > 0) {
      stop = Load_Stop{static_cast<int>(i) + 1, table.columns[static_cast<size_t>(missing)].attribute};
      read = static_cast<size_t>(missing);
    }
    // Cell_Check cells are set through their box as "Y" or not; all other cells get text.
    std::vector<std::string> cells = Loaded_Cells(table, raw);
    const int r = static_cast<int>(i) + 1;
    for (size_t c = 1; c < read; ++c) {
      if (table.columns[c].kind == Col_Kind::Cell_Check)
        grid.Set_Checked(static_cast<int>(c), r, cells[c] == "Y");
      else
        grid.Set_Cells(static_cast<int>(c), r, cells[c]);
    }
    // Tables without row-dependent items-only lists are done after the first write.
    if (!cell_items) continue;
    // Trims the cells to the columns read, so Take_Row_Items and the rewrite touch no column past
    // a missing attribute.
    cells.resize(read);
    Take_Row_Items(table, grid, r, cells, nullptr);
    for (size_t c = 1; c < read; ++c)
      if (table.columns[c].load_items_only) grid.Set_Cells(static_cast<int>(c), r, cells[c]);
  }
  grid.End_Update();
  return stop;
}

void Index_Row_Build(const Table_Def& table, plat::Grid_Model& grid) {
  // Numbers only the enabled rows, one after another. If rows 1 and 3 are enabled and row 2 is
  // not, column 0 shows "1", "" and "2". An enable column of 0 or less leaves every row
  // unnumbered.
  if (!table.number_enabled) return;
  grid.Begin_Update();
  int n = 1;
  for (int r = 1; r < grid.RowCount(); ++r) {
    const bool on = table.enable_column > 0 && Flag_Yes(grid.Cells(table.enable_column, r));
    grid.Set_Cells(0, r, on ? std::to_string(n++) : std::string());
  }
  grid.End_Update();
}

void Set_Position_Lists(const Table_Def& table, const Limits& limits, plat::Grid_Model& grid) {
  for (size_t c = 0; c < table.columns.size(); ++c) {
    const std::string& limit = table.columns[c].positions_from;
    if (limit.empty()) continue;
    const auto it = limits.find(limit);
    // A limit missing from the map counts as 0 positions.
    grid.Set_Combo_Items(static_cast<int>(c),
                         Position_Items(it == limits.end() ? 0 : it->second, table.columns[c].positions_none));
  }
}

bool Is_Rule_Key(const Table_Def& table, const std::string& key) {
  // With blank_key_is_rule, any non-empty key counts, spaces included. Otherwise the key must hold
  // more than blanks. " " is a rule only in the first case.
  return table.blank_key_is_rule ? !key.empty() : !Blank_Text(key);
}

bool Is_Rule(const Table_Def& table, const plat::Grid_Model& grid, int row) {
  return Is_Rule_Key(table, grid.Cells(table.key_column, row));
}

// Cell_Check columns are read from their box as "Y" or "N", not from the cell text. Column 0 is
// included.
std::vector<std::string> Row_Cells(const Table_Def& table, const plat::Grid_Model& grid, int row) {
  std::vector<std::string> cells;
  cells.reserve(table.columns.size());
  for (size_t c = 0; c < table.columns.size(); ++c) {
    const int col = static_cast<int>(c);
    if (table.columns[c].kind == Col_Kind::Cell_Check)
      cells.push_back(grid.Checked(col, row) ? "Y" : "N");
    else
      cells.push_back(grid.Cells(col, row));
  }
  return cells;
}

// Rule_Row::row keeps the grid row, so rows without a rule leave gaps in the numbering. No reads
// are attached.
Rule_Rows Rules_Of(const Table_Def& table, const plat::Grid_Model& grid) {
  Rule_Rows rules;
  for (int r = 1; r < grid.RowCount(); ++r) {
    if (!Is_Rule(table, grid, r)) continue;  // no rule here; the rules below it count
    Rule_Row row;
    row.row = r;
    row.cells = Row_Cells(table, grid, r);
    rules.push_back(std::move(row));
  }
  return rules;
}

// Clears first, so rows not given return to their cleared defaults. Column 0 keeps the numbers
// Clear_Grid wrote; from column 1 every given text is written as cell text.
void Fill_Cells(const Table_Def& table, const std::vector<std::vector<std::string>>& rows,
                plat::Grid_Model& grid) {
  Clear_Grid(table, grid);
  grid.Begin_Update();
  const size_t n = std::min(rows.size(), static_cast<size_t>(std::max(0, grid.RowCount() - 1)));
  for (size_t i = 0; i < n; ++i)
    for (size_t c = 1; c < rows[i].size() && c < static_cast<size_t>(grid.ColCount()); ++c)
      grid.Set_Cells(static_cast<int>(c), static_cast<int>(i) + 1, rows[i][c]);
  grid.End_Update();
}

namespace {
std::function<void(const Value_Trace&)>& Trace() {
  // Kept in a function-local static. `traced` mirrors whether it is set, so Settled tests a plain
  // bool.
  static std::function<void(const Value_Trace&)> trace;
  return trace;
}
// A trace is installed: every read asks this first.
bool traced = false;
}  // namespace

// Returns the trace it replaces so a caller can reinstall it; passing an empty function removes
// the trace.
std::function<void(const Value_Trace&)> Set_Value_Trace(std::function<void(const Value_Trace&)> trace) {
  std::function<void(const Value_Trace&)> before = std::move(Trace());
  Trace() = std::move(trace);
  traced = static_cast<bool>(Trace());
  return before;
}

// Kept columns are unwrapped through Kept_Value, and a kept cell with no value gives "". A column
// out of range is read plainly through Cell.
std::string Held_Value(const Table_Def& table, const Rule_Row& rule, int col) {
  const bool kept = col >= 0 && static_cast<size_t>(col) < table.columns.size() &&
                    table.columns[static_cast<size_t>(col)].kept_if_given;
  return kept ? Kept_Value(rule.Cell(col)).value_or(std::string()) : rule.Cell(col);
}

std::optional<std::string> File_Text(const Table_Def& table, const Rule_Row& rule, int col) {
  // Precedence: an attribute missing from the file gives no text, then a text recorded by
  // Note_File_Texts, else the held value, which matched the file.
  if (col >= 0 && col < 64 && (rule.missing_in_file >> col & 1) != 0) return std::nullopt;
  for (const auto& [c, text] : rule.file_texts)
    if (c == col) return text;
  return Held_Value(table, rule, col);
}

namespace {
const std::string& Attribute_Of(const Table_Def& table, int col) {
  // A static empty name, so the returned reference stays valid for a column out of range.
  static const std::string none;
  return col >= 0 && static_cast<size_t>(col) < table.columns.size() ? table.columns[static_cast<size_t>(col)].attribute
                                                                     : none;
}
}  // namespace

std::string Rule_Value_Message(const Value_Place& place, const Table_Def& table, const Rule_Row& rule, int col,
                               const std::string& holds) {
  return Held_Value_Message(place, Attribute_Of(table, col), File_Text(table, rule, col), Held_Value(table, rule, col),
                            holds, Held_By::Reader);
}

std::string Rule_Value_Words(const Table_Def& table, const Rule_Row& rule, int col) {
  return Held_Quoted_Value(Attribute_Of(table, col), File_Text(table, rule, col), Held_Value(table, rule, col));
}

// Domain_At picks the declaration that applies given the row's cells; with none, the declaration
// stays null. A declaration with a limited maximum and no limits gets no read at all.
Declared_Value Take_Declared(const Table_Def& table, int col, const std::vector<std::string>& cells,
                             const Limits* limits) {
  Declared_Value v;
  const Column_Domain* d = Domain_At(table, col, cells);
  if (!d) return v;
  v.declaration = d;
  if (!d->max_limit.empty() && !limits) {
    v.without_limits = true;
    return v;
  }
  // The maximum comes from the limits when they are given, else from the declaration.
  v.read = Read_Domain(d->domain, cells[static_cast<size_t>(col)], limits ? Resolved_Max(*d, *limits) : d->domain.max);
  return v;
}

bool Settled(const Declared_Value& taken) {
  // While a trace is installed nothing counts as settled, so every read goes on to
  // Settle_Declared's report.
  return taken.declaration && !taken.without_limits && taken.read.ok() && !traced;
}

bool Settled(const Column_Domain* declaration, const Domain_Read& read) {
  return declaration && read.ok() && !traced;
}

void Settle_Declared(const Table_Def& table, int col, const std::vector<std::string>& cells, const Limits* limits,
                     const Declared_Value& taken, const std::function<Value_Place()>& place, const Rule_Row* rule) {
  const auto& trace = Trace();
  // Settled reads return before `place` is called, so the place is built only for a refusal or a
  // trace.
  if (Settled(taken)) return;
  const bool known = col >= 0 && static_cast<size_t>(col) < table.columns.size();
  const std::string attribute = known ? table.columns[static_cast<size_t>(col)].attribute : std::to_string(col);
  const Value_Place at = place();
  const Column_Domain* d = taken.declaration;
  // No declaration, or a read without the needed limits, is a read error.
  if (!d || taken.without_limits)
    throw Value_Range_Error("The project file \"" + at.file + "\" cannot be read: in " + at.entry + " the attribute " +
                            attribute +
                            (d ? " is read without the limits of its editor." : " is read where no declaration of it applies."));
  if (!taken.read.ok()) {
    static const Limits no_limits;
    const Value_Domain holds = Resolved(*d, limits ? *limits : no_limits);
    // With a rule, the message quotes the file's text through File_Text; without one it quotes the
    // cell.
    throw Value_Range_Error(rule ? Rule_Value_Message(at, table, *rule, col, Domain_Description(holds))
                                : Value_Domain_Message(at, attribute, cells[static_cast<size_t>(col)], holds));
  }
  // Only reads that are ok reach here, and only while a trace is installed.
  trace({at.file, at.entry, attribute, taken.read});
}

Domain_Read Read_Declared(const Table_Def& table, int col, const std::vector<std::string>& cells,
                          const Limits* limits, const Value_Place& place) {
  const Declared_Value v = Take_Declared(table, col, cells, limits);
  Settle_Declared(table, col, cells, limits, v, [&] { return place; });
  return v.read;
}

const Column_Read* Kept_Read(const Rule_Row& rule, int col, const Limits* limits) {
  // Reuses a read that Check_Rules stored for this rule.
  if (!rule.reads || col < 0 || static_cast<size_t>(col) >= rule.reads->size()) return nullptr;
  const Column_Read& kept = (*rule.reads)[static_cast<size_t>(col)];
  // Reads that were forgotten after saving changed a cell are not reused, nor are reads needing
  // limits when none are given.
  if (!kept.done || (!limits && kept.declaration && !kept.declaration->max_limit.empty())) return nullptr;
  return &kept;
}

Domain_Read Read_Taken(const Table_Def& table, int col, const Rule_Row& rule, const Limits* limits,
                       const Value_Place& place) {
  if (const Column_Read* kept = Kept_Read(rule, col, limits); kept && Settled(kept->declaration, kept->read))
    return kept->read;
  const Declared_Value v = Take_Declared(table, col, rule.cells, limits);
  Settle_Declared(table, col, rule.cells, limits, v, [&] { return place; }, &rule);
  return v.read;
}

std::vector<std::string> Saved_Cells(const Table_Def& table, const Rule_Row& rule) {
  // Padded to one cell per column.
  std::vector<std::string> cells = rule.cells;
  cells.resize(table.columns.size());
  // The save hook runs first, and fixed texts are written after it, so a fixed text wins over the
  // hook.
  if (table.on_save) table.on_save(cells);
  for (size_t c = 0; c < table.columns.size(); ++c)
    if (!table.columns[c].written_as.empty()) cells[c] = table.columns[c].written_as;
  return cells;
}

int Table_Rows(const Table_Def& table, const Limits& limits) {
  if (table.rows_from.empty()) return table.rows;
  const auto it = limits.find(table.rows_from);
  // A limit missing from the map and a negative limit both give 0 rows.
  return static_cast<int>(std::max<int64_t>(it == limits.end() ? 0 : it->second, 0));
}

namespace {

// The items-only lists of a loaded row whose items depend on the row, as
// its grid row holds them once filled (Fill_Grid).
void Only_Cell_Items(const Table_Def& table, const Limits& limits, std::vector<std::string>& cells,
                     std::vector<Unshown_Cell>* unshown) {
  // A scratch grid with a header and row 1, given position lists, lets Take_Row_Items offer the
  // items Fill_Grid would.
  plat::TGridRows grid;
  grid.Set_ColCount(static_cast<int>(table.columns.size()));
  grid.Set_RowCount(2);
  Set_Position_Lists(table, limits, grid);
  // Needs one cell per column, which Load_Cells gives.
  for (size_t c = 1; c < table.columns.size(); ++c) grid.Set_Cells(static_cast<int>(c), 1, cells[c]);
  Take_Row_Items(table, grid, 1, cells, unshown);
}

}  // namespace

namespace {

// Take_Rule_File; `movable`: the file was read for this alone, and its texts
// move into the rules.
Taken_File Take_File(const Editor_Def& def, const Rule_File& file, const Limits& limits, bool movable) {
  Taken_File taken;
  // One rule list per table, even when the file was not loaded.
  taken.tables.resize(def.tables.size());
  if (file.status != Rule_File::Status::Loaded) return taken;
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const Table_Def& table = def.tables[t];
    if (t >= file.section_found.size() || !file.section_found[t]) {
      taken.gaps.push_back({Load_Gap::Kind::No_Section, static_cast<int>(t)});
      // A missing section stops all later tables too, matching Show, which stops filling at it.
      break;
    }
    const std::vector<Raw_Row>& rows = file.tables[t];
    const int shown = Table_Rows(table, limits);
    // Rows past the table's rows are not read.
    const size_t n = std::min(rows.size(), static_cast<size_t>(shown));
    const bool cell_items = Takes_Only_Cell_Items(table);
    std::vector<Unshown_Cell> unshown;
    bool stopped = false;
    taken.tables[t].reserve(n);
    for (size_t i = 0; i < n && !stopped; ++i) {
      // The rules before a row lacking a required attribute are kept; this table and later ones
      // stop.
      if (const int missing = Missing_Required(table, rows[i]); missing > 0) {
        Load_Gap gap{Load_Gap::Kind::No_Attribute, static_cast<int>(t), static_cast<int>(i) + 1};
        gap.attribute = table.columns[static_cast<size_t>(missing)].attribute;
        taken.gaps.push_back(gap);
        stopped = true;
        break;
      }
      Rule_Row rule;
      rule.row = static_cast<int>(i) + 1;
      unshown.clear();
      Cells_Given given;
      rule.cells = Load_Cells(table, rows[i], &unshown, movable, &given);
      // Runs after Load_Cells, so the items-only lists are judged on the loaded cells.
      if (cell_items) Only_Cell_Items(table, limits, rule.cells, &unshown);
      // No rule; the rules below it count. (A key given as a text the window
      // shows as none is said.)
      const bool key_unshown = std::any_of(unshown.begin(), unshown.end(),
                                           [&](const Unshown_Cell& u) { return u.col == table.key_column; });
      // A row whose key was noted as unshown is kept, so that note is reported. Any other non-rule
      // row is dropped with its notes.
      if (!key_unshown && !Is_Rule_Key(table, rule.Cell(table.key_column))) continue;
      // Notes are moved out with their table and rule row.
      for (Unshown_Cell& u : unshown) taken.unshown.push_back({static_cast<int>(t), rule.row, std::move(u)});
      Note_File_Texts(table, rows[i], given, rule);
      // Column 0 gets the 1-based file row as its number.
      rule.cells[0] = std::to_string(rule.row);
      taken.tables[t].push_back(std::move(rule));
    }
    if (stopped) break;
    // Rows beyond the table's rows are reported after the shown ones are read.
    if (rows.size() > static_cast<size_t>(shown)) {
      Load_Gap gap{Load_Gap::Kind::Too_Many, static_cast<int>(t)};
      gap.file_rows = rows.size();
      gap.rows = shown;
      taken.gaps.push_back(gap);
    }
  }
  return taken;
}

}  // namespace

Taken_File Take_Rule_File(const Editor_Def& def, const Rule_File& file, const Limits& limits) {
  // Copies the texts, since the file stays with the caller.
  return Take_File(def, file, limits, false);
}

namespace {

// A table over its editor's rows: "N rules in S for R rows".
std::string Too_Many_Words(const Editor_Def& def, const Load_Gap& gap) {
  // With 12 file rows, section "A" and 10 rows, this gives "12 rules in A for 10 rows"; an empty
  // section gives "12 rules for 10 rows".
  const std::string& section = def.tables.at(static_cast<size_t>(gap.table)).section;
  return std::to_string(gap.file_rows) + " rules" + (section.empty() ? "" : " in " + section) + " for " +
         std::to_string(gap.rows) + " rows";
}

}  // namespace

// Each phrase follows "The project file "<path>"", as Stop_Words puts it. at throws for a table
// index out of range.
std::string Gap_Words(const Editor_Def& def, const Load_Gap& gap) {
  const std::string& section = def.tables.at(static_cast<size_t>(gap.table)).section;
  switch (gap.kind) {
    case Load_Gap::Kind::No_Section: return "has no section " + section;
    case Load_Gap::Kind::No_Attribute:
      return "cannot be loaded: row " + std::to_string(gap.row) + (section.empty() ? "" : " of " + section) +
             " has no attribute " + gap.attribute;
    case Load_Gap::Kind::Too_Many:
      return "holds " + Too_Many_Words(def, gap);
  }
  return {};
}

namespace {

// A load that stops at a gap, in words: "The project file "<path>" has no section X."
std::string Stop_Words(const Editor_Def& def, const Load_Gap& gap, const std::string& path) {
  return "The project file \"" + path + "\" " + Gap_Words(def, gap) + ".";
}

// The tables with more rules than rows, in words ("" when none has).
std::string Over_Words(const Editor_Def& def, const Taken_File& taken, const std::string& path) {
  std::string over;
  for (const Load_Gap& gap : taken.gaps)
    if (gap.kind == Load_Gap::Kind::Too_Many) over += (over.empty() ? "" : ", ") + Too_Many_Words(def, gap);
  if (over.empty()) return over;
  return "The project file \"" + path + "\" holds more rules than the table has rows (" + over + ").";
}

}  // namespace

// Gives one message, in this order: none without a file, the read message, the first gap that
// stops the load, all tables over their rows, then the first unshown cell.
std::string Load_Words(const Editor_Def& def, const Rule_File& file, const Taken_File& taken,
                       const std::string& path) {
  if (file.status == Rule_File::Status::No_File) return {};
  if (file.status == Rule_File::Status::Unreadable) return plat::Cannot_Read_Message(path, file.error);
  for (const Load_Gap& gap : taken.gaps)
    if (gap.kind != Load_Gap::Kind::Too_Many) return Stop_Words(def, gap, path);
  if (std::string over = Over_Words(def, taken, path); !over.empty()) return over;
  if (!taken.unshown.empty()) return Unshown_Words(def, taken, path).front().message;
  return {};
}

std::string Rule_Place(const Table_Def& table, int row) {
  // For row 3 and section "A" this gives "row 3 of A".
  return "row " + std::to_string(row) + (table.section.empty() ? "" : " of " + table.section);
}

std::vector<Shown_Instead> Unshown_Words(const Editor_Def& def, const Taken_File& taken, const std::string& path) {
  std::vector<Shown_Instead> words;
  for (const Unshown_Value& u : taken.unshown) {
    const Table_Def& table = def.tables.at(static_cast<size_t>(u.table));
    // A note with a negative column carries its own attribute name.
    const std::string& attribute =
        u.cell.col < 0 ? u.cell.attribute : table.columns.at(static_cast<size_t>(u.cell.col)).attribute;
    words.push_back(
        Shown_Value({path, Rule_Place(table, u.row)}, attribute, u.cell.stored, u.cell.holds, u.cell.shown));
  }
  return words;
}

namespace {

// Saving a rule of the table may change its cells (a save hook, a column
// written as a fixed text).
bool Save_Changes_Cells(const Table_Def& table) {
  return table.on_save || std::any_of(table.columns.begin(), table.columns.end(),
                                      [](const Column_Def& c) { return !c.written_as.empty(); });
}

// What a check read of a rule holds for the rule as saved, but where saving
// changed a cell (a save hook, a fixed text): that column's read, and the
// read of every column whose declaration tests it, are done again.
void Forget_Read(const Table_Def& table, size_t c, Row_Reads& reads) {
  // Marks the column and every column with a declaration that tests it as not done, so Kept_Read
  // returns null and Read_Taken reads them again.
  if (c >= reads.size()) return;
  reads[c].done = false;
  for (size_t other = 1; other < table.columns.size() && other < reads.size(); ++other)
    for (const Column_Domain& d : table.columns[other].domains)
      for (const Cell_Test& test : d.when)
        if (test.col == static_cast<int>(c)) reads[other].done = false;
}

void Forget_Changed_Reads(const Table_Def& table, const std::vector<std::string>& loaded,
                          const std::vector<std::string>& saved, Row_Reads& reads) {
  for (size_t c = 0; c < saved.size() && c < reads.size(); ++c)
    if (c >= loaded.size() || loaded[c] != saved[c]) Forget_Read(table, c, reads);
}

// A failed check of a file's rules in words for a reader outside the
// editor: the editor's message, then the file, the row, the attribute and
// its value where the check judged one; for a value outside its
// declaration, in the words of every range message (what the field holds).
std::string Refusal_Words(const Editor_Def& def, const Taken_File& taken, const Check_Failure& failure,
                          const std::string& path, const Limits& limits) {
  std::string text = failure.message;
  // Ensures the editor's message ends with a period before the file's part follows.
  if (text.empty() || text.back() != '.') text += '.';
  text += ' ';
  const Rule_Row* rule = nullptr;
  if (failure.table >= 0 && failure.row > 0) {
    const Rule_Rows& rules = taken.tables[static_cast<size_t>(failure.table)];
    const auto it = std::find_if(rules.begin(), rules.end(), [&](const Rule_Row& r) { return r.row == failure.row; });
    if (it != rules.end()) rule = &*it;
  }
  const std::string head = "The project file \"" + path + "\"";
  // A failure of a table check, of an editor check, or of a row not among the taken rules gets
  // only the plain refusal.
  if (!rule) return text + head + " is refused.";
  const Table_Def& table = def.tables[static_cast<size_t>(failure.table)];
  const std::string entry = Rule_Place(table, rule->row);
  // A value outside its declaration: the range message, what the field holds.
  for (const int col : failure.columns)
    if (const Column_Domain* d = Domain_At(table, col, rule->cells)) {
      const Value_Domain resolved = Resolved(*d, limits);
      if (!Read_Domain(d->domain, rule->Cell(col), resolved.max).ok())
        return text + Rule_Value_Message({path, entry}, table, *rule, col, Domain_Description(resolved));
    }
  // Otherwise, a failure that says what the field holds is worded for its first column.
  if (!failure.holds.empty())
    return text + Rule_Value_Message({path, entry}, table, *rule, failure.columns.front(), failure.holds);
  std::string values;
  // Otherwise, every column of the failure is listed with its value.
  for (const int col : failure.columns) values += ", " + Rule_Value_Words(table, *rule, col);
  return text + head + " holds " + entry + values + ".";
}

}  // namespace

namespace {
Editor_Verdict Take_As(const Editor_Def& def, const Rule_File& file, const std::string& path, const Limits& limits,
                       bool movable);
}  // namespace

Editor_Verdict Take_As_Editor(const Editor_Def& def, const std::string& path, const Limits& limits) {
  // The freshly read file is a temporary, so the Rule_File&& overload is chosen and its texts move
  // into the rules.
  return Take_As_Editor(def, Read_Rule_File(def, path), path, limits);
}

Editor_Verdict Take_As_Editor(const Editor_Def& def, const Rule_File& file, const std::string& path,
                              const Limits& limits) {
  // Copies the texts, since the file stays with the caller.
  return Take_As(def, file, path, limits, false);
}

Editor_Verdict Take_As_Editor(const Editor_Def& def, Rule_File&& file, const std::string& path, const Limits& limits) {
  // Moves the texts, since the file was given up for this call.
  return Take_As(def, file, path, limits, true);
}

namespace {

Editor_Verdict Take_As(const Editor_Def& def, const Rule_File& file, const std::string& path, const Limits& limits,
                       bool movable) {
  Editor_Verdict v;
  // Without a file the verdict keeps its default status.
  if (file.status == Rule_File::Status::No_File) return v;
  // Set before the early returns, so each of them refuses.
  v.status = Editor_Verdict::Status::Refused;
  if (file.status == Rule_File::Status::Unreadable) {
    v.refusal = Load_Words(def, file, Taken_File{}, path);
    return v;
  }
  Taken_File taken = Take_File(def, file, limits, movable);
  // What the editor says on opening the file, in the same words.
  if (!taken.gaps.empty() || !taken.unshown.empty()) {
    v.refusal = Load_Words(def, file, taken, path);
    return v;
  }
  std::vector<Reads_Block> reads;
  if (const std::optional<Check_Failure> failure = Check_Rules(def, taken.tables, limits, reads)) {
    v.refusal = Refusal_Words(def, taken, *failure, path, limits);
    return v;
  }
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const Table_Def& table = def.tables[t];
    // What the checks read of the table's rules, kept in one block the
    // rules share.
    const auto block = std::make_shared<Reads_Block>(std::move(reads[t]));
    const bool changes = Save_Changes_Cells(table);
    for (size_t i = 0; i < taken.tables[t].size(); ++i) {
      Rule_Row& rule = taken.tables[t][i];
      Row_Reads& read = block->rows[i];
      // Without a save hook only fixed texts change, so only those cells are replaced and their
      // reads forgotten.
      if (changes && !table.on_save) {
        // Only the columns written as fixed texts change.
        for (size_t c = 0; c < table.columns.size(); ++c) {
          const std::string& fixed = table.columns[c].written_as;
          if (fixed.empty() || rule.cells[c] == fixed) continue;
          rule.cells[c] = fixed;
          if (!read.empty()) Forget_Read(table, c, read);
        }
      } else if (changes) {
        // With a save hook the saved cells are compared with the loaded ones, and reads of changed
        // columns are forgotten.
        std::vector<std::string> saved = Saved_Cells(table, rule);
        if (!read.empty()) Forget_Changed_Reads(table, rule.cells, saved, read);
        rule.cells = std::move(saved);
      }
      // Disabled rules have empty reads and get none. The aliasing pointer points at this row's
      // reads but keeps the whole block alive.
      if (!read.empty()) rule.reads = std::shared_ptr<const Row_Reads>(block, &read);
      // Every declared value the check took, to the installed trace (tests).
      if (!traced) continue;
      for (size_t c = 1; c < table.columns.size(); ++c) {
        const int col = static_cast<int>(c);
        const Declared_Value taken_value = Take_Declared(table, col, rule.cells, &limits);
        // Only enabled rules and declared columns are traced. Settle_Declared throws on a bad
        // read.
        if (!taken_value.declaration || !Rule_Enabled(table, rule)) continue;
        Settle_Declared(
            table, col, rule.cells, &limits, taken_value,
            [&] { return Value_Place{path, Rule_Place(table, rule.row)}; }, &rule);
      }
    }
  }
  v.status = Editor_Verdict::Status::Taken;
  v.tables = std::move(taken.tables);
  return v;
}

}  // namespace

Limits Read_Limits(const Editor_Def& def) {
  Limits limits;
  // A read callback wins over the fixed value. With duplicate names the last one wins.
  for (const Limit_Def& l : def.limits) limits[l.name] = l.read ? l.read() : l.value;
  return limits;
}

std::optional<Check_Failure> Check_Rules(const Editor_Def& def, const std::vector<Rule_Rows>& tables,
                                         const Limits& limits) {
  std::vector<Reads_Block> reads;
  // For callers that do not need the reads, which are dropped.
  return Check_Rules(def, tables, limits, reads);
}

std::optional<Check_Failure> Check_Rules(const Editor_Def& def, const std::vector<Rule_Rows>& tables,
                                         const Limits& limits, std::vector<Reads_Block>& reads) {
  // One block per table given, with every earlier read dropped.
  reads.clear();
  reads.resize(tables.size());
  for (size_t t = 0; t < def.tables.size() && t < tables.size(); ++t) {
    const Table_Def& table = def.tables[t];
    Check_Context c;
    c.table_error_text = table.error_text;
    c.table = &table;
    c.limits = &limits;
    // Declared columns that no check of the table places: checked after them.
    std::vector<Check_Def> declared;
    // Declared columns that no check of the table places get a Domain_Check, run after the table's
    // own checks.
    for (size_t col = 1; col < table.columns.size(); ++col) {
      if (table.columns[col].domains.empty()) continue;
      const int n = static_cast<int>(col);
      if (std::none_of(table.checks.begin(), table.checks.end(),
                       [n](const Check_Def& check) { return check.domain_column == n; }))
        declared.push_back(Domain_Check(n));
    }
    // One block of reads for the table's checked rules.
    const size_t columns = table.columns.size();
    size_t checked = 0;
    for (const Rule_Row& row : tables[t]) checked += Rule_Enabled(table, row) ? 1 : 0;
    Reads_Block& block = reads[t];
    // Sized once before slicing, so the row views stay pointed into it. With 3 rules, 2 of them
    // enabled, and 5 columns, this gives 10 entries.
    block.columns.resize(checked * columns);
    block.rows.resize(tables[t].size());
    size_t next = 0;
    for (size_t i = 0; i < tables[t].size(); ++i) {
      const Rule_Row& row = tables[t][i];
      // Disabled rules are not checked, and their Row_Reads stay empty.
      if (!Rule_Enabled(table, row)) continue;
      c.row = &row;
      c.row_bytes = 0;
      // Each enabled row gets the next slice of `columns` entries: with rule 1 disabled, rule 0
      // starts at entry 0 and rule 2 at entry 5.
      block.rows[i] = Row_Reads(block.columns.data() + next * columns, columns);
      ++next;
      c.reads = &block.rows[i];
      for (const std::vector<Check_Def>* checks : {&table.checks, static_cast<const std::vector<Check_Def>*>(&declared)})
        for (const Check_Def& check : *checks) {
          // Cleared so each check's failure reports only what it found itself.
          c.holds.clear();
          // The first failing check ends the whole run.
          if (auto message = check.run(c))
            return Check_Failure{static_cast<int>(t), row.row, *message,
                                 check.domain_column >= 0 ? std::vector<int>{check.domain_column} : check.columns,
                                 c.holds};
        }
    }
    c.reads = nullptr;
    for (const Table_Check& check : table.after_rows)
      if (auto message = check.run(table, tables[t], limits)) return Check_Failure{static_cast<int>(t), 0, *message};
  }
  for (const Editor_Check& check : def.after_tables)
    if (auto message = check.run(tables, limits)) return Check_Failure{-1, 0, *message};
  return std::nullopt;
}

void Build_Rule_Document(const Editor_Def& def, const std::vector<Rule_Rows>& tables, pugi::xml_document& doc) {
  pugi::xml_node root = plat::Xml_New(doc, def.root, def.version);
  for (size_t t = 0; t < def.tables.size(); ++t) {
    const Table_Def& table = def.tables[t];
    // Made before the check for missing rules, so every table's section element is written even
    // without rules.
    pugi::xml_node parent = Section_Parent(root, table.section);
    if (t >= tables.size()) continue;
    for (const Rule_Row& rule : tables[t]) {
      const std::vector<std::string> cells = Saved_Cells(table, rule);
      pugi::xml_node e = parent.append_child(table.row_element.c_str());
      for (size_t c = 0; c < table.columns.size(); ++c) {
        const std::string& name = table.columns[c].attribute;
        if (name.empty()) continue;
        // Kept columns are written only when Kept_Value holds a value, so an attribute absent at
        // load stays absent.
        if (table.columns[c].kept_if_given) {
          if (const std::optional<std::string> kept = Kept_Value(cells[c]))
            e.append_attribute(name.c_str()).set_value(kept->c_str());
          continue;
        }
        // Other named columns are always written, even with an empty value.
        e.append_attribute(name.c_str()).set_value(cells[c].c_str());
      }
    }
  }
}

std::string Rule_File_Text(const Editor_Def& def, const std::vector<Rule_Rows>& tables) {
  pugi::xml_document doc;
  Build_Rule_Document(def, tables, doc);
  return plat::Xml_To_String(doc, plat::Xml_Format::Raw);
}

bool Save_Rule_File(const Editor_Def& def, const std::vector<Rule_Rows>& tables, const std::string& path,
                    std::string* error, bool keep_old) {
  std::string err;
  // With keep_old, Keep_Unreadable_File is passed a check that returns false for every text;
  // otherwise it is passed null.
  const plat::Text_Check never = [](const std::string&) { return false; };
  // When this step fails, nothing is written and its error is returned.
  if (!plat::Keep_Unreadable_File(path, &err, keep_old ? never : nullptr)) {
    if (error) *error = err;
    return false;
  }
  pugi::xml_document doc;
  Build_Rule_Document(def, tables, doc);
  if (!plat::Xml_Save(doc, path, &err, 0644, plat::Xml_Format::Raw)) {
    // The error names the path, with the writer's reason after it when there is one.
    if (error) *error = "Cannot write " + path + (err.empty() ? "" : ": " + err);
    return false;
  }
  return true;
}

std::string Button_Caption(const Editor_Def& def, int i) {
  // Six built-in captions, so `i` runs from 0 to 5.
  static const char* const builtin[] = {"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"};
  // Without a caption list, the text id is def.buttons + i.
  if (def.button_captions.empty()) return Txt(def.buttons + i);
  const int text = def.button_captions.at(static_cast<size_t>(i));
  // A zero entry falls back to the built-in caption.
  return text ? Txt(text) : builtin[i];
}

std::string Button_Hint(const Editor_Def& def, int i) {
  // Hint ids follow the six caption ids.
  if (def.button_hints.empty()) return Txt(def.buttons + 6 + i);
  return Txt(def.button_hints.at(static_cast<size_t>(i)));
}

// ---- Rule_Editor ------------------------------------------------------------------

Rule_Editor::Rule_Editor(const Editor_Def& def, std::vector<plat::Grid_Model*> grids)
    : def_(def), grids_(std::move(grids)), copied_(def.tables.size(), false), bindings_(def.tables.size()) {}

void Rule_Editor::Bind(int table, Table_Binding binding) {
  // at throws for a table index out of range.
  bindings_.at(static_cast<size_t>(table)) = std::move(binding);
}

bool Rule_Editor::Editable(int table) const {
  const Table_Binding& b = bindings_.at(static_cast<size_t>(table));
  // A table without bound rows is always editable. A bound one is editable only when its rows are
  // given and marked editable.
  if (!b.rows) return true;
  const std::optional<Bound_Rows> list = b.rows();
  return list && list->editable;
}

void Rule_Editor::Draw(int table) {
  const Table_Binding& b = bindings_.at(static_cast<size_t>(table));
  // Only tables with bound rows are drawn.
  if (!b.rows) return;
  const Table_Def& def = def_.tables[static_cast<size_t>(table)];
  plat::Grid_Model& g = Grid(table);
  const std::optional<Bound_Rows> list = b.rows();
  // Bound rows fill the grid; without any the grid is cleared.
  if (list)
    Fill_Cells(def, list->rows, g);
  else
    Clear_Grid(def, g);
  const bool editable = list && list->editable;
  // Every column is read-only when not editable; Row_Number columns always are.
  for (size_t c = 0; c < def.columns.size(); ++c)
    g.Set_Column_Read_Only(static_cast<int>(c), !editable || def.columns[c].kind == Col_Kind::Row_Number);
}

void Rule_Editor::Take(int table) {
  const Table_Binding& b = bindings_.at(static_cast<size_t>(table));
  // Hands the grid's rules to the binding only when it has rows, a take callback and is editable.
  if (!b.rows || !b.take || !Editable(table)) return;
  b.take(Rules_Of(def_.tables[static_cast<size_t>(table)], Grid(table)));
}

void Rule_Editor::Setup() {
  // grids_ needs one grid per table, in table order.
  for (size_t t = 0; t < def_.tables.size(); ++t) {
    Setup_Grid(def_.tables[t], *grids_[t]);
    Clear_Grid(def_.tables[t], *grids_[t]);
  }
  Set_Lang();
}

void Rule_Editor::Set_Lang() {
  for (size_t t = 0; t < def_.tables.size(); ++t) Apply_Grid_Texts(def_.tables[t], *grids_[t]);
}

void Rule_Editor::Show(const std::string& path, bool stopped_before) {
  // The limits are read first, since row counts and position lists depend on them.
  limits_ = Read_Limits(def_);
  partial_ = false;
  for (size_t t = 0; t < def_.tables.size(); ++t) {
    const Table_Def& table = def_.tables[t];
    // Tables sized by a limit get their rows again, plus the header row.
    if (!table.rows_from.empty()) grids_[t]->Set_RowCount(Table_Rows(table, limits_) + 1);
    Clear_Grid(table, *grids_[t]);
    Set_Position_Lists(table, limits_, *grids_[t]);
  }

  // A load that stops (a file that cannot be read, a missing section, a row
  // without a required attribute) leaves the copy flags as they were. Each
  // message begins with the words every other reader of the file refuses it
  // in (Load_Words), the window's own part behind them.
  bool stopped = stopped_before;
  words_.clear();
  const Rule_File file = Read_Rule_File(def_, path);
  if (file.status == Rule_File::Status::Unreadable) {
    stopped = true;
    words_ = plat::Cannot_Read_Message(path, file.error);
    // Files that are not regular files get only the read message.
    plat::Show_Error(plat::Is_Not_Regular_File_Message(file.error)
                         ? words_
                         : words_ + " The tables are shown empty; OK replaces the file and keeps the old one as " +
                               path + ".bak.");
  } else if (file.status == Rule_File::Status::Loaded) {
    // The rows go to the grids as they stand; what the load leaves out is
    // what every other reader of the file is told (Take_Rule_File).
    const Taken_File taken = Take_Rule_File(def_, file, limits_);
    for (size_t t = 0; t < def_.tables.size(); ++t) {
      if (!file.section_found[t]) break;
      // Filling stops at the first missing section, or after the first table whose load stopped.
      if (Fill_Grid(def_.tables[t], file.tables[t], *grids_[t])) break;
    }
    words_ = Load_Words(def_, file, taken, path);
    const std::string kept = " The rules loaded before are shown; OK keeps the old file as " + path + ".bak.";
    std::string over;
    for (const Load_Gap& gap : taken.gaps) {
      // Any gap, even rows over the table's rows, marks the load as partial, and Ok then saves
      // with keep_old.
      partial_ = true;
      if (gap.kind == Load_Gap::Kind::Too_Many) continue;
      stopped = true;
      const std::string text = Stop_Words(def_, gap, path) +
                               (gap.kind == Load_Gap::Kind::No_Section ? " The load stopped there." : "") + kept;
      // A missing section is a warning only when the editor definition asks for that.
      if (gap.kind == Load_Gap::Kind::No_Section && def_.missing_section_warns)
        plat::Show_Message(text, plat::Msg_Kind::Warning);
      else
        plat::Show_Error(text);
    }
    const std::string too_many = Over_Words(def_, taken, path);
    if (!too_many.empty())
      plat::Show_Message(too_many + " Only the first ones are shown, and OK saves only those.",
                         plat::Msg_Kind::Warning);
    if (!taken.unshown.empty())
      plat::Show_Message(Shown_Instead_Warning(Unshown_Words(def_, taken, path)), plat::Msg_Kind::Warning);
  }
  // Numbers and row states run after every table is filled, whatever the load left.
  for (size_t t = 0; t < def_.tables.size(); ++t) Index_Row_Build(def_.tables[t], *grids_[t]);
  for (size_t t = 0; t < def_.tables.size(); ++t) Apply_Row_States(def_.tables[t], *grids_[t]);
  if (!def_.keep_copy_flags && !stopped) std::fill(copied_.begin(), copied_.end(), false);
  // The hook runs last and sees the filled grids.
  if (def_.on_show) def_.on_show(*this);
}

void Rule_Editor::Check_Box_Changed(int table, int col, int row) {
  const Table_Def& t = def_.tables.at(static_cast<size_t>(table));
  // Toggling the enable column renumbers the rows.
  if (col == t.enable_column) Index_Row_Build(t, Grid(table));
  // Hooks run only for data rows.
  if (t.on_check_box && row >= 1 && row < Grid(table).RowCount()) t.on_check_box(Grid(table), col, row);
}

void Rule_Editor::Cell_Edited(int table, int col, int row) {
  const Table_Def& t = def_.tables.at(static_cast<size_t>(table));
  if (t.on_cell_edited && row >= 1 && row < Grid(table).RowCount()) t.on_cell_edited(Grid(table), col, row);
}

std::vector<Rule_Rows> Rule_Editor::Rules() const {
  std::vector<Rule_Rows> tables;
  // One Rule_Rows per table, in table order.
  for (size_t t = 0; t < def_.tables.size(); ++t) tables.push_back(Rules_Of(def_.tables[t], *grids_[t]));
  return tables;
}

std::optional<Check_Failure> Rule_Editor::Check() const { return Check_Rules(def_, Rules(), limits_); }

bool Rule_Editor::Ok(const std::string& path) {
  const std::vector<Rule_Rows> tables = Rules();
  // Only the editor's message is shown, not Refusal_Words.
  if (auto failure = Check_Rules(def_, tables, limits_)) {
    plat::Show_Error(failure->message);
    return false;
  }
  std::string error;
  // A partial load passes keep_old to the save.
  if (!Save_Rule_File(def_, tables, path, &error, partial_)) {
    plat::Show_Error(error);
    return false;
  }
  return true;
}

void Rule_Editor::Cell_Picked(int table, int col, int row, const std::string& item) {
  const Table_Def& t = def_.tables.at(static_cast<size_t>(table));
  // Only data rows reach the hook.
  if (t.on_pick && row >= 1 && row < Grid(table).RowCount()) t.on_pick(Grid(table), col, row, item);
}

void Rule_Editor::Cell_Dbl_Click(int table, int col, int row) {
  const Table_Def& t = def_.tables.at(static_cast<size_t>(table));
  plat::Grid_Model& g = Grid(table);
  // A column's hook runs only for data cells of columns in the table; auto-size runs for every
  // double click when enabled.
  if (row >= 1 && row < g.RowCount() && col >= 1 && col < static_cast<int>(t.columns.size()) &&
      t.columns[static_cast<size_t>(col)].on_dbl_click)
    t.columns[static_cast<size_t>(col)].on_dbl_click(g, col, row);
  if (t.dbl_click_auto_size) Grid_DblClick_AutoSize(g, row, col);
}

void Rule_Editor::Delete_Row(int table) {
  if (!Editable(table)) return;
  plat::Grid_Model& g = Grid(table);
  const int row = g.Row();
  if (row < 1 || row >= g.RowCount()) return;
  const int text = def_.tables[static_cast<size_t>(table)].delete_text;
  // A text with %d gets the row formatted in; any other text gets the row number appended, as
  // "Delete row " gives "Delete row 4".
  const std::string question = Txt(text).find("%d") != std::string::npos ? Format_Text(text, row)
                                                                         : Txt(text) + std::to_string(row);
  if (plat::Ask_Question(question, plat::Msg_Buttons::Yes_No) != plat::Msg_Answer::Yes) return;
  const Table_Def& t = def_.tables[static_cast<size_t>(table)];
  // Tables with Cell_Check columns use the box-aware variant, which is told whether the enable
  // column is column 1.
  if (Has_Cell_Checks(t))
    Grid_Delete_Row_CB(row, g, t.enable_column == 1);
  else
    Grid_Delete_Row(row, g);
  // The hook runs before Take, so the bound rows see its changes.
  if (t.after_row_command) t.after_row_command(g, Row_Command::Delete, row);
  Take(table);
}

void Rule_Editor::Insert_Row(int table) {
  if (!Editable(table)) return;
  plat::Grid_Model& g = Grid(table);
  const Table_Def& t = def_.tables[static_cast<size_t>(table)];
  const int row = g.Row();
  if (row < 1 || row >= g.RowCount()) return;
  // The last row leaves the table: a rule there is lost only when the user says so.
  const int last = g.RowCount() - 1;
  // The question comes only when the last row holds a rule; otherwise the row is inserted at once.
  if (Is_Rule(t, g, last) &&
      plat::Ask_Question("Row " + std::to_string(last) +
                             " holds a rule, and Insert Row pushes it out of the table. Insert the row and lose "
                             "that rule?",
                         plat::Msg_Buttons::Yes_No) != plat::Msg_Answer::Yes)
    return;
  if (Has_Cell_Checks(t))
    Grid_Insert_Row_CB(row, g, t.enable_column == 1);
  else
    Grid_Insert_Row(row, g, t.enable_column == 1);
  if (t.after_row_command) t.after_row_command(g, Row_Command::Insert, row);
  Take(table);
}

void Rule_Editor::Copy_Row(int table) {
  if (!Editable(table)) return;
  plat::Grid_Model& g = Grid(table);
  if (g.Row() < 1 || g.Row() >= g.RowCount()) return;
  if (Has_Cell_Checks(def_.tables[static_cast<size_t>(table)]))
    Grid_Copy_Row_CB(g, g.Row());
  else
    Grid_Copy_Row(g, g.Row());
  // Only one table's copy is marked at a time.
  std::fill(copied_.begin(), copied_.end(), false);
  copied_[static_cast<size_t>(table)] = true;
}

void Rule_Editor::Paste_Row(int table) {
  if (!Editable(table)) return;
  plat::Grid_Model& g = Grid(table);
  const Table_Def& t = def_.tables[static_cast<size_t>(table)];
  // Tells the paste whether this table holds the last copy.
  const bool copied = copied_[static_cast<size_t>(table)];
  const Paste_Result pasted =
      Has_Cell_Checks(t) ? Grid_Paste_Row_CB(g, g.Row(), copied) : Grid_Paste_Row(g, g.Row(), copied);
  // A refused paste shows its reason and takes nothing.
  if (!pasted.refusal.empty()) {
    plat::Show_Error(pasted.refusal);
    return;
  }
  // The hook runs only when a row was pasted; Take runs either way.
  if (pasted && t.after_row_command) t.after_row_command(g, Row_Command::Paste, g.Row());
  Take(table);
}

bool Rule_Editor::Move_Row(int table, bool up) {
  if (!Editable(table)) return false;
  plat::Grid_Model& g = Grid(table);
  const int row = g.Row();
  const int other = up ? row - 1 : row + 1;
  // False at either edge of the data rows.
  if (row < 1 || row >= g.RowCount() || other < 1 || other >= g.RowCount()) return false;
  g.Begin_Update();
  // Swaps every column from 1; column 0 keeps its row numbers.
  for (int c = 1; c < g.ColCount(); ++c) {
    const std::string text = g.Cells(c, row);
    g.Set_Cells(c, row, g.Cells(c, other));
    g.Set_Cells(c, other, text);
    const bool has_a = g.Has_Check(c, row), has_b = g.Has_Check(c, other);
    const bool a = g.Checked(c, row), b = g.Checked(c, other);
    // Both boxes are removed before either is added, so each cell ends with the other row's box
    // and state.
    if (has_a) g.Remove_Check(c, row);
    if (has_b) g.Remove_Check(c, other);
    if (has_b) g.Add_Check(c, row, b);
    if (has_a) g.Add_Check(c, other, a);
  }
  g.End_Update();
  // The cursor follows the moved row.
  g.Set_Current(g.Col(), other);
  const Table_Def& t = def_.tables[static_cast<size_t>(table)];
  if (t.after_row_command) t.after_row_command(g, up ? Row_Command::Move_Up : Row_Command::Move_Down, other);
  Take(table);
  return true;
}

}  // namespace rules
