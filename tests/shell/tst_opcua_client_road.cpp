// From a new project to the bank files of an OPC UA client (model 10000),
// offscreen: the IIoT choice in Set Communication, two servers added through
// the server window (the second disabled, its password shown masked), one
// read and one write variable typed into the editor's tables, OK, the same
// cells after reopening, and the Update step placing the 148-byte section at
// 0xB0000.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <deque>
#include <functional>
#include <vector>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFBoot.h"
#include "iiot/TFOPC_UA_Add_Server.h"
#include "iiot/TFOPC_UA_Client_Access.h"
#include "parameters/TFParGen.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "shell/TFNew_Project.h"
#include "support/Bank_Bytes.h"
#include "support/Main_Window_Start.h"

using namespace testsupport;
using namespace ruletest;

namespace {

// Holds what the runner types into one server window: the address, the index picked in the
// authentication list, the user, the password and the state of the enable box; by default it picks
// index 0 with the server enabled.
struct Server_Typing {
  std::string address;
  int auth = 0;
  std::string user, password;
  bool enable = true;
};

// Plays the user in each modal dialog for as long as it lives, choosing by the dialog's class what
// to type and click; the destructor restores the runner it replaced, so it must outlive every
// click in the test that opens a dialog.
class Road {
 public:
  // Given the client variable editor, its return becomes the dialog's result; while unset, the
  // editor is rejected untouched.
  std::function<int(TFOPC_UA_Client_Access*)> on_editor;
  // Each server window takes the front entry, so entries are used in the order the windows open;
  // when the queue is empty, the window is rejected with nothing typed.
  std::deque<Server_Typing> servers;
  // Class names of every dialog that reached the runner, in order; the test reads the last one to
  // see which window the Update step ended on.
  std::vector<std::string> shown;

  Road() {
    // The result is preset to Rejected so that a dialog no branch decides reads as rejected, and
    // the dialog is shown so key clicks reach its widgets.
    previous_ = Set_Modal_Runner([this](QDialog* d) -> int {
      shown.push_back(d->metaObject()->className());
      d->setResult(QDialog::Rejected);
      d->show();
      int r = QDialog::Rejected;
      if (auto* n = qobject_cast<TFNew_Project*>(d)) {
        n->E_New_Proj->setText("Line1");
        // The result is read back instead of assumed, so a name the window refuses shows up as a
        // rejected New step.
        QTest::keyClick(n->E_New_Proj, Qt::Key_Return);
        r = n->result();
      } else if (auto* p = qobject_cast<TFParGen*>(d)) {
        // If the list is missing, the choice is skipped but OK is still clicked, and the checks
        // that follow catch the gap.
        auto* c = qobject_cast<QComboBox*>(p->Control("CB_Select_IIoT_Protocol"));
        if (c) {
          c->setCurrentIndex(c->findText("OPC UA Client"));
          // setCurrentIndex alone does not emit activated, which Qt sends only for user picks, so
          // it is emitted by hand to make the window follow the choice.
          emit c->activated(c->currentIndex());
        }
        // A new project leaves the NTP poll time to the user.
        if (auto* ntp = qobject_cast<QLineEdit*>(p->Control("E_NTP_Poll_Time")); ntp && ntp->text().isEmpty())
          ntp->setText("1000");
        p->Btn_OK->click();
        r = p->result();
      } else if (auto* a = qobject_cast<TFOPC_UA_Add_Server*>(d)) {
        // An empty queue leaves r at Rejected, and the window is closed below.
        if (!servers.empty()) {
          const Server_Typing s = servers.front();
          servers.pop_front();
          a->CB_OPC_UA_Server_Enable->setChecked(s.enable);
          QTest::keyClicks(a->E_Server_Add, QString::fromStdString(s.address));
          // The authentication mode is chosen by index, not text; index 1 reads back as "Username
          // and Password" in the server row.
          a->CB_Auth->setCurrentIndex(s.auth);
          QTest::keyClicks(a->E_User, QString::fromStdString(s.user));
          QTest::keyClicks(a->E_Pass, QString::fromStdString(s.password));
          a->Btn_OK->click();
          r = a->result();
        }
      } else if (auto* e = qobject_cast<TFOPC_UA_Client_Access*>(d)) {
        if (on_editor) r = on_editor(e);
      }
      // No dialog is left visible after its branch, and r still reports what the branch read
      // before this reject.
      if (!d->isHidden()) d->reject();
      return r;
    });
  }
  // Restores the runner that was installed before this one.
  ~Road() { Set_Modal_Runner(previous_); }

 private:
  // The runner replaced by this one.
  plat::Modal_Runner previous_;
};

}  // namespace

