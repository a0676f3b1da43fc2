// From a new project to the OPC UA server section in the IIoT bank, offscreen,
// for model 10000: New project, Set Communication (OPC UA Server on port
// 4841), the variable editor typed through its lists and boxes, shown again,
// then Update Device.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "support/Qt_Test_Main.h"
#include "iiot/OPC_UA_Server_Rules.h"
#include "iiot/TFOPC_UA_Server_Access.h"
#include "parameters/TFParGen.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFNew_Project.h"
#include "common/UComon.h"
#include "shell/ui/Window_Registry.h"
#include "support/Main_Window_Start.h"
#include "support/Road.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using namespace testsupport;
using namespace ruletest;
namespace col = iiot::opcua_server;

// Both tests start from a new project on model 10000 and drive the main window's step buttons,
// with a modal runner answering each dialog.
class Tst_OPCUA_Server_Road : public QObject {
  Q_OBJECT
 private slots:
  void keyboard_type_choice_reaches_bank_4();
  void model_10000_project_to_bank() {
    Temp_Dir dir;
    Device_Model = 10000;
    // Points the program folder at the temporary folder, so the project and its files are created
    // there.
    Set_Program_Folder_For_Run(dir.path());
    auto w = std::make_unique<TFArbolyneFirmWare>();
    w->show();
    Create_Other_Windows();
    // Create_Other_Windows must run first, since it is what fills these window pointers.
    QVERIFY(FOPC_UA_Server_Access && FParGen);

    std::vector<std::string> problems;
    // The runner returns an int, so a QVERIFY there could not end the test; failures are collected
    // instead and reported at the end.
    auto expect = [&](bool ok, const std::string& what) {
      if (!ok) problems.push_back(what);
    };
    // Switches the editor branch between typing the variables and reading them back.
    bool check_reopened = false;
    std::vector<std::vector<std::string>> reopened;
    bool length_locked = false;
    const Modal_Runner new_project = New_Project_Typing("Line1");
    // The runner that was installed before is kept and restored once the test has passed its
    // checks.
    const Modal_Runner prev = Set_Modal_Runner([&](QDialog* d) -> int {
      d->setResult(QDialog::Rejected);
      if (qobject_cast<TFNew_Project*>(d)) return new_project(d);
      if (auto* p = qobject_cast<TFParGen*>(d)) {
        p->show();
        auto* iiot = p->findChild<QComboBox*>("CB_Select_IIoT_Protocol");
        expect(iiot != nullptr, "IIoT protocol list");
        if (iiot) {
          iiot->setCurrentIndex(iiot->findText("OPC UA Server"));
          emit iiot->activated(iiot->currentIndex());
        }
        auto* port = p->findChild<QLineEdit*>("E_OPC_UA_Server_Port");
        expect(port != nullptr, "server port");
        if (port) port->setText("4841");
        // A new project leaves the NTP poll time empty, and the window's check
        // asks for one when the NTP panel is shown.
        auto* poll = p->findChild<QLineEdit*>("E_NTP_Poll_Time");
        expect(poll != nullptr, "NTP poll time");
        if (poll) poll->setText("1000");
        return Ok_Result(p, p->Btn_OK);
      }
      if (auto* e = qobject_cast<TFOPC_UA_Server_Access*>(d)) {
        e->show();
        // If the window never becomes exposed, it is rejected with nothing typed, and the later
        // checks on the file and cells fail.
        if (!QTest::qWaitForWindowExposed(e)) return int(QDialog::Rejected);
        plat::TGrid* g = e->Grid(0);
        // In the reading pass, rows 1 to 4 are copied, the Length column is checked as read-only
        // in rows 1 and 2, and Cancel closes the window without writing.
        if (check_reopened) {
          for (int r = 1; r <= 4; ++r) reopened.push_back(Row_Texts(*g, r));
          length_locked = g->Read_Only(col::Length, 1) && g->Read_Only(col::Length, 2);
          e->Btn_Cancel->click();
          return e->result();
        }
        // Length is never typed: on reopening it reads 4 for Int32, 4 for Float and 1 for Boolean,
        // so the editor derives it from the type.
        expect(Pick_Cell(g, col::NodeType, 1, "Numeric"), "row 1 node type");
        expect(Pick_Cell(g, col::Type, 1, "Int32"), "row 1 type");
        expect(Type_Cell(g, col::Position, 1, "100"), "row 1 position");
        expect(Pick_Cell(g, col::StartBit, 1, "0"), "row 1 start bit");
        expect(Type_Cell(g, col::Name, 1, "temp"), "row 1 name");
        expect(Pick_Cell(g, col::ReadWrite, 1, "Read/Write"), "row 1 access");
        expect(Set_Box(g, col::Swap, 1, true), "row 1 swap");
        expect(Pick_Cell(g, col::NodeType, 2, "String"), "row 2 node type");
        expect(Pick_Cell(g, col::Type, 2, "Float"), "row 2 type");
        expect(Type_Cell(g, col::Position, 2, "104"), "row 2 position");
        expect(Type_Cell(g, col::Name, 2, "pressure"), "row 2 name");
        expect(Pick_Cell(g, col::ReadWrite, 2, "Read Only"), "row 2 access");
        // Row 3 is disabled before it is filled; it reads back "N" with an empty node type.
        expect(Set_Box(g, col::Enable, 3, false), "row 3 disabled");
        expect(Pick_Cell(g, col::Type, 3, "Boolean"), "row 3 type");
        expect(Type_Cell(g, col::Position, 3, "5"), "row 3 position");
        expect(Type_Cell(g, col::Name, 3, "off"), "row 3 name");
        return Ok_Result(e, e->Btn_OK);
      }
      // Any other dialog is rejected.
      return int(QDialog::Rejected);
    });

    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    QCOMPARE(Project_Name, std::string("Line1"));
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QVERIFY2(rec.count() == 0, rec.last().c_str());
    // The OPC UA Server choice made in Set Communication is what makes this step visible.
    QVERIFY(w->Button(Step_Ctl::Btn_OPC_UA_Server_Access)->isVisible());
    w->Button(Step_Ctl::Btn_OPC_UA_Server_Access)->click();
    QVERIFY2(rec.count() == 0, rec.last().c_str());
    // The editor's OK wrote the server file.
    QVERIFY(fs::exists(OPC_UA_Server_File));

    // Shown again: the same cells, Length locked at 4.
    check_reopened = true;
    w->Button(Step_Ctl::Btn_OPC_UA_Server_Access)->click();
    // Reset so that dialogs opened later go back to the typing branch.
    check_reopened = false;
    QCOMPARE(reopened.size(), size_t(4));
    QCOMPARE(reopened[0], (std::vector<std::string>{"Y", "Numeric", "Int32", "100", "0", "4", "temp", "Read/Write",
                                                    "Y", "N", "N", ""}));
    QCOMPARE(reopened[1], (std::vector<std::string>{"Y", "String", "Float", "104", "", "4", "pressure", "Read Only",
                                                    "N", "N", "N", ""}));
    QCOMPARE(reopened[2], (std::vector<std::string>{"N", "", "Boolean", "5", "", "1", "off", "Read/Write", "N", "N",
                                                    "N", ""}));
    QCOMPARE(reopened[3][col::Enable - 1], std::string("Y"));
    QVERIFY(length_locked);

    // Update Device.
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QVERIFY2(rec.count() == 0, rec.count() ? rec.last().c_str() : "");
    const std::string bank1 = Read_Text(Project_Path + "/bin/bank1.bin");
    const std::string bank4 = Read_Text(Project_Path + "/bin/bank4.bin");
    const std::string stm32 = Read_Text(Project_Path + "/bin/bank4_STM32.bin");
    // 63 bytes are the 49 bytes compared as hex plus 14 bytes of names: "temp" and "pressure",
    // each with its NUL; the disabled row's name is not there.
    QCOMPARE(bank4.size(), size_t(63));
    QCOMPARE(Hex_At(bank4, 0, 49), std::string("E9 12 02 00 10 00 0B 00 30 00 0B 00 0A 00 00 00 "
                                            "05 00 00 00 64 00 04 00 00 00 11 00 31 00 0B 00 "
                                            "09 00 00 00 68 00 04 00 00 00 00 01 36 00 0B 00 00"));
    // The length is given explicitly because of the embedded NULs.
    QCOMPARE(bank4.substr(49), std::string("temp\0pressure\0", 14));
    // The size is checked first, so reading index 0x6E6 stays in range.
    QVERIFY(bank1.size() > 0x6E6);
    QCOMPARE(U32_At(bank1, 0x620), 0xB0000u);
    QCOMPARE(static_cast<uint8_t>(bank1[0x6E6]), uint8_t(3));
    QCOMPARE(Hex_At(stm32, 0, 8), std::string("E9 12 02 00 10 00 12 08"));

    // Only the first collected problem is printed, but any problem fails the test.
    QVERIFY2(problems.empty(), problems.empty() ? "" : problems.front().c_str());
    Set_Modal_Runner(prev);
  }
};

