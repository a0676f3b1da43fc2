// The OPC UA client editor without a window: the server table drawn from the
// model, the variable tables bound to the selected server, the server and
// row commands, the automatic positions, the scan and OK.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "iiot/OPC_UA_Client_Editor.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "support/Test_Support.h"

using namespace iiot;
using plat::Msg_Answer;
using ruletest::Row_Texts;
using ruletest::Type_Row;
using testsupport::Temp_Dir;

namespace {

// Two servers: the first with one read and one write variable, the second
// disabled, with a password and no variables.
const char* Two_Servers =
    "<OPC_UA_Client><OPC_UA_Server_List>"
    "<OPC_UA_Server Enable=\"1\" ServerAddress=\"192.0.2.10\" Authorization=\"Anonymous\" UserName=\"\" "
    "Password=\"\" Certificate=\"\" PrivateKey=\"\" SecurityType=\"None\" SecurityPolicy=\"Basic 256\" "
    "Mnemonic=\"m1\"><OPC_UA_Variables><OPC_UA_Read_Var>"
    "<Variable Enable=\"1\" DisplayName=\"Level\" NodeType=\"Numeric\" NodeID=\"42\" VarType=\"Int16\" "
    "NameSpaceIndex=\"0\" VarArray=\"Variable\" Start=\"0\" Length=\"0\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"0\" "
    "Time=\"1000\" Position=\"10\" StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\" Mnemonic=\"\"/>"
    "</OPC_UA_Read_Var><OPC_UA_Write_Var>"
    "<Variable Enable=\"1\" DisplayName=\"Setpoint\" NodeType=\"String\" NodeID=\"Setpoint\" VarType=\"Float\" "
    "NameSpaceIndex=\"2\" VarArray=\"Var\" Start=\"0\" Length=\"0\" OnChange=\"1\" OnCMD=\"0\" OnTimer=\"0\" "
    "Time=\"\" Position=\"20\" StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\" Mnemonic=\"\"/>"
    "</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>"
    "<OPC_UA_Server Enable=\"0\" ServerAddress=\"192.0.2.11\" Authorization=\"Username and Password\" "
    "UserName=\"op\" Password=\"pw-test-only\" Certificate=\"\" PrivateKey=\"KEY\" SecurityType=\"None\" "
    "SecurityPolicy=\"Basic 256\" Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var/><OPC_UA_Write_Var/>"
    "</OPC_UA_Variables></OPC_UA_Server>"
    "</OPC_UA_Server_List></OPC_UA_Client>";

// Binds three grids to one editor and a temporary file. Members are built in declaration order, so
// the grids come before e, which takes them, and dir comes before path, which is made from it.
struct Editor {
  plat::TGridRows servers, read, write;
  OPC_UA_Client_Editor e{servers, read, write};
  Temp_Dir dir;
  std::string path = dir.file("OPC_UA_Client.xml");
  // Setup runs once per fixture, after the built-in texts are set.
  Editor() {
    ruletest::Builtin_Texts();
    e.Setup();
  }
  // Writes the text to the fixture's file, then shows that file.
  void Show(const std::string& text) {
    testsupport::Write_Text(path, text);
    e.Show(path);
  }
};

// An enabled server with the given address and the Anonymous, None and Basic 256 settings that the
// tests load and check.
TOPC_UA_Server Named_Server(const std::string& address) {
  TOPC_UA_Server s;
  s.Enable = true;
  s.ServerAddress = address;
  s.Authorization = "Anonymous";
  s.SecurityType = "None";
  s.SecurityPolicy = "Basic 256";
  return s;
}

// Grid cells are addressed as (column, row). Row 0 holds headers, column 0 the row numbers, and
// Row_Texts gives the cells after that column.
TEST(OPC_UA_Client_Editor, Tables_Are_Drawn_From_The_File_With_Secrets_Masked) {
  Editor t;
  plat::Message_Recorder rec;
  t.Show(Two_Servers);
  // A well-formed file with valid settings raises no message.
  EXPECT_TRUE(rec.messages.empty());
  // One header row plus one row per server.
  ASSERT_EQ(t.servers.RowCount(), 3);
  EXPECT_EQ(t.servers.ColCount(), 11);
  EXPECT_EQ(t.servers.Cells(2, 0), "Server Address");
  EXPECT_EQ(Row_Texts(t.servers, 1), (std::vector<std::string>{"Y", "192.0.2.10", "Anonymous", "", "", "", "", "None",
                                                               "Basic 256", "m1"}));
  // The non-empty Password and PrivateKey show Secret_Mask, while the empty ones of server 1 stay
  // empty.
  EXPECT_EQ(Row_Texts(t.servers, 2),
            (std::vector<std::string>{"N", "192.0.2.11", "Username and Password", "op", Secret_Mask, "",
                                      Secret_Mask, "None", "Basic 256", ""}));
  EXPECT_EQ(t.servers.Cells(0, 2), "2");
  // The first server is selected and shown.
  EXPECT_EQ(t.e.Selected_Server(), 0);
  // 1024 variable rows under the header, whatever the server holds.
  EXPECT_EQ(t.read.RowCount(), 1025);
  EXPECT_EQ(t.read.ColCount(), 17);
  EXPECT_EQ(t.write.ColCount(), 18);
  // Flags stored as "1"/"0" show as "Y"/"N". The read table has no OnChange, OnCMD or OnTimer
  // column; the write table shows them after its Str Length.
  EXPECT_EQ(Row_Texts(t.read, 1), (std::vector<std::string>{"Y", "Level", "Numeric", "42", "Int16", "0", "Variable",
                                                            "0", "0", "1000", "10", "0", "N", "N", "N", ""}));
  EXPECT_EQ(Row_Texts(t.write, 1), (std::vector<std::string>{"Y", "Setpoint", "String", "Setpoint", "Float", "2", "0",
                                                             "Y", "N", "N", "", "20", "0", "N", "N", "N", ""}));
  // An empty row shows Enable ticked.
  EXPECT_EQ(t.read.Cells(1, 2), "Y");
  // Rows beyond the list are empty apart from that tick.
  EXPECT_EQ(t.read.Cells(2, 2), "");
  EXPECT_EQ(t.read.Cells(0, 1024), "1024");
  EXPECT_EQ(t.read.Cells(5, 0), "Var Type");
  EXPECT_EQ(t.write.Cells(7, 0), "Str Length");
  // The second server: no variables.
  t.e.Select_Server_Row(2);
  EXPECT_EQ(t.e.Shown_Server(), 1);
  // Its empty lists leave the first rows of both tables empty.
  EXPECT_EQ(t.read.Cells(2, 1), "");
  EXPECT_EQ(t.write.Cells(2, 1), "");
}

TEST(OPC_UA_Client_Editor, Every_Row_With_A_Display_Name_Is_Taken_Empty_Ones_Are_Skipped) {
  Editor t;
  t.Show(Two_Servers);
  // While a table is entered, Ind_Server names the server being edited. Exit_Table takes every row
  // with a non-empty Display Name into that server in row order, then sets Ind_Server back to -1.
  t.e.Enter_Table(OPC_UA_Read_Table);
  EXPECT_EQ(t.e.Ind_Server(), 0);
  // Row 2 is named with one blank, row 3 stays empty, and row 4 is named Kept, beyond the gap.
  Type_Row(t.read, 2, {"Y", " ", "Numeric", "7", "Boolean", "1", "Variable", "", "", "500", "0", "0", "N", "N", "N", ""});
  Type_Row(t.read, 4, {"Y", "Kept", "Numeric", "8", "Boolean", "1", "Variable", "", "", "500", "0", "0", "N", "N", "N", ""});
  // Column 6 is the namespace and column 4 the node id of row 1, Level.
  t.read.Set_Cells(6, 1, "x");  // a namespace that is no number is kept as typed
  t.read.Set_Cells(4, 1, "12a");  // so is a numeric identifier that is no number
  t.e.Exit_Table(OPC_UA_Read_Table);
  EXPECT_EQ(t.e.Ind_Server(), -1);
  const auto& r = t.e.Servers()[0].Var_List_R;
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].DispalyName, " ") << "a blank name is a name";
  EXPECT_EQ(r[2].DispalyName, "Kept") << "the empty row 3 is skipped, not the end";
  EXPECT_EQ(r[0].NameSpace(), "x");
  // Taken from the read table, OnChange is "N", since that table has no column for it.
  EXPECT_EQ(r[0].OnChange, "N");
  // Redrawn: the empty row is gone, the cells come back as typed.
  t.e.Select_Server_Row(1);
  EXPECT_EQ(t.read.Cells(2, 3), "Kept");
  EXPECT_EQ(t.read.Cells(2, 4), "");
  EXPECT_EQ(t.read.Cells(4, 1), "12a");
  EXPECT_EQ(t.read.Cells(6, 1), "x");
}

