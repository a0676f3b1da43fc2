// The OPC UA server variable editor window offscreen: size, texts and
// columns, lengths set by a picked type with the Length lock, typed rows
// saved by OK and shown again, the delete question. With ARBOLYN_SHOT_DIR
// set, the window is saved as a picture there.

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "support/Qt_Test_Main.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/TFOPC_UA_Server_Access.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using namespace ruletest;
using Cells = std::vector<std::string>;
namespace col = iiot::opcua_server;

class Tst_OPCUA_Server_Editor_Window : public QObject {
  Q_OBJECT
  std::unique_ptr<Temp_Dir> dir_;

 private slots:
  // Runs once before every test: the built-in texts, the SW code shown in the window's label and a
  // server file inside a temporary directory are all set before any window is built, so no test
  // touches a file outside that directory.
  void initTestCase() {
    Builtin_Texts();
    SW_Code = "CF52410";
    dir_ = std::make_unique<Temp_Dir>();
    // dir_ is a member so the directory outlives every test; each test that saves removes this
    // file first and starts from an empty grid.
    OPC_UA_Server_File = dir_->file("OPC_UA_Server.xml");
  }

  // The window is built but not shown. Row 0 is the header, so rows 1 to 250 take variables.
  void size_texts_and_columns() {
    TFOPC_UA_Server_Access w;
    QCOMPARE(w.objectName(), QString("FOPC_UA_Server_Access"));
    QCOMPARE(w.size(), QSize(1200, 337));
    QCOMPARE(w.windowTitle(), QString("Definition of OPC UA Server Variables"));
    QCOMPARE(w.L_SW_Code->text(), QString("CF52410"));
    QCOMPARE(w.Btn_OK->text(), QString("OK"));
    QCOMPARE(w.Btn_PasteRow->text(), QString("Paste Row"));
    plat::TGrid* g = w.Grid(0);
    QCOMPARE(g->ColCount(), 13);
    QCOMPARE(g->RowCount(), 251);
    QCOMPARE(g->Cells(col::NodeType, 0), std::string("Node Type"));
    QCOMPARE(g->Cells(col::ReadWrite, 0), std::string("R/W"));
    QCOMPARE(g->Cells(col::SwapAll, 0), std::string("Swap All"));
    QCOMPARE(g->Combo_Items(col::Type).size(), size_t(13));
    QCOMPARE(g->Combo_Items(col::StartBit).back(), std::string("7"));
    QCOMPARE(g->Combo_Items(col::ReadWrite), (std::vector<std::string>{"Read Only", "Read/Write"}));
    // Each cell of the four box columns holds its own check box.
    for (int c : {col::Enable, col::Swap, col::SwapWord, col::SwapAll}) {
      QVERIFY(g->Has_Check(c, 1));
      QVERIFY(g->Has_Check(c, 250));
      QVERIFY(!g->Has_Check(c, 0));
    }
    QVERIFY(!g->Has_Check(col::Length, 1));
  }

  void picked_type_sets_length_and_access() {
    // With no file to load, every row starts from the defaults.
    std::filesystem::remove(OPC_UA_Server_File);
    TFOPC_UA_Server_Access w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    plat::TGrid* g = w.Grid(0);
    // Even the last row, 250, starts with Enable on and Swap off.
    QVERIFY(g->Checked(col::Enable, 250));
    QVERIFY(!g->Checked(col::Swap, 250));
    // Picking a fixed-size type such as Int32 writes its Length (4) and locks the cell, and the
    // blank R/W gets Read/Write.
    QVERIFY(Pick_Cell(g, col::Type, 1, "Int32"));
    QCOMPARE(g->Cells(col::Length, 1), std::string("4"));
    QVERIFY(g->Read_Only(col::Length, 1));
    QCOMPARE(g->Cells(col::ReadWrite, 1), std::string("Read/Write"));
    QVERIFY(Pick_Cell(g, col::Type, 2, "Double"));
    QCOMPARE(g->Cells(col::Length, 2), std::string("8"));
    // String: 10 and editable; the user may type another length.
    QVERIFY(Pick_Cell(g, col::ReadWrite, 3, "Read Only"));
    QVERIFY(Pick_Cell(g, col::Type, 3, "String"));
    QCOMPARE(g->Cells(col::Length, 3), std::string("10"));
    QVERIFY(!g->Read_Only(col::Length, 3));
    QCOMPARE(g->Cells(col::ReadWrite, 3), std::string("Read Only"));
    QVERIFY(Type_Cell(g, col::Length, 3, "20"));
    // A locked Length takes no typing.
    QVERIFY(!Type_Cell(g, col::Length, 1, "7"));
    QCOMPARE(g->Cells(col::Length, 1), std::string("4"));
    // Rejecting closes without saving.
    w.reject();
  }