// The same road with the Type of the variable chosen by keyboard alone
// (Tab from Node Type, arrow keys, Tab): the file and bank 4 get its length.
void Tst_OPCUA_Server_Road::keyboard_type_choice_reaches_bank_4() {
  Temp_Dir dir;
  Device_Model = 10000;
  Set_Program_Folder_For_Run(dir.path());
  auto w = std::make_unique<TFArbolyneFirmWare>();
  w->show();
  Create_Other_Windows();
  QVERIFY(FOPC_UA_Server_Access && FParGen);
  // This Road, from the support header, takes a hook for the settings window and one for the
  // editor instead of a single runner written here.
  Road road;
  road.on_settings = [](TFParGen* p) {
    if (auto* iiot = p->findChild<QComboBox*>("CB_Select_IIoT_Protocol")) {
      iiot->setCurrentIndex(iiot->findText("OPC UA Server"));
      emit iiot->activated(iiot->currentIndex());
    }
    if (auto* port = p->findChild<QLineEdit*>("E_OPC_UA_Server_Port")) port->setText("4841");
    if (auto* poll = p->findChild<QLineEdit*>("E_NTP_Poll_Time")) poll->setText("1000");
  };
  bool typed = false;
  // Any dialog other than the server editor, or one that never becomes exposed, is rejected with
  // nothing typed.
  road.on_editor = [&](QDialog* d) -> int {
    auto* e = qobject_cast<TFOPC_UA_Server_Access*>(d);
    if (!e || !QTest::qWaitForWindowExposed(e)) return int(QDialog::Rejected);
    plat::TGrid* g = e->Grid(0);
    // Type is chosen by keyboard alone and Length is left alone; the file then shows Length "2"
    // for Int16.
    typed = Tab_Into_And_Choose(g, col::Type, 1, "Int16") && Type_Cell(g, col::Position, 1, "100") &&
            Type_Cell(g, col::Name, 1, "level");
    return Ok_Result(e, e->Btn_OK);
  };
  plat::Message_Recorder rec;
  w->Button(Step_Ctl::Btn_New)->click();
  w->Button(Step_Ctl::Btn_Prm_Gen)->click();
  QVERIFY2(rec.count() == 0, rec.last().c_str());
  w->Button(Step_Ctl::Btn_OPC_UA_Server_Access)->click();
  QVERIFY(typed);
  QVERIFY2(rec.count() == 0, rec.last().c_str());
  const std::string text = Read_Text(OPC_UA_Server_File);
  // An empty StartBit and Length "2" show that the keyboard choice reached the file just as a pick
  // from the list would.
  QVERIFY2(text.find("Type=\"Int16\" Position=\"100\" StartBit=\"\" Length=\"2\" Name=\"level\" "
                     "ReadWrite=\"Read/Write\"") != std::string::npos,
           text.c_str());
  w->Button(Step_Ctl::Btn_CreateBin)->click();
  QVERIFY2(rec.count() == 0, rec.count() ? rec.last().c_str() : "");
  const std::string bank4 = Read_Text(Project_Path + "/bin/bank4.bin");
  // Port 4841, one variable; the variable: type 3 (Int16), position 100,
  // length 2, start bit 0, writable.
  QCOMPARE(Hex_At(bank4, 0, 4), std::string("E9 12 01 00"));
  // Only these two spans of bank 4 are compared; the other bytes are not checked here.
  QCOMPARE(Hex_At(bank4, 16, 12), std::string("03 00 00 00 64 00 02 00 00 00 01 00"));
}

ARBOLYN_QTEST_MAIN(Tst_OPCUA_Server_Road)
#include "tst_opcua_server_road.moc"