TEST(OPC_UA_Client_Editor, Row_Commands_Take_The_Table_Into_The_Server) {
  Editor t;
  plat::Message_Recorder rec;
  t.Show(Two_Servers);
  // Insert above Level: a ticked empty row, skipped; Level stays a variable.
  t.read.Set_Current(2, 1);
  // The inserted row is ticked but has no name, so it is taken as no variable.
  t.e.Insert_Row(OPC_UA_Read_Table);
  EXPECT_EQ(t.read.Cells(1, 1), "Y");
  EXPECT_EQ(t.read.Cells(2, 2), "Level");
  ASSERT_EQ(t.e.Servers()[0].Var_List_R.size(), 1u);
  EXPECT_EQ(t.e.Servers()[0].Var_List_R[0].DispalyName, "Level");
  // Delete the empty row (4793 with its number).
  rec.answers = {Msg_Answer::Yes};
  // Deletes the current row 1, the empty one, after asking with its number.
  t.e.Delete_Row(OPC_UA_Read_Table);
  EXPECT_EQ(rec.last(), "Are you sure to delete the Row number 1");
  ASSERT_EQ(t.e.Servers()[0].Var_List_R.size(), 1u);
  // Copy from the read table, paste into the read table; the write table refuses it.
  t.e.Copy_Row(OPC_UA_Read_Table);
  EXPECT_TRUE(t.e.Do_Copy_Read());
  EXPECT_FALSE(t.e.Do_Copy_Write());
  // Pasting onto the empty row 2 adds a second Level.
  t.read.Set_Current(2, 2);
  t.e.Paste_Row(OPC_UA_Read_Table);
  ASSERT_EQ(t.e.Servers()[0].Var_List_R.size(), 2u);
  EXPECT_EQ(t.e.Servers()[0].Var_List_R[1].DispalyName, "Level");
  t.write.Set_Current(2, 2);
  rec.messages.clear();
  // A copy from the read table is refused in the write table, and nothing is added.
  t.e.Paste_Row(OPC_UA_Write_Table);
  EXPECT_EQ(rec.last(), "Error!!! Copy a valid row before Paste it");
  EXPECT_EQ(t.e.Servers()[0].Var_List_W.size(), 1u);
  // Copying from the write table clears the read flag, so only one copy is held at a time.
  t.e.Copy_Row(OPC_UA_Write_Table);
  EXPECT_FALSE(t.e.Do_Copy_Read());
  EXPECT_TRUE(t.e.Do_Copy_Write());
  // A new showing clears the flags.
  t.e.Show(t.path);
  // Showing the file again, a complete load, clears the flag.
  EXPECT_FALSE(t.e.Do_Copy_Write());
}