  // A Type chosen with the keyboard (Tab from Node Type, arrow keys, Tab)
  // sets Length and R/W as a pick with the mouse does; the file gets them.
  void keyboard_type_choice_sets_length_and_access() {
    // The same flow as the mouse test, but the type is chosen with the keyboard, and the file is
    // checked after OK.
    std::filesystem::remove(OPC_UA_Server_File);
    TFOPC_UA_Server_Access w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    plat::TGrid* g = w.Grid(0);
    QVERIFY(Tab_Into_And_Choose(g, col::Type, 1, "Int16"));
    QCOMPARE(g->Cells(col::Length, 1), std::string("2"));
    QVERIFY(g->Read_Only(col::Length, 1));
    QCOMPARE(g->Cells(col::ReadWrite, 1), std::string("Read/Write"));
    // Tab went on to Position: typed there.
    auto type_position = [g](int row, const char* text) {
      auto* position = qobject_cast<QLineEdit*>(g->indexWidget(g->Cell_Index(col::Position, row)));
      if (!position) return false;
      QTest::keyClicks(position, text);
      QTest::keyClick(position, Qt::Key_Return);
      return QTest::qWaitFor([&] { return g->Cells(col::Position, row) == text; }, testsupport::Hang_Guard_Ms);
    };
    QVERIFY(type_position(1, "100"));
    QVERIFY(Tab_Into_And_Choose(g, col::Type, 2, "String"));
    QCOMPARE(g->Cells(col::Length, 2), std::string("10"));
    QVERIFY(!g->Read_Only(col::Length, 2));
    QVERIFY(type_position(2, "102"));
    // The recorder catches every message the window shows. A count of 0 means OK raised no error.
    plat::Message_Recorder rec;
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(0));
    const std::string text = Read_Text(OPC_UA_Server_File);
    // The attributes are saved in this order. StartBit and Name were never set and are written
    // empty.
    QVERIFY2(text.find("Type=\"Int16\" Position=\"100\" StartBit=\"\" Length=\"2\" Name=\"\" "
                       "ReadWrite=\"Read/Write\"") != std::string::npos,
             text.c_str());
    QVERIFY2(text.find("Type=\"String\" Position=\"102\" StartBit=\"\" Length=\"10\"") != std::string::npos,
             text.c_str());
  }

  // Three variables, Insert Row at row 2, OK: all three are written.
  void insert_row_then_ok_writes_every_variable() {
    std::filesystem::remove(OPC_UA_Server_File);
    TFOPC_UA_Server_Access w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    plat::TGrid* g = w.Grid(0);
    for (int r = 1; r <= 3; ++r) {
      QVERIFY(Pick_Cell(g, col::Type, r, "Int16"));
      QVERIFY(Type_Cell(g, col::Position, r, std::to_string(2 * r)));
      QVERIFY(Type_Cell(g, col::Name, r, "v" + std::to_string(r)));
    }
    // The current cell is on row 1, one column before Type. After Insert Row, v3 has moved from
    // row 3 to row 4, so one blank row went in before it.
    g->setCurrentCell(1, col::Type - 1);
    w.Btn_InsRow->click();
    QCOMPARE(g->Cells(col::Name, 4), std::string("v3"));
    plat::Message_Recorder rec;
    // OK must still write all three variables, with a blank row now among them.
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const std::string text = Read_Text(OPC_UA_Server_File);
    for (const char* name : {"Name=\"v1\"", "Name=\"v2\"", "Name=\"v3\""})
      QVERIFY2(text.find(name) != std::string::npos, name);
  }

  // A String's Length past its 16-bit field is refused at OK, the window
  // stays open and nothing is written; 65535 is saved as typed.
  void string_length_past_its_field_refused_at_ok() {
    // A fresh window with no file. Each refused OK below must leave the file absent.
    std::filesystem::remove(OPC_UA_Server_File);
    TFOPC_UA_Server_Access w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    plat::TGrid* g = w.Grid(0);
    QVERIFY(Pick_Cell(g, col::Type, 1, "String"));
    QVERIFY(Type_Cell(g, col::Position, 1, "0"));
    // 70000 is just past 16 bits, 5000000000 is past 32 bits and -1 is below zero. All three get
    // the same row-1 error.
    for (const char* length : {"70000", "5000000000", "-1"}) {
      QVERIFY(Type_Cell(g, col::Length, 1, length));
      plat::Message_Recorder rec;
      w.Btn_OK->click();
      QCOMPARE(rec.last(), std::string("Error row 1!! Length must be a whole number from 0 to 65535"));
      QVERIFY(w.isVisible());
      QVERIFY(!std::filesystem::exists(OPC_UA_Server_File));
    }
    // 65535, the top of the range, is accepted and saved.
    QVERIFY(Type_Cell(g, col::Length, 1, "65535"));
    plat::Message_Recorder rec;
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const std::string text = Read_Text(OPC_UA_Server_File);
    QVERIFY2(text.find("Type=\"String\" Position=\"0\" StartBit=\"\" Length=\"65535\"") != std::string::npos,
             text.c_str());
  }

  void typed_rows_saved_and_shown_again() {
    std::filesystem::remove(OPC_UA_Server_File);
    {
      TFOPC_UA_Server_Access w;
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      plat::TGrid* g = w.Grid(0);
      QVERIFY(Pick_Cell(g, col::NodeType, 1, "Numeric"));
      QVERIFY(Pick_Cell(g, col::Type, 1, "Int32"));
      QVERIFY(Type_Cell(g, col::Position, 1, "100"));
      QVERIFY(Pick_Cell(g, col::StartBit, 1, "0"));
      QVERIFY(Type_Cell(g, col::Name, 1, "temp"));
      QVERIFY(Set_Box(g, col::Swap, 1, true));
      QVERIFY(Pick_Cell(g, col::Type, 2, "String"));
      QVERIFY(Type_Cell(g, col::Length, 2, "20"));
      // The Position text is saved and shown again exactly as typed.
      QVERIFY(Type_Cell(g, col::Position, 2, "$7CF"));
      plat::Message_Recorder rec;
      w.Btn_OK->click();
      QCOMPARE(rec.count(), size_t(0));
      QCOMPARE(w.result(), int(QDialog::Accepted));
    }
    TFOPC_UA_Server_Access w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    plat::TGrid* g = w.Grid(0);
    // Row_Texts reads boxes as "Y" or "N". Row 2 never had a Node Type picked, so it stays blank.
    QCOMPARE(Row_Texts(*g, 1), (Cells{"Y", "Numeric", "Int32", "100", "0", "4", "temp", "Read/Write", "Y", "N", "N", ""}));
    QCOMPARE(Row_Texts(*g, 2), (Cells{"Y", "", "String", "$7CF", "", "20", "", "Read/Write", "N", "N", "N", ""}));
    // On loading, the lock comes back from the saved type: locked for Int32, open for String and
    // for the blank row 3.
    QVERIFY(g->Read_Only(col::Length, 1));
    QVERIFY(!g->Read_Only(col::Length, 2));
    QVERIFY(!g->Read_Only(col::Length, 3));
    // A picture is taken only when the variable is set and not empty.
    if (!qEnvironmentVariableIsEmpty("ARBOLYN_SHOT_DIR"))
      w.grab().save(qEnvironmentVariable("ARBOLYN_SHOT_DIR") + "/opcua_server_editor.png");

    // A failed check keeps the window open.
    QVERIFY(Type_Cell(g, col::Position, 2, "2000"));
    plat::Message_Recorder rec;
    w.Btn_OK->click();
    QCOMPARE(rec.last(), std::string("Error row 2!! Position Must be Between 0 and 1999"));
    QVERIFY(w.isVisible());

    // Delete Row asks with the row number.
    rec.answers.push_back(plat::Msg_Answer::No);
    g->setCurrentCell(4, 3);
    w.Btn_DelRow->click();
    QCOMPARE(rec.last(), std::string("Are you sure to delete the Row number 5"));
    // Closes without saving.
    w.reject();
  }
};

ARBOLYN_QTEST_MAIN(Tst_OPCUA_Server_Editor_Window)
#include "tst_opcua_server_editor_window.moc"