class Tst_OPCUA_Client_Road : public QObject {
  Q_OBJECT
 private slots:
  // Each step button opens its dialogs modally and Road answers them, so every check after a click
  // sees what those dialogs left behind.
  void model_10000_from_new_project_to_bank_files() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 10000);
    Create_Other_Windows();
    Road road;
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QVERIFY2(rec.count() == 0, rec.last().c_str());
    QVERIFY(!w->Button(Step_Ctl::Btn_OPC_UA_Client_Access)->isHidden());

    // The second server uses authentication index 1 with a user and a password, and its enable box
    // is unticked.
    road.servers = {{"192.0.2.10", 0, "", "", true}, {"192.0.2.11", 1, "op", "pw-test-only", false}};
    bool typed = false;
    std::vector<std::string> server_row;
    // Two Add Server clicks use up both queued servers; row 2 is copied right away, with the
    // unticked box read as "N" and the password masked as eight stars.
    road.on_editor = [&](TFOPC_UA_Client_Access* e) {
      e->Btn_Add_Server->click();
      e->Btn_Add_Server->click();
      server_row = Row_Texts(*e->ACG_OPC_UA_Server, 2);
      e->ACG_OPC_UA_Server->setCurrentCell(0, 1);  // the first server
      plat::TGrid* r = e->ACG_OPC_UA_Var_R;
      // The && chain stops at the first cell that fails, leaving typed false, and the check after
      // the editor's click then fails.
      typed = Type_Cell(r, 2, 1, "Level") && Pick_Cell(r, 3, 1, "Numeric") && Type_Cell(r, 4, 1, "42") &&
              Pick_Cell(r, 5, 1, "Int16") && Type_Cell(r, 6, 1, "0") && Pick_Cell(r, 7, 1, "Variable") &&
              Type_Cell(r, 8, 1, "0") && Type_Cell(r, 9, 1, "0") && Type_Cell(r, 10, 1, "1000") &&
              Type_Cell(r, 11, 1, "10") && Pick_Cell(r, 12, 1, "0");
      // The write table sits on the second page, so that page is made current before its cells are
      // typed.
      e->PC_OPC_UA_Vars->setCurrentIndex(1);
      plat::TGrid* g = e->ACG_OPC_UA_Var_W;
      typed = typed && Type_Cell(g, 2, 1, "Setpoint") && Pick_Cell(g, 3, 1, "String") &&
              Type_Cell(g, 4, 1, "Setpoint") && Pick_Cell(g, 5, 1, "Float") && Type_Cell(g, 6, 1, "2") &&
              Tick_Cell(g, 8, 1) && Type_Cell(g, 12, 1, "20") && Pick_Cell(g, 13, 1, "0");
      e->Btn_OK->click();
      return e->result();
    };
    w->Button(Step_Ctl::Btn_OPC_UA_Client_Access)->click();
    QVERIFY(typed);
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(server_row, (std::vector<std::string>{"N", "192.0.2.11", "Username and Password", "op", "********", "",
                                                   "", "None", "Basic 256", ""}));

    // Reopened: the same cells.
    std::vector<std::vector<std::string>> seen;
    // Only reads the rows back and rejects, so reopening changes nothing stored.
    road.on_editor = [&](TFOPC_UA_Client_Access* e) {
      seen.push_back(Row_Texts(*e->ACG_OPC_UA_Server, 1));
      seen.push_back(Row_Texts(*e->ACG_OPC_UA_Server, 2));
      seen.push_back(Row_Texts(*e->ACG_OPC_UA_Var_R, 1));
      seen.push_back(Row_Texts(*e->ACG_OPC_UA_Var_W, 1));
      // Row 2 of the read table holds only the default enable "Y", which shows that a single read
      // variable was stored.
      seen.push_back(Row_Texts(*e->ACG_OPC_UA_Var_R, 2));
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_OPC_UA_Client_Access)->click();
    using Cells = std::vector<std::string>;
    QCOMPARE(seen, (std::vector<Cells>{
                       {"Y", "192.0.2.10", "Anonymous", "", "", "", "", "None", "Basic 256", ""},
                       server_row,
                       {"Y", "Level", "Numeric", "42", "Int16", "0", "Variable", "0", "0", "1000", "10", "0", "N",
                        "N", "N", ""},
                       {"Y", "Setpoint", "String", "Setpoint", "Float", "2", "", "Y", "N", "N", "", "20", "0", "N",
                        "N", "N", ""},
                       {"Y", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                   }));

    // Update Device.
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    // The Update step ends on TFBoot, which no branch handles, so the runner rejects it.
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(road.shown.back(), std::string("TFBoot"));
    const Bytes bank4 = File_Bytes(Project_Path + "/bin/bank4.bin");
    Bytes expect = Hex(
        "01 00 00 00 00 00 00 00 80 00 0B 00 10 00 0B 00"
        "81 00 0B 00 00 00 00 00 80 00 0B 00 80 00 0B 00 80 00 0B 00 80 00 0B 00"
        "01 00 00 00 02 00 00 00 02 00 00 00 38 00 0B 00"
        "00 00 00 00 2A 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "0A 00 00 00 E8 03 00 00 03 01 04 00 00 00 02 00"
        "02 00 03 00 08 00 00 00 8C 00 0B 00 00 00 00 00 00 00 00 00"
        "14 00 00 00 00 00 00 00 09 00 01 00 00 00 04 00 00");
    // The length is given because of the embedded NUL: 10 address characters, one NUL and 8
    // identifier characters make 19, while construction from a plain char pointer would stop at
    // the NUL.
    const std::string texts("192.0.2.10\0Setpoint", 19);  // the address, then the identifier
    expect.insert(expect.end(), texts.begin(), texts.end());
    // The size is checked before the bytes so that a length mismatch is reported on its own.
    QCOMPARE(bank4.size(), size_t(148));
    QCOMPARE(bank4, expect);
    const Bytes bank1 = File_Bytes(Project_Path + "/bin/bank1.bin");
    QCOMPARE(U32(bank1, 0x624), 0xB0000u);
    QCOMPARE(int(bank1.at(0x6E6)), 2);
  }
};

ARBOLYN_QTEST_MAIN(Tst_OPCUA_Client_Road)
#include "tst_opcua_client_road.moc"