namespace {

// A server with read variables r1..r3 and write variables w1..w3, every one
// passing the check; a second server with none.
std::string Three_And_Three() {
  std::vector<TOPC_UA_Server> servers{Named_Server("192.0.2.10"), Named_Server("192.0.2.11")};
  for (int i = 1; i <= 3; ++i) {
    TOPC_UA_Variable v;
    v.Enable = true;
    v.VarArray = "Variable";
    v.Time = "100";
    v.Position = std::to_string(10 * i);
    v.DispalyName = "r" + std::to_string(i);
    servers[0].Var_List_R.push_back(v);
    v.DispalyName = "w" + std::to_string(i);
    // v is reused, so r2 and r3 also carry the "N" flags set here.
    v.OnChange = v.OnCMD = v.OnTimer = "N";
    servers[0].Var_List_W.push_back(v);
  }
  // OPC_UA_Client_Text turns the model into file text, which Show then loads.
  return OPC_UA_Client_Text(servers);
}

// Display names in list order, so lists can be compared by name.
std::vector<std::string> Names(const std::vector<TOPC_UA_Variable>& list) {
  std::vector<std::string> names;
  for (const TOPC_UA_Variable& v : list) names.push_back(v.DispalyName);
  return names;
}

}  // namespace

// Row commands, server switching and OK on both variable tables: every
// variable with a Display Name stays, whatever empty rows stand between.
TEST(OPC_UA_Client_Editor, No_Command_Drops_A_Typed_Variable) {
  using Names_List = std::vector<std::string>;
  // run acts on one variable table. read holds the suffixes expected in that table once the r or w
  // prefix is added.
  struct Case {
    const char* what;
    std::function<void(OPC_UA_Client_Editor&, plat::TGridRows&, int)> run;  // on one variable table
    Names_List read, write;  // the first server's lists afterwards (r/w stand for the table's own prefix)
  };
  // Makes row the current row, in column 2, the Display Name.
  const auto at = [](plat::TGridRows& g, int row) { g.Set_Current(2, row); };
  const std::vector<Case> cases = {
      {"Insert Row at row 2", [&](OPC_UA_Client_Editor& e, plat::TGridRows& g, int t) { at(g, 2); e.Insert_Row(t); },
       {"1", "2", "3"}},
      {"Insert Row at row 1", [&](OPC_UA_Client_Editor& e, plat::TGridRows& g, int t) { at(g, 1); e.Insert_Row(t); },
       {"1", "2", "3"}},
      {"Insert Row twice", [&](OPC_UA_Client_Editor& e, plat::TGridRows& g, int t) {
         at(g, 2);
         e.Insert_Row(t);
         // After the first insert r3 stands at row 4, so a second gap opens above it.
         at(g, 4);
         e.Insert_Row(t);
       },
       {"1", "2", "3"}},
      {"Insert Row, then Paste Row of row 1 into the empty row",
       [&](OPC_UA_Client_Editor& e, plat::TGridRows& g, int t) {
         // The insert leaves row 2 empty; row 1 is copied and pasted onto it, so r1 appears twice
         // in order.
         at(g, 2);
         e.Insert_Row(t);
         at(g, 1);
         e.Copy_Row(t);
         at(g, 2);
         e.Paste_Row(t);
       },
       {"1", "1", "2", "3"}},
      {"Insert Row, then Delete Row of the empty row",
       [&](OPC_UA_Client_Editor& e, plat::TGridRows& g, int t) {
         // Delete_Row acts on the current row 2, the empty one just inserted.
         at(g, 2);
         e.Insert_Row(t);
         e.Delete_Row(t);
       },
       {"1", "2", "3"}},
      {"a variable typed below an empty row, taken at the exit",
       [&](OPC_UA_Client_Editor& e, plat::TGridRows& g, int t) {
         e.Enter_Table(t);
         // Copies row 1 cell by cell into row 5, below the empty row 4; the name is then changed
         // so it can be told apart.
         for (int c = 1; c < g.ColCount(); ++c) g.Set_Cells(c, 5, g.Cells(c, 1));
         g.Set_Cells(2, 5, g.Cells(2, 1) + "x");
         e.Exit_Table(t);
       },
       {"1", "2", "3", "1x"}},
  };
  // Every case runs on both tables, with a fresh editor each time.
  for (const int table : {OPC_UA_Read_Table, OPC_UA_Write_Table}) {
    const std::string prefix = table == OPC_UA_Read_Table ? "r" : "w";
    for (const Case& c : cases) {
      SCOPED_TRACE(prefix + ": " + c.what);
      Editor t;
      plat::Message_Recorder rec;
      t.Show(Three_And_Three());
      plat::TGridRows& g = table == OPC_UA_Read_Table ? t.read : t.write;
      c.run(t.e, g, table);
      Names_List expected;
      for (const std::string& n : c.read) expected.push_back(prefix + n);
      const auto list = [&] {
        const TOPC_UA_Server& s = t.e.Servers()[0];
        return Names(table == OPC_UA_Read_Table ? s.Var_List_R : s.Var_List_W);
      };
      // The list is checked three times: right after the command, after switching to the second
      // server and back, and after OK and a new showing.
      EXPECT_EQ(list(), expected) << "taken into the server";
      // To the second server and back: drawn again from the model.
      t.e.Select_Server_Row(2);
      t.e.Select_Server_Row(1);
      EXPECT_EQ(list(), expected) << "after switching servers";
      // The redrawn grid holds the names from row 1 on, with no gaps.
      for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(g.Cells(2, static_cast<int>(i) + 1), expected[i]);
      // OK writes them all, and the other table whole.
      ASSERT_TRUE(t.e.Ok(t.path)) << rec.last();
      t.e.Show(t.path);
      EXPECT_EQ(list(), expected) << "in the file";
      const TOPC_UA_Server& s = t.e.Servers()[0];
      // The table not under test keeps its three variables.
      EXPECT_EQ(Names(table == OPC_UA_Read_Table ? s.Var_List_W : s.Var_List_R).size(), 3u);
    }
  }
}

