// The plain grid and the column conversions shared by both grids.

#include <gtest/gtest.h>

#include "platform/Grid_Model.h"

using plat::Col_Editor;
using plat::TGridRows;

TEST(Grid, ShownAndRealColumnIndexes) {
  struct Case {
    std::vector<int> hidden;
    std::vector<int> display_to_real;  // display index 0.. -> real index
    std::vector<int> real_to_display;  // real index 0..6 -> display index or -1
  } cases[] = {
      {{}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6}},
      {{3}, {0, 1, 2, 4, 5, 6}, {0, 1, 2, -1, 3, 4, 5}},
      {{1, 6}, {0, 2, 3, 4, 5}, {0, -1, 1, 2, 3, 4, -1}},
      {{2, 3, 4}, {0, 1, 5, 6}, {0, 1, -1, -1, -1, 2, 3}},
  };
  for (const auto& c : cases) {
    TGridRows g(7, 3);
    for (int h : c.hidden) g.Set_Column_Hidden(h, true);
    EXPECT_EQ(g.Hidden_Count(), static_cast<int>(c.hidden.size()));
    EXPECT_EQ(g.Visible_Col_Count(), 7 - static_cast<int>(c.hidden.size()));
    for (size_t d = 0; d < c.display_to_real.size(); ++d) EXPECT_EQ(g.Display_To_Real(static_cast<int>(d)), c.display_to_real[d]);
    EXPECT_EQ(g.Display_To_Real(static_cast<int>(c.display_to_real.size())), -1);
    EXPECT_EQ(g.Display_To_Real(-1), -1);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(g.Real_To_Display(r), c.real_to_display[r]) << "real " << r;
    EXPECT_EQ(g.Real_To_Display(7), -1);
  }
}

TEST(Grid, CellsOutsideTheGridAreEmptyAndIgnored) {
  TGridRows g(3, 2);
  g.Set_Cells(2, 1, "x");
  for (auto [c, r] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 1}, {0, 2}, {5, 5}}) {
    g.Set_Cells(c, r, "y");
    EXPECT_EQ(g.Cells(c, r), "");
    g.Add_Check(c, r, true);
    EXPECT_FALSE(g.Has_Check(c, r));
  }
  EXPECT_EQ(g.Cells(2, 1), "x");
}

TEST(Grid, ResizeKeepsWhatFits) {
  TGridRows g(4, 4);
  g.Set_Cells(1, 1, "a");
  g.Set_Cells(3, 3, "b");
  g.Add_Check(2, 1, true);
  g.Set_Current(3, 3);
  g.Set_RowCount(3);
  g.Set_ColCount(3);
  EXPECT_EQ(g.Cells(1, 1), "a");
  EXPECT_TRUE(g.Checked(2, 1));
  EXPECT_EQ(g.Cells(3, 3), "");
  EXPECT_EQ(g.Col(), 0);
  EXPECT_EQ(g.Row(), 0);
  g.Set_RowCount(5);
  EXPECT_EQ(g.Cells(1, 4), "");
}

TEST(Grid, CheckBoxesReadOnlyEditorsHintsColours) {
  TGridRows g(4, 3);
  EXPECT_FALSE(g.Checked(1, 1));
  g.Set_Checked(1, 1, true);  // no box there: nothing
  EXPECT_FALSE(g.Has_Check(1, 1));
  g.Add_Check(1, 1, false);
  g.Set_Checked(1, 1, true);
  EXPECT_TRUE(g.Checked(1, 1));
  g.Remove_Check(1, 1);
  EXPECT_FALSE(g.Has_Check(1, 1));
  EXPECT_FALSE(g.Checked(1, 1));

  g.Set_Column_Read_Only(2, true);
  g.Set_Read_Only(3, 2, true);
  EXPECT_TRUE(g.Read_Only(2, 1));
  EXPECT_TRUE(g.Read_Only(3, 2));
  EXPECT_FALSE(g.Read_Only(3, 1));

  g.Set_Column_Editor(3, Col_Editor::Combo);
  g.Set_Combo_Items(3, {"INT", "UINT"});
  EXPECT_EQ(g.Column_Editor(3), Col_Editor::Combo);
  EXPECT_EQ(g.Combo_Items(3), (std::vector<std::string>{"INT", "UINT"}));
  EXPECT_EQ(g.Column_Editor(1), Col_Editor::Text);

  g.Set_Column_Hint(2, "Start address");
  EXPECT_EQ(g.Column_Hint(2), "Start address");
  EXPECT_EQ(g.Cell_Colour(1, 1), -1);
  g.Set_Cell_Colour(1, 1, 0xFF0000);
  EXPECT_EQ(g.Cell_Colour(1, 1), 0xFF0000);

  g.Set_Cells(2, 0, "Name");
  g.Set_Cells(2, 2, "Pressure");
  g.Auto_Size_Column(2);
  EXPECT_EQ(g.Column_Width(2), 8);  // longest text, header included
}
