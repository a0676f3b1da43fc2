#pragma once
// Helpers for tests of editors on the rule-editor frame: an editor over
// plain grids (no window), rows typed from lists of cell texts, and the
// built-in texts.

#include <deque>
#include <string>
#include <vector>

#include "platform/Grid_Model.h"
#include "rules/Rule_Frame.h"
#include "common/ULanguage.h"

namespace ruletest {

inline void Builtin_Texts() {
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
}

// Writes `cells` (from column 1 on) into grid row `row`; a cell with its own
// check box is ticked by "Y" and unticked by any other text.
inline void Type_Row(plat::Grid_Model& g, int row, const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    const int c = static_cast<int>(i) + 1;
    if (g.Has_Check(c, row))
      g.Set_Checked(c, row, cells[i] == "Y");
    else
      g.Set_Cells(c, row, cells[i]);
  }
}

// The texts of grid row `row` from column 1 on ("Y" / "N" for a cell's own
// check box).
inline std::vector<std::string> Row_Texts(const plat::Grid_Model& g, int row) {
  std::vector<std::string> cells;
  for (int c = 1; c < g.ColCount(); ++c)
    cells.push_back(g.Has_Check(c, row) ? (g.Checked(c, row) ? "Y" : "N") : g.Cells(c, row));
  return cells;
}

// An editor of `def` over plain grids, set up as at window creation.
class Headless_Editor {
 public:
  explicit Headless_Editor(const rules::Editor_Def& def) : grids_(def.tables.size()), editor_(def, Pointers()) {
    editor_.Setup();
  }
  rules::Rule_Editor& Editor() { return editor_; }
  plat::TGridRows& Grid(int table = 0) { return grids_[static_cast<size_t>(table)]; }

 private:
  std::vector<plat::Grid_Model*> Pointers() {
    std::vector<plat::Grid_Model*> p;
    for (plat::TGridRows& g : grids_) p.push_back(&g);
    return p;
  }
  std::deque<plat::TGridRows> grids_;
  rules::Rule_Editor editor_;
};

// The message of the first failing check of table 0 with rows 1.. typed from
// `rows` (an empty list leaves its row blank); "" when every check passes.
inline std::string Check_Message(const rules::Editor_Def& def, const std::vector<std::vector<std::string>>& rows) {
  Headless_Editor e(def);
  e.Editor().Show("");  // limits and cleared tables, as at a showing without a file
  for (size_t r = 0; r < rows.size(); ++r) Type_Row(e.Grid(), static_cast<int>(r) + 1, rows[r]);
  const auto failure = e.Editor().Check();
  return failure ? failure->message : std::string();
}

}  // namespace ruletest