TEST(OPC_UA_Client_Editor, Without_A_Server_The_Tables_Are_Read_Only_And_Commands_Do_Nothing) {
  Editor t;
  plat::Message_Recorder rec;
  // A missing file loads with no server: one empty server row, no selection, and both tables
  // read-only.
  t.e.Show(t.dir.file("none.xml"));
  EXPECT_EQ(t.servers.RowCount(), 2);
  EXPECT_EQ(t.e.Selected_Server(), -1);
  EXPECT_FALSE(t.e.Tables_Editable(OPC_UA_Read_Table));
  EXPECT_TRUE(t.read.Read_Only(2, 1));
  t.read.Set_Current(2, 1);
  // Insert, copy, automatic positions and delete do nothing and ask nothing, and Modify_Server
  // must not call its window.
  t.e.Insert_Row(OPC_UA_Read_Table);
  t.e.Copy_Row(OPC_UA_Read_Table);
  t.e.Auto_Position();
  t.e.Delete_Server();
  t.e.Modify_Server([](TOPC_UA_Server&, int) {
    ADD_FAILURE() << "no server to modify";
    return false;
  });
  EXPECT_FALSE(t.e.Do_Copy_Read());
  EXPECT_TRUE(rec.messages.empty());
  // Only Scan_Server says why it did nothing.
  EXPECT_EQ(t.e.Scan_Server({}), false);
  EXPECT_EQ(rec.last(), "Error!! Select one Server OPC UA before use the Scan operation");
  // Adding one makes the tables editable.
  t.e.Add_Server([](TOPC_UA_Server& s, int form_type) {
    // Add_Server opens its window with form type 1; Modify_Server uses 2.
    EXPECT_EQ(form_type, 1);
    s = Named_Server("192.0.2.10");
    return true;
  });
  EXPECT_EQ(t.e.Selected_Server(), 0);
  EXPECT_TRUE(t.e.Tables_Editable(OPC_UA_Read_Table));
  EXPECT_FALSE(t.read.Read_Only(2, 1));
  // Column 0, the row numbers, stays read-only.
  EXPECT_TRUE(t.read.Read_Only(0, 1));
}

TEST(OPC_UA_Client_Editor, Server_Commands) {
  Editor t;
  plat::Message_Recorder rec;
  t.Show(Two_Servers);
  // Cancel in the server window adds nothing.
  t.e.Add_Server([](TOPC_UA_Server&, int) { return false; });
  // A window callback that returns false cancels, and no server is added.
  EXPECT_EQ(t.e.Servers().size(), 2u);
  t.e.Add_Server([](TOPC_UA_Server& s, int) {
    s = Named_Server("192.0.2.12");
    return true;
  });
  // The new server is appended as the third row.
  ASSERT_EQ(t.e.Servers().size(), 3u);
  EXPECT_EQ(t.servers.Cells(2, 3), "192.0.2.12");
  // Modify keeps the variables and the texts the window does not change.
  t.read.Set_Cells(10, 1, "2000");  // typed, not yet taken
  // Modify_Server first takes the Time typed in row 1 into the model, so the window sees "2000";
  // the variables stay after its change.
  t.e.Modify_Server([](TOPC_UA_Server& s, int form_type) {
    EXPECT_EQ(form_type, 2);
    EXPECT_EQ(s.ServerAddress, "192.0.2.10");
    EXPECT_EQ(s.Var_List_R.at(0).Time, "2000");
    s.Mnemonic = "changed";
    return true;
  });
  EXPECT_EQ(t.e.Servers()[0].Mnemonic, "changed");
  EXPECT_EQ(t.e.Servers()[0].Var_List_R.size(), 1u);
  // The Enable box.
  t.e.Server_Check_Box(2, true);
  // The check box on grid row 2 enables server index 1 and redraws its cell.
  EXPECT_TRUE(t.e.Servers()[1].Enable);
  EXPECT_EQ(t.servers.Cells(1, 2), "Y");
  // Delete asks 4789: No and Cancel keep the server, Yes deletes it and shows
  // the variables of the server that took its row.
  rec.answers = {Msg_Answer::No, Msg_Answer::Cancel, Msg_Answer::Yes};
  // No and Cancel both keep the server; the third answer, Yes, deletes the selected first server.
  t.e.Delete_Server();
  t.e.Delete_Server();
  EXPECT_EQ(t.e.Servers().size(), 3u);
  EXPECT_EQ(rec.last(), "Do you really want to delete the selected OPC UA Server?");
  t.e.Delete_Server();
  ASSERT_EQ(t.e.Servers().size(), 2u);
  // The former second server takes index 0 and is shown; it has no variables.
  EXPECT_EQ(t.e.Servers()[0].ServerAddress, "192.0.2.11");
  EXPECT_EQ(t.e.Shown_Server(), 0);
  EXPECT_EQ(t.read.Cells(2, 1), "");
  // A header plus two servers.
  EXPECT_EQ(t.servers.RowCount(), 3);
  // Deleting the last row's server: the selection moves up with the table.
  t.e.Select_Server_Row(2);
  // One Yes for each of the two deletes below.
  rec.answers = {Msg_Answer::Yes, Msg_Answer::Yes};
  t.e.Delete_Server();
  // Deleting the server on the last row moves the selection to the row above, index 0.
  EXPECT_EQ(t.e.Selected_Server(), 0);
  EXPECT_EQ(t.servers.Cells(2, 1), "192.0.2.11");
  // The last server deleted: one empty row, nothing shown.
  t.e.Delete_Server();
  // With no servers left, the table keeps one empty row.
  EXPECT_EQ(t.servers.RowCount(), 2);
  EXPECT_EQ(t.servers.Cells(2, 1), "");
  EXPECT_EQ(t.e.Selected_Server(), -1);
  EXPECT_FALSE(t.e.Tables_Editable(OPC_UA_Write_Table));
}

TEST(OPC_UA_Client_Editor, Automatic_Positions_After_4794) {
  Editor t;
  plat::Message_Recorder rec;
  t.Show(Two_Servers);
  // Server 1: Int16 at 10, so server 2's reads start at 12; its write after Float at 20: 24.
  t.e.Select_Server_Row(2);
  // Read row 1 is a Float, row 2 a disabled String of Length 4, and write row 1 an Int32; each
  // Position is left empty.
  Type_Row(t.read, 1, {"Y", "F", "Numeric", "1", "Float", "0", "Variable", "", "", "100", "", "0", "N", "N", "N", ""});
  Type_Row(t.read, 2, {"N", "S", "Numeric", "2", "String", "0", "Variable", "0", "4", "100", "", "0", "N", "N", "N", ""});
  Type_Row(t.write, 1, {"Y", "W", "Numeric", "3", "Int32", "0", "", "N", "N", "N", "", "", "0", "N", "N", "N", ""});
  // No leaves the positions as they were typed.
  rec.answers = {Msg_Answer::No};
  t.e.Auto_Position();
  EXPECT_EQ(rec.last(), "With this operation all the positions for this Server OPC UA will be overwritten. Do you "
                        "want to continue?");
  EXPECT_EQ(t.read.Cells(11, 1), "");
  rec.answers = {Msg_Answer::Yes};
  t.e.Auto_Position();
  // The Float is at 12, after server 1's Int16 at 10 plus 2 bytes. The String is at 16 although it
  // is disabled. The write is at 24, after server 1's Float at 20 plus 4 bytes.
  EXPECT_EQ(t.read.Cells(11, 1), "12");
  EXPECT_EQ(t.read.Cells(11, 2), "16");
  EXPECT_EQ(t.write.Cells(12, 1), "24");
  // The positions reach the model as well as the grid.
  EXPECT_EQ(t.e.Servers()[1].Var_List_R[1].Position, "16");
}

TEST(OPC_UA_Client_Editor, Ok_Checks_Then_Writes_The_File) {
  Editor t;
  plat::Message_Recorder rec;
  t.Show(Two_Servers);
  // Column 11 is Position in the read table, and 1500 is past its bound.
  t.read.Set_Cells(11, 1, "1500");
  EXPECT_FALSE(t.e.Ok(t.path));
  EXPECT_EQ(rec.last(), "Error in Server Number 1 in Read Variable 1!! Position must be between 0 and 1499");
  // A refused OK leaves the file as it was.
  EXPECT_EQ(testsupport::Read_Text(t.path), Two_Servers);
  t.read.Set_Cells(11, 1, "1499");
  ASSERT_TRUE(t.e.Ok(t.path));
  const std::string saved = testsupport::Read_Text(t.path);
  EXPECT_NE(saved.find("Position=\"1499\""), std::string::npos);
  // The password is saved unmasked.
  EXPECT_NE(saved.find("Password=\"pw-test-only\""), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(t.path.c_str(), &st), 0);
  // The saved file is readable and writable only by its owner.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Shown again: the same cells.
  t.e.Show(t.path);
  EXPECT_EQ(t.read.Cells(11, 1), "1499");
  EXPECT_EQ(t.write.Cells(2, 1), "Setpoint");
  // No .bak copy is left after a normal save.
  EXPECT_FALSE(std::filesystem::exists(t.path + ".bak"));
}

// A server setting is the item its text spells (blanks around, other
// letters); a text that spells none is said on opening, shown and saved as
// stored, beside a flag the window shows not ticked.
TEST(OPC_UA_Client_Editor, Server_Settings_Are_Their_Items_Or_Kept_And_Said) {
  Editor t;
  std::string text = Two_Servers;
  // Replaces the first occurrence of from, so Swap_All changes only in server 1's read variable.
  const auto set = [&](const std::string& from, const std::string& to) { text.replace(text.find(from), from.size(), to); };
  set("Authorization=\"Anonymous\"", "Authorization=\" anonymous \"");
  set("SecurityType=\"None\"", "SecurityType=\"sign \"");
  set("Swap_All=\"0\"", "Swap_All=\"x\"");
  set("Authorization=\"Username and Password\"", "Authorization=\"Anon\"");
  plat::Message_Recorder rec;
  // Both unfitting texts come in one message. " anonymous " and "sign " fit once blanks and letter
  // case are set aside, so they are not mentioned.
  t.Show(text);
  ASSERT_EQ(rec.count(), 1u);
  const std::string file = "The project file \"" + t.path + "\" holds a value that does not fit: ";
  EXPECT_EQ(rec.last(), file +
                            "server 1 (192.0.2.10), read variable 1 (\"Level\"), Swap_All = x (the field holds one of "
                            "1 or 0). The window shows not ticked in its place.\n" +
                            file +
                            "server 2 (192.0.2.11), Authorization = Anon (the field holds one of Anonymous, Username "
                            "and Password or Certificate). The window keeps it as stored; the server window offers "
                            "the items.\nOK saves what the window shows.\nWhile a server setting holds none of its "
                            "items, no configuration image is built from this file.");
  // Column 3 is Authorization and column 8 SecurityType.
  EXPECT_EQ(t.servers.Cells(3, 1), "Anonymous");
  EXPECT_EQ(t.servers.Cells(8, 1), "Sign");
  EXPECT_EQ(t.servers.Cells(3, 2), "Anon");
  // OK saves the fitted items, Anon as stored, and Swap_All as "0", the unticked box.
  ASSERT_TRUE(t.e.Ok(t.path)) << rec.last();
  const std::string saved = testsupport::Read_Text(t.path);
  EXPECT_NE(saved.find("Authorization=\"Anonymous\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("SecurityType=\"Sign\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Authorization=\"Anon\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Swap_All=\"0\""), std::string::npos) << saved;
}

// OK refuses a node identifier or namespace index that its field cannot hold
// (the file keeps what it held), and saves the extremes that fit unchanged.
TEST(OPC_UA_Client_Editor, Ok_Refuses_Node_Texts_Out_Of_Range_And_Saves_The_Extremes) {
  Editor t;
  plat::Message_Recorder rec;
  t.Show(Two_Servers);
  struct Case {
    plat::TGridRows* grid;
    int node_type, node_id, name_space;  // cells typed, in the table's columns
    const char* type;
    const char* id;
    const char* ns;
    const char* message;
  } cases[] = {
      {&t.read, 3, 4, 6, "Numeric", "42", "70000",
       "Error in Server Number 1 in Read Variable 1!! Name Space Index must be between 0 and 65535"},
      {&t.read, 3, 4, 6, "Numeric", "42", "-1",
       "Error in Server Number 1 in Read Variable 1!! Name Space Index must be between 0 and 65535"},
      {&t.read, 3, 4, 6, "Numeric", "4294967296", "0",
       "Error in Server Number 1 in Read Variable 1!! Node ID must be between 0 and 4294967295"},
      {&t.write, 3, 4, 6, "Guid", "00000001-12345-0003-0A0B-0C0D0E0F1011", "0",
       "Error in Server Number 1 in Write Variable 1!! Node ID must be a GUID as "
       "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX (hexadecimal digits)"},
  };
  for (const Case& c : cases) {
    // Each case starts from the file, which the refused OKs before it left unchanged.
    t.e.Show(t.path);
    c.grid->Set_Cells(c.node_type, 1, c.type);
    c.grid->Set_Cells(c.node_id, 1, c.id);
    c.grid->Set_Cells(c.name_space, 1, c.ns);
    // OK is refused, and the message names the table of the edited row.
    EXPECT_FALSE(t.e.Ok(t.path)) << c.id << " " << c.ns;
    EXPECT_EQ(rec.last(), c.message);
    EXPECT_EQ(testsupport::Read_Text(t.path), Two_Servers);
    // Nothing typed is lost: the cells still hold the texts.
    EXPECT_EQ(c.grid->Cells(c.node_id, 1), c.id);
    EXPECT_EQ(c.grid->Cells(c.name_space, 1), c.ns);
  }
  t.e.Show(t.path);
  // The largest node id and namespace go in the read row, a mixed-case GUID in the write row.
  t.read.Set_Cells(4, 1, "4294967295");
  t.read.Set_Cells(6, 1, "65535");
  t.write.Set_Cells(3, 1, "Guid");
  t.write.Set_Cells(4, 1, "ffffffff-0000-FFFF-0001-fedcba987654");
  t.write.Set_Cells(6, 1, "0");
  ASSERT_TRUE(t.e.Ok(t.path)) << rec.last();
  const std::string saved = testsupport::Read_Text(t.path);
  EXPECT_NE(saved.find("NodeID=\"4294967295\" VarType=\"Int16\" NameSpaceIndex=\"65535\""), std::string::npos)
      << saved;
  // The GUID is saved in upper case.
  EXPECT_NE(saved.find("NodeID=\"FFFFFFFF-0000-FFFF-0001-FEDCBA987654\" VarType=\"Float\" NameSpaceIndex=\"0\""),
            std::string::npos)
      << saved;
}

TEST(OPC_UA_Client_Editor, A_File_That_Cannot_Be_Loaded_Is_Named_And_Kept_As_Bak) {
  Editor t;
  plat::Message_Recorder rec;
  const std::string bad = "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\"/></OPC_UA_Server_List>"
                          "</OPC_UA_Client>";
  // The server element holds only Enable, so loading stops.
  t.Show(bad);
  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_NE(rec.last().find(t.path), std::string::npos);
  EXPECT_NE(rec.last().find(".bak"), std::string::npos);
  EXPECT_TRUE(t.e.Servers().empty());
  // OK succeeds with no servers and keeps the unloadable text in the .bak copy.
  ASSERT_TRUE(t.e.Ok(t.path));
  EXPECT_EQ(testsupport::Read_Text(t.path + ".bak"), bad);
}

// A load stopped by a missing attribute leaves the copy flags as they were,
// as in every other editor; a complete load clears them. The message reads
// as sentences with one period each.
TEST(OPC_UA_Client_Editor, A_Stopped_Load_Keeps_The_Copy_Flags) {
  const std::string missing_attribute =
      "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\"/></OPC_UA_Server_List></OPC_UA_Client>";
  const struct Case {
    const char* what;
    std::string file;
    bool stopped;
  } cases[] = {
      {"a server without its attributes", missing_attribute, true},
      {"not well-formed", "<OPC_UA_Client><OPC_UA_Server_List>", true},
      {"a complete file", Two_Servers, false},
  };
  // Each case runs for both tables: a row is copied in the first showing, then a new file is shown
  // on the same path.
  for (const Case& c : cases) {
    for (const int table : {OPC_UA_Read_Table, OPC_UA_Write_Table}) {
      SCOPED_TRACE(std::string(c.what) + (table == OPC_UA_Read_Table ? ", read table" : ", write table"));
      Editor t;
      plat::Message_Recorder rec;
      t.Show(Two_Servers);
      t.e.Select_Server_Row(1);
      (table == OPC_UA_Read_Table ? t.read : t.write).Set_Current(2, 1);
      t.e.Copy_Row(table);  // a row copied in the showing before
      const auto copied = [&] { return table == OPC_UA_Read_Table ? t.e.Do_Copy_Read() : t.e.Do_Copy_Write(); };
      ASSERT_TRUE(copied());
      t.Show(c.file);
      // A stopped load keeps the flag, and a complete one clears it.
      EXPECT_EQ(copied(), c.stopped);
      ASSERT_EQ(rec.messages.size(), c.stopped ? 1u : 0u);
      if (!c.stopped) continue;
      const std::string& text = rec.last();
      // The message must not double its periods.
      EXPECT_EQ(text.find(".."), std::string::npos) << text;
      EXPECT_EQ(text.find(". ."), std::string::npos) << text;
      EXPECT_NE(text.find(". No server is shown;"), std::string::npos) << text;
    }
  }
  Editor t;
  plat::Message_Recorder rec;
  t.Show(missing_attribute);
  // In the build's words, then what the window does.
  EXPECT_EQ(rec.last(), "The project file \"" + t.path +
                            "\" cannot be read: in server 1, the attribute ServerAddress is missing. No server is "
                            "shown; OK replaces the file and keeps the old one as \"" +
                            t.path + ".bak\".");
}

// A server with more variables than a table has rows: the window says so,
// naming the file as every message about a project file names it.
TEST(OPC_UA_Client_Editor, More_Variables_Than_Rows_Are_Said) {
  std::string variables;
  // Makes one more variable than OPC_UA_Max_Vars; the message below counts 1025 of them and shows
  // 1024.
  for (int i = 0; i <= OPC_UA_Max_Vars; ++i)
    variables += "<Variable Enable=\"1\" DisplayName=\"v" + std::to_string(i) +
                 "\" NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Int8\" NameSpaceIndex=\"0\" VarArray=\"Variable\" "
                 "Start=\"0\" Length=\"0\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"0\" Time=\"1000\" Position=\"0\" "
                 "StartBit=\"0\" Swap=\"0\" Swap_Word=\"0\" Swap_All=\"0\" Mnemonic=\"\"/>";
  Editor t;
  plat::Message_Recorder rec;
  t.Show("<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\" ServerAddress=\"192.0.2.10\" "
         "Authorization=\"Anonymous\" UserName=\"\" Password=\"\" Certificate=\"\" PrivateKey=\"\" "
         "SecurityType=\"None\" SecurityPolicy=\"Basic 256\" Mnemonic=\"\"><OPC_UA_Variables><OPC_UA_Read_Var>" +
         variables + "</OPC_UA_Read_Var><OPC_UA_Write_Var/></OPC_UA_Variables></OPC_UA_Server>"
                     "</OPC_UA_Server_List></OPC_UA_Client>");
  ASSERT_EQ(rec.count(), 1u);
  EXPECT_EQ(rec.last(), "The project file \"" + t.path +
                            "\" holds more variables than a table has rows (server 1: 1025 read and 0 write "
                            "variables). Only the first 1024 are shown, read-only; OK saves every variable unchanged.");
}

TEST(OPC_UA_Client_Editor, A_List_Longer_Than_The_Table_Is_Shown_Read_Only_And_Saved_Whole) {
  std::vector<TOPC_UA_Server> servers{Named_Server("192.0.2.10")};
  // 1030 enabled variables, at positions 0 to 1029.
  for (int i = 0; i < 1030; ++i) {
    TOPC_UA_Variable v;
    v.Enable = true;
    v.DispalyName = "v" + std::to_string(i);
    v.VarArray = "Variable";
    v.Time = "100";
    v.Position = std::to_string(i);
    servers[0].Var_List_R.push_back(v);
  }
  Editor t;
  plat::Message_Recorder rec;
  t.Show(OPC_UA_Client_Text(servers));
  ASSERT_EQ(rec.messages.size(), 1u);
  // The message comes as a warning.
  EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Warning);
  EXPECT_NE(rec.last().find("1030 read"), std::string::npos);
  // Row 1024, the last, shows v1023; the rest are not shown.
  EXPECT_EQ(t.read.Cells(2, 1024), "v1023");
  EXPECT_FALSE(t.e.Tables_Editable(OPC_UA_Read_Table));
  EXPECT_TRUE(t.read.Read_Only(2, 1));
  t.read.Set_Current(2, 1);
  // The table is read-only, so Insert_Row leaves row 1 as v0.
  t.e.Insert_Row(OPC_UA_Read_Table);
  EXPECT_EQ(t.read.Cells(2, 1), "v0");
  ASSERT_TRUE(t.e.Ok(t.path));
  // The saved file equals the text made from the model, with all 1030 variables unchanged.
  EXPECT_EQ(testsupport::Read_Text(t.path), OPC_UA_Client_Text(servers));
}

TEST(OPC_UA_Client_Editor, Scan_Appends_Replaces_Or_Adds_Nothing) {
  Editor t;
  plat::Message_Recorder rec;
  t.Show(Two_Servers);
  OPC_UA_Found_Var level;
  // Parse_Search_Line reads one result line; ns=2;i=43 becomes namespace 2 and the numeric id 43
  // seen in the row below.
  ASSERT_TRUE(Parse_Search_Line("Name: Level2 Type: Int16 Value: 7 NodeId: ns=2;i=43 Access: 1", level));
  OPC_UA_Scan_Request asked;
  OPC_UA_Scan_Windows windows;
  // The limits window receives 3 and 6 and raises min to 4, which the scan request then carries.
  windows.limits = [](int& min, int& max) {
    EXPECT_EQ(min, 3);
    EXPECT_EQ(max, 6);
    min = 4;
    return true;
  };
  windows.scan = [&](const OPC_UA_Scan_Request& r, std::vector<OPC_UA_Scan_Pick>& picks) {
    asked = r;
    // One pick, marked for reading and not for writing.
    picks = {{level, true, false}};
    return true;
  };
  // Yes to the append question appends the pick to the read list.
  rec.answers = {Msg_Answer::Yes};
  ASSERT_TRUE(t.e.Scan_Server(windows));
  EXPECT_EQ(asked.address, "192.0.2.10");
  EXPECT_EQ(asked.min, 4);
  EXPECT_EQ(rec.last(), "Do you want to append the new variables in Read?");
  const auto& r = t.e.Servers()[0].Var_List_R;
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(r[1].Enable);
  EXPECT_EQ(Row_Texts(t.read, 2), (std::vector<std::string>{"Y", "Level2", "Numeric", "43", "Int16", "2", "", "", "",
                                                            "", "", "0", "N", "N", "N", ""}));
  EXPECT_EQ(t.e.Servers()[0].Var_List_W.size(), 1u);  // nothing marked for writing: not asked
  // No replaces the read list with the picks.
  rec.answers = {Msg_Answer::No};
  ASSERT_TRUE(t.e.Scan_Server(windows));
  ASSERT_EQ(t.e.Servers()[0].Var_List_R.size(), 1u);
  EXPECT_EQ(t.e.Servers()[0].Var_List_R[0].DispalyName, "Level2");
  // Cancel returns false and changes nothing.
  rec.answers = {Msg_Answer::Cancel};
  EXPECT_FALSE(t.e.Scan_Server(windows));
  EXPECT_EQ(t.e.Servers()[0].Var_List_R.size(), 1u);
  // Cancel in the limits dialog: the scan window is not shown.
  windows.limits = [](int&, int&) { return false; };
  windows.scan = [](const OPC_UA_Scan_Request&, std::vector<OPC_UA_Scan_Pick>&) {
    ADD_FAILURE() << "scan window shown";
    return false;
  };
  EXPECT_FALSE(t.e.Scan_Server(windows));
}

TEST(OPC_UA_Client_Editor, Every_Text_Of_The_Editor_And_The_Scan_Has_Built_In_English) {
  // The text numbers the editor and the scan use; each must have a built-in text that is neither
  // empty nor a single blank.
  for (auto [first, last] : {std::pair{4400, 4432}, {4500, 4529}, {4600, 4612}, {4700, 4839}})
    for (int n = first; n <= last; ++n) {
      const std::string t = Builtin_Text(n);
      EXPECT_TRUE(!t.empty() && t != " ") << n;
    }
  // Every column header, and every hint where one is set, in the variable tables' definitions must
  // have a text.
  for (const rules::Table_Def& table : OPC_UA_Client_Vars_Def().tables)
    for (const rules::Column_Def& c : table.columns) {
      EXPECT_NE(Builtin_Text(c.header), " ");
      if (c.hint) EXPECT_NE(Builtin_Text(c.hint), " ");
    }
}

}  // namespace
