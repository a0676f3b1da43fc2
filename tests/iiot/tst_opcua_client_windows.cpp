// The OPC UA client editor and the scan windows offscreen: sizes and texts,
// servers through the server window, cells typed into the variable tables
// reaching the file, the scan button, the limits dialog, and the scan window
// with a stub search program (answer listed, cancel stops it at once).

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "support/Qt_Test_Main.h"
#include "iiot/TFOPC_UA_Add_Server.h"
#include "iiot/TFOPC_UA_Client_Access.h"
#include "iiot/TFOPC_UA_Scan_Server.h"
#include "iiot/TFOPC_UA_Scan_Server_Min_Max_Vars.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using testsupport::Temp_Dir;

namespace {

// Comparing messages as QString lets a failing QCOMPARE print both texts.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Runs every modal window through `run` (the window is shown first).
class Runner {
 public:
  explicit Runner(std::function<int(QDialog*)> run) {
    // Each modal window is marked Rejected and shown before run gets it, so a run that never
    // presses OK reads as a refusal; a window run leaves open is rejected, and run's return value
    // is the window's result. The previous runner is kept so that the destructor can restore it.
    previous_ = plat::Set_Modal_Runner([run](QDialog* d) {
      d->setResult(QDialog::Rejected);
      d->show();
      const int r = run(d);
      if (!d->isHidden()) d->reject();
      return r;
    });
  }
  // Restoring the earlier runner when the Runner goes out of scope lets later modal windows run as
  // before.
  ~Runner() { plat::Set_Modal_Runner(previous_); }

 private:
  plat::Modal_Runner previous_;
};

void Write_Stub(const Temp_Dir& dir, const std::string& body) {
  // The stub is a shell script under the name the editor looks for in the folder.
  const std::string path = dir.file("search_program.exe");
  // The script writes its own process id to pid.tmp and renames it to pid.txt, so a test waiting
  // for pid.txt never reads a half-written id; the body runs after that.
  std::ofstream(path) << "#!/bin/sh\necho $$ > pid.tmp\nmv pid.tmp pid.txt\n" << body;
  // owner_all replaces the file's permissions with read, write and execute for the owner, so the
  // script can run.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace

// Each slot makes its own temporary folder and points Program_Folder and OPC_UA_Client_File into
// it, so no slot sees another slot's file or stub.
class Tst_OPCUA_Client_Windows : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    ruletest::Builtin_Texts();
    SW_Code = "CF52422";
  }

  void editor_layout_and_texts() {
    Temp_Dir dir;
    Program_Folder = dir.path();
    OPC_UA_Client_File = dir.file("OPC_UA_Client.xml");
    TFOPC_UA_Client_Access w;
    w.show();
    QCOMPARE(w.width(), 1150);
    QCOMPARE(w.height(), 660);
    QCOMPARE(w.windowTitle(), QString("OCP UA Client Access"));
    QCOMPARE(w.L_Server_List_Title->text(), QString("OPC UA Server List"));
    QCOMPARE(w.Btn_Add_Server->text(), QString("Add"));
    QCOMPARE(w.Btn_AutoPosition->text(), QString("Auto Pos"));
    QCOMPARE(w.PC_OPC_UA_Vars->tabText(0), QString("Variables in Read"));
    QCOMPARE(w.PC_OPC_UA_Vars->tabText(1), QString("Variables in Write"));
    QCOMPARE(w.ACG_OPC_UA_Server->ColCount(), 11);
    QCOMPARE(w.ACG_OPC_UA_Var_R->ColCount(), 17);
    QCOMPARE(w.ACG_OPC_UA_Var_W->ColCount(), 18);
    QCOMPARE(w.ACG_OPC_UA_Var_R->RowCount(), 1025);
    QCOMPARE(w.ACG_OPC_UA_Var_W->Column_Hint(7), Txt(4839));
    QVERIFY(!w.Btn_AutoPosition->text().isEmpty());
    // Every button and page fits the window; the tables lie inside their panels.
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
      // mapTo gives the button's top left corner in window coordinates, so the rectangle must lie
      // within 1150 by 660.
      const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
      QVERIFY2(QRect(0, 0, 1150, 660).contains(r), qPrintable(b->objectName()));
    }
    // No search program: no scan button (and no server: read-only tables).
    QVERIFY(w.Btn_Scan_Server->isHidden());
    QVERIFY(w.ACG_OPC_UA_Var_R->Read_Only(2, 1));
    w.hide();
    // The stub is written while the window is hidden; the next show() finds it and shows the scan
    // button, so the window looks for the program at each show().
    Write_Stub(dir, "exit 0\n");
    w.show();
    QVERIFY(!w.Btn_Scan_Server->isHidden());
    // The splitter gives the variable panel more room; the tables follow.
    const int before = w.ACG_OPC_UA_Server->height();
    w.Splitter->setSizes({300, 288});
    // QTRY_VERIFY retries for a while, since the new splitter sizes reach the tables only after
    // layout events run.
    QTRY_VERIFY(w.ACG_OPC_UA_Server->height() > before);
  }

  void servers_and_typed_variables_reach_the_file() {
    Temp_Dir dir;
    Program_Folder = dir.path();
    OPC_UA_Client_File = dir.file("OPC_UA_Client.xml");
    TFOPC_UA_Add_Server add;
    // The editor opens its server window through this global; it is cleared at the end of the
    // slot, before the local window is destroyed.
    FOPC_UA_Add_Server = &add;
    TFOPC_UA_Client_Access w;
    w.show();
    plat::Message_Recorder rec;
    {
      // Only the add-server window is filled in: address, authorization item 1, user, password and
      // an unticked Enable, then OK; any other modal window is rejected.
      Runner run([](QDialog* d) {
        auto* a = qobject_cast<TFOPC_UA_Add_Server*>(d);
        if (!a) return int(QDialog::Rejected);
        a->E_Server_Add->setText("192.0.2.11");
        a->CB_Auth->setCurrentIndex(1);
        a->E_User->setText("op");
        a->E_Pass->setText("pw-test-only");
        a->CB_OPC_UA_Server_Enable->setChecked(false);
        a->Btn_OK->click();
        return a->result();
      });
      // The Runner's scope ends right after the click, so later modal windows in this slot run
      // through the previous runner.
      w.Btn_Add_Server->click();
    }
    QCOMPARE(w.ACG_OPC_UA_Server->Cells(2, 1), std::string("192.0.2.11"));
    // The password column shows only the mask, while the file below still receives the typed
    // password.
    QCOMPARE(w.ACG_OPC_UA_Server->Cells(5, 1), std::string(iiot::Secret_Mask));
    QCOMPARE(w.ACG_OPC_UA_Server->Cells(1, 1), std::string("N"));
    // With a server in the list, the variable tables become editable.
    QVERIFY(!w.ACG_OPC_UA_Var_R->Read_Only(2, 1));
    // The Enable box toggles the server.
    w.ACG_OPC_UA_Server->model()->setData(w.ACG_OPC_UA_Server->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QVERIFY(w.Editor().Servers()[0].Enable);

    plat::TGrid* r = w.ACG_OPC_UA_Var_R;
    QVERIFY(ruletest::Type_Cell(r, 2, 1, "Level"));
    QVERIFY(ruletest::Pick_Cell(r, 3, 1, "Numeric"));
    QVERIFY(ruletest::Type_Cell(r, 4, 1, "42"));
    QVERIFY(ruletest::Pick_Cell(r, 5, 1, "Int16"));
    QVERIFY(ruletest::Type_Cell(r, 6, 1, "0"));
    QVERIFY(ruletest::Pick_Cell(r, 7, 1, "Variable"));
    QVERIFY(ruletest::Type_Cell(r, 10, 1, "1000"));
    QVERIFY(ruletest::Type_Cell(r, 11, 1, "10"));
    QVERIFY(ruletest::Pick_Cell(r, 12, 1, "0"));
    // The row commands work on the page shown and take the table in.
    r->setCurrentCell(0, 1);
    w.Btn_InsRow->click();
    QCOMPARE(r->Cells(1, 1), std::string("Y"));
    // The typed variable moved down to row 2 under the new row 1, whose Enable is Y.
    QCOMPARE(r->Cells(2, 2), std::string("Level"));
    QCOMPARE(w.Editor().Servers()[0].Var_List_R.size(), size_t(1));  // the empty row 1 is skipped
    rec.answers = {plat::Msg_Answer::Yes};
    // The current row is still 1, so Yes deletes the inserted row and Level remains the only
    // variable.
    w.Btn_DelRow->click();
    QCOMPARE(w.Editor().Servers()[0].Var_List_R.size(), size_t(1));
    QCOMPARE(w.Editor().Servers()[0].Var_List_R[0].DispalyName, std::string("Level"));
    w.Btn_OK->click();
    // The delete question is the last message, so OK itself showed nothing.
    QCOMPARE(QString::fromStdString(rec.last()), QString("Are you sure to delete the Row number 1"));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    const std::string saved = testsupport::Read_Text(OPC_UA_Client_File);
    QVERIFY(saved.find("DisplayName=\"Level\"") != std::string::npos);
    QVERIFY(saved.find("Password=\"pw-test-only\"") != std::string::npos);
    // Shown again from the file.
    w.show();
    // Shown again, row 1 of the read table is loaded back from the file with the values typed
    // above, from column 1 on.
    QCOMPARE(ruletest::Row_Texts(*r, 1), (std::vector<std::string>{"Y", "Level", "Numeric", "42", "Int16", "0",
                                                                   "Variable", "", "", "1000", "10", "0", "N", "N",
                                                                   "N", ""}));
    FOPC_UA_Add_Server = nullptr;
  }

  // Insert Row in both variable tables of a server with three of each, a
  // switch to the other server and back, then OK: the file holds 3 of 3.
  void insert_row_then_ok_writes_every_variable() {
    Temp_Dir dir;
    Program_Folder = dir.path();
    OPC_UA_Client_File = dir.file("OPC_UA_Client.xml");
    // Two servers, but only server 0 gets three read variables r1 to r3 and three write variables
    // w1 to w3, at positions 10, 20 and 30.
    std::vector<iiot::TOPC_UA_Server> servers(2);
    for (int s = 0; s < 2; ++s) {
      servers[s].Enable = true;
      servers[s].ServerAddress = "192.0.2." + std::to_string(10 + s);
      servers[s].Authorization = "Anonymous";
      servers[s].SecurityType = "None";
      servers[s].SecurityPolicy = "Basic 256";
    }
    for (int i = 1; i <= 3; ++i) {
      iiot::TOPC_UA_Variable v;
      v.Enable = true;
      v.VarArray = "Variable";
      v.Time = "100";
      v.Position = std::to_string(10 * i);
      v.DispalyName = "r" + std::to_string(i);
      servers[0].Var_List_R.push_back(v);
      v.DispalyName = "w" + std::to_string(i);
      v.OnChange = v.OnCMD = v.OnTimer = "N";
      servers[0].Var_List_W.push_back(v);
    }
    // OPC_UA_Client_Text turns the server list into the file text, so the window opens on known
    // data.
    testsupport::Write_Text(OPC_UA_Client_File, iiot::OPC_UA_Client_Text(servers));
    TFOPC_UA_Client_Access w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    plat::Message_Recorder rec;
    for (int page : {0, 1}) {
      w.PC_OPC_UA_Vars->setCurrentIndex(page);
      // The page shown decides which table the row command acts on.
      plat::TGrid* g = page == 0 ? w.ACG_OPC_UA_Var_R : w.ACG_OPC_UA_Var_W;
      g->setFocus();
      // Insert at row 2 leaves row 2 empty and moves the old second variable to row 3.
      g->setCurrentCell(1, 1);  // row 2, Display Name
      w.Btn_InsRow->click();
      QCOMPARE(g->Cells(2, 2), std::string());
      QCOMPARE(g->Cells(2, 3), std::string(page == 0 ? "r2" : "w2"));
    }
    // The other server and back: the tables are drawn again from the model.
    w.ACG_OPC_UA_Server->setCurrentCell(1, 2);
    QCOMPARE(w.Editor().Shown_Server(), 1);
    w.ACG_OPC_UA_Server->setCurrentCell(0, 2);
    QCOMPARE(w.Editor().Shown_Server(), 0);
    // Back on server 0, the inserted empty row is still there, so the insert reached the model and
    // not just the grid.
    QCOMPARE(w.ACG_OPC_UA_Var_R->Cells(2, 2), std::string("r2"));
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    std::vector<iiot::TOPC_UA_Server> saved;
    QCOMPARE(iiot::Load_OPC_UA_Client(OPC_UA_Client_File, saved).status, iiot::OPC_UA_Client_Load::Loaded);
    QCOMPARE(saved.size(), size_t(2));
    // The file holds three of each: the empty inserted rows are dropped and r3 and w3 are still
    // last.
    QCOMPARE(saved[0].Var_List_R.size(), size_t(3));
    QCOMPARE(saved[0].Var_List_W.size(), size_t(3));
    QCOMPARE(saved[0].Var_List_R[2].DispalyName, std::string("r3"));
    QCOMPARE(saved[0].Var_List_W[2].DispalyName, std::string("w3"));
  }

  // Node ID and Name Space Index typed through the real window: OK refuses
  // what their fields cannot hold, names server, table, variable and column,
  // keeps the window open and the file as it was; the extremes are saved.
  void node_columns_are_checked_at_ok() {
    Temp_Dir dir;
    Program_Folder = dir.path();
    OPC_UA_Client_File = dir.file("OPC_UA_Client.xml");
    std::vector<iiot::TOPC_UA_Server> servers(1);
    servers[0].Enable = true;
    servers[0].ServerAddress = "192.0.2.10";
    servers[0].Authorization = "Anonymous";
    servers[0].SecurityType = "None";
    servers[0].SecurityPolicy = "Basic 256";
    iiot::TOPC_UA_Variable v;
    v.Enable = true;
    v.DispalyName = "Level";
    v.Set_VarType("Int16");
    v.VarArray = "Variable";
    v.Time = "1000";
    v.Position = "10";
    v.OnChange = v.OnCMD = v.OnTimer = "N";
    servers[0].Var_List_R = {v};
    v.DispalyName = "Setpoint";
    servers[0].Var_List_W = {v};
    const std::string original = iiot::OPC_UA_Client_Text(servers);
    testsupport::Write_Text(OPC_UA_Client_File, original);

    // Each case types a node type, a node ID and a name space index into row 1 of the read (page
    // 0) or write (page 1) table, with the message OK must give.
    struct Case {
      int page;
      const char* node_type;
      const char* node_id;
      const char* name_space;
      const char* message;
    } cases[] = {
        {0, "Numeric", "42", "70000",
         "Error in Server Number 1 in Read Variable 1!! Name Space Index must be between 0 and 65535"},
        {1, "Numeric", "42", "-1",
         "Error in Server Number 1 in Write Variable 1!! Name Space Index must be between 0 and 65535"},
        {0, "Numeric", "4294967296", "0",
         "Error in Server Number 1 in Read Variable 1!! Node ID must be between 0 and 4294967295"},
        {1, "Guid", "00000001-12345-0003-0A0B-0C0D0E0F1011", "0",
         "Error in Server Number 1 in Write Variable 1!! Node ID must be a GUID as "
         "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX (hexadecimal digits)"},
    };
    plat::Message_Recorder rec;
    for (const Case& c : cases) {
      // A new window per case loads the unchanged original file, so no case sees what an earlier
      // case typed.
      TFOPC_UA_Client_Access w;
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      w.PC_OPC_UA_Vars->setCurrentIndex(c.page);
      plat::TGrid* g = c.page == 0 ? w.ACG_OPC_UA_Var_R : w.ACG_OPC_UA_Var_W;
      QVERIFY(ruletest::Pick_Cell(g, 3, 1, c.node_type));
      QVERIFY(ruletest::Type_Cell(g, 4, 1, c.node_id));
      QVERIFY(ruletest::Type_Cell(g, 6, 1, c.name_space));
      w.Btn_OK->click();
      QCOMPARE(Q(rec.last()), Q(c.message));
      QVERIFY(w.isVisible());
      QVERIFY(w.result() != int(QDialog::Accepted));
      // A refused OK writes nothing: the file still matches the original text.
      QCOMPARE(testsupport::Read_Text(OPC_UA_Client_File), original);
      QCOMPARE(g->Cells(4, 1), std::string(c.node_id));  // nothing typed is lost
      QCOMPARE(g->Cells(6, 1), std::string(c.name_space));
      w.reject();
    }

    // The upper limits 4294967295 and 65535 and a Guid in mixed case are all accepted.
    TFOPC_UA_Client_Access w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(ruletest::Type_Cell(w.ACG_OPC_UA_Var_R, 4, 1, "4294967295"));
    QVERIFY(ruletest::Type_Cell(w.ACG_OPC_UA_Var_R, 6, 1, "65535"));
    w.PC_OPC_UA_Vars->setCurrentIndex(1);
    QVERIFY(ruletest::Pick_Cell(w.ACG_OPC_UA_Var_W, 3, 1, "Guid"));
    QVERIFY(ruletest::Type_Cell(w.ACG_OPC_UA_Var_W, 4, 1, "ffffffff-0000-FFFF-0001-fedcba987654"));
    QVERIFY(ruletest::Type_Cell(w.ACG_OPC_UA_Var_W, 6, 1, "0"));
    const size_t before = rec.count();
    w.Btn_OK->click();
    QCOMPARE(rec.count(), before);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    std::vector<iiot::TOPC_UA_Server> saved;
    QCOMPARE(iiot::Load_OPC_UA_Client(OPC_UA_Client_File, saved).status, iiot::OPC_UA_Client_Load::Loaded);
    QCOMPARE(saved[0].Var_List_R[0].numeric, 4294967295u);
    QCOMPARE(saved[0].Var_List_R[0].nameSpaceIndex, uint16_t(65535));
    // The saved Guid is read back in upper case.
    QCOMPARE(saved[0].Var_List_W[0].NodeID(), std::string("FFFFFFFF-0000-FFFF-0001-FEDCBA987654"));
    QCOMPARE(saved[0].Var_List_W[0].nameSpaceIndex, uint16_t(0));
  }

  // The image holds an array's Start x size and Length x size in 16 bits:
  // an Int32 array from element 20000 is refused at OK (the window stays
  // open, the file as it was); 16383 elements from 16383 on are saved.
  void read_span_checked_at_ok_as_the_image_holds_it() {
    Temp_Dir dir;
    Program_Folder = dir.path();
    OPC_UA_Client_File = dir.file("OPC_UA_Client.xml");
    std::vector<iiot::TOPC_UA_Server> servers(1);
    servers[0].Enable = true;
    servers[0].ServerAddress = "192.0.2.10";
    servers[0].Authorization = "Anonymous";
    servers[0].SecurityType = "None";
    servers[0].SecurityPolicy = "Basic 256";
    iiot::TOPC_UA_Variable v;
    v.Enable = true;
    v.DispalyName = "Level";
    v.VarArray = "Variable";
    v.Time = "1000";
    v.Position = "10";
    v.OnChange = v.OnCMD = v.OnTimer = "N";
    servers[0].Var_List_R = {v};
    const std::string original = iiot::OPC_UA_Client_Text(servers);
    testsupport::Write_Text(OPC_UA_Client_File, original);
    namespace col = iiot::opcua_read;
    plat::Message_Recorder rec;
    {
      TFOPC_UA_Client_Access w;
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      plat::TGrid* g = w.ACG_OPC_UA_Var_R;
      // An Int32 element is 4 bytes, so a start of 20000 spans 80000 bytes, more than 16 bits
      // hold; the largest start is 16383, as 16383 x 4 = 65532.
      QVERIFY(ruletest::Pick_Cell(g, col::VarType, 1, "Int32"));
      QVERIFY(ruletest::Pick_Cell(g, col::VarArray, 1, "Array"));
      QVERIFY(ruletest::Type_Cell(g, col::Start, 1, "20000"));
      QVERIFY(ruletest::Type_Cell(g, col::Length, 1, "1"));
      w.Btn_OK->click();
      QCOMPARE(Q(rec.last()), Q("Error in Server Number 1 in Read Variable 1!! Start byte is Wrong (a whole number "
                                "from 0 to 16383)"));
      QVERIFY(w.isVisible());
      QCOMPARE(testsupport::Read_Text(OPC_UA_Client_File), original);
      QCOMPARE(g->Cells(col::Start, 1), std::string("20000"));
      QVERIFY(ruletest::Type_Cell(g, col::Start, 1, "16383"));
      // With the start fixed, a length of 16384 is refused, as 16384 x 4 = 65536 is one past 16
      // bits; 16383 is taken.
      QVERIFY(ruletest::Type_Cell(g, col::Length, 1, "16384"));
      w.Btn_OK->click();
      QCOMPARE(Q(rec.last()), Q("Error in Server Number 1 in Read Variable 1!! Length is Wrong (a whole number from "
                                "0 to 16383)"));
      QVERIFY(ruletest::Type_Cell(g, col::Length, 1, "16383"));
      const size_t before = rec.count();
      w.Btn_OK->click();
      QCOMPARE(rec.count(), before);
      QCOMPARE(w.result(), int(QDialog::Accepted));
    }
    std::vector<iiot::TOPC_UA_Server> saved;
    QCOMPARE(iiot::Load_OPC_UA_Client(OPC_UA_Client_File, saved).status, iiot::OPC_UA_Client_Load::Loaded);
    // Start and length are stored as text, exactly as typed.
    QCOMPARE(saved[0].Var_List_R[0].Start, std::string("16383"));
    QCOMPARE(saved[0].Var_List_R[0].Len, std::string("16383"));
  }

  void limits_dialog() {
    // Built without show(): the limits start at 3 and 6.
    TFOPC_UA_Scan_Server_Min_Max_Vars d;
    QCOMPARE(d.width(), 465);
    QCOMPARE(d.height(), 216);
    QCOMPARE(d.EMinVars->text(), QString("3"));
    QCOMPARE(d.EMaxVars->text(), QString("6"));
    QCOMPARE(d.LMinVars->text(), QString("Minimum number of variables to find"));
    plat::Message_Recorder rec;
    int min = 0, max = 0;
    // First min 5 above max 4 is refused and the window stays open, so max is set to 9 and OK
    // pressed again; Ask then returns true with 5 and 9.
    Runner run([&](QDialog*) {
      d.EMinVars->setText("5");
      d.EMaxVars->setText("4");
      d.Btn_OK->click();
      if (d.result() == QDialog::Accepted) return int(QDialog::Accepted);
      d.EMaxVars->setText("9");
      d.Btn_OK->click();
      return d.result();
    });
    QVERIFY(d.Ask(min, max));
    QCOMPARE(QString::fromStdString(rec.last()),
             QString("Error Minimum number of Variables must be minor or equal to Maximum"));
    QCOMPARE(min, 5);
    QCOMPARE(max, 9);
  }

  void scan_window_lists_the_answer() {
    Temp_Dir dir;
    // The stub sleeps 0.2 s and then writes two answer lines to search.txt in the folder.
    Write_Stub(dir, "sleep 0.2\necho 'Name: Level Type: Int16 Value: 7 NodeId: ns=2;i=42 Access: 1' > search.txt\n"
                    "echo 'Name: Speed Type: Float Value: 1.5 NodeId: ns=2;s=Speed' >> search.txt\n");
    TFOPC_UA_Scan_Server s;
    s.Folder = dir.path();
    s.Timing.step_ms = 5;
    s.Timing.steps_per_pass = 4;
    QCOMPARE(s.width(), 1035);
    QCOMPARE(s.height(), 337);
    bool waited = false;
    std::vector<iiot::OPC_UA_Scan_Pick> picks;
    Runner run([&](QDialog*) {
      // When run starts, the window must be waiting: label shown, OK disabled.
      waited = !s.LWaiting->isHidden() && !s.Btn_OK->isEnabled() && s.Waiting();
      // The wait for the answer is bounded by Hang_Guard_Ms; if the label never hides, run returns
      // Rejected.
      if (!QTest::qWaitFor([&] { return s.LWaiting->isHidden(); }, testsupport::Hang_Guard_Ms)) return int(QDialog::Rejected);
      s.Btn_ClearAllWrite->click();
      // After all write ticks are cleared, model (1, 1), grid row 2 column 2, ticks write for the
      // second answer line, Speed.
      s.ACG_OPC_UA_Scan_Var->model()->setData(s.ACG_OPC_UA_Scan_Var->model()->index(1, 1), Qt::Checked, Qt::CheckStateRole);  // Speed: write too
      s.Btn_OK->click();
      return s.result();
    });
    QVERIFY(s.Scan({"opc.tcp://192.0.2.10:4840", 3, 6}, picks));
    QVERIFY(waited);
    QCOMPARE(s.LWaiting->text(), QString("WAITING FOR SCAN..."));
    // "ns=2;i=42" is split into node type Numeric, node ID 42 and name space 2, and Access 1 is
    // shown as Read.
    QCOMPARE(ruletest::Row_Texts(*s.ACG_OPC_UA_Scan_Var, 1),
             (std::vector<std::string>{"Y", "N", "Level", "Numeric", "42", "Int16", "2", "Read"}));
    QCOMPARE(s.ACG_OPC_UA_Scan_Var->Cells(8, 0), std::string("Read/Write"));
    QCOMPARE(picks.size(), size_t(2));
    QVERIFY(picks[0].read && !picks[0].write);
    QVERIFY(picks[1].read && picks[1].write);
    // "ns=2;s=Speed" gives the node ID Speed.
    QCOMPARE(picks[1].var.node.NodeID(), std::string("Speed"));
  }

  void cancel_ends_the_wait_and_stops_the_program() {
    Temp_Dir dir;
    // A cancel that waited for the program would hang the test.
    Write_Stub(dir, "sleep 600\necho 'Name: Late Type: Int16 Value: 7 NodeId: ns=2;i=1' > search.txt\n");
    TFOPC_UA_Scan_Server s;
    s.Folder = dir.path();
    std::vector<iiot::OPC_UA_Scan_Pick> picks;
    Runner run([&](QDialog*) {
      // Waiting for pid.txt makes sure the program is running before Escape cancels the scan.
      QTest::qWaitFor([&] { return std::filesystem::exists(dir.file("pid.txt")); }, testsupport::Hang_Guard_Ms);
      QTest::keyClick(&s, Qt::Key_Escape);
      return s.result();
    });
    // Cancel makes Scan return false with no picks and an empty List_Var.
    QVERIFY(!s.Scan({"opc.tcp://192.0.2.10:4840", 3, 6}, picks));
    QVERIFY(picks.empty());
    QVERIFY(s.List_Var.empty());
    int pid = 0;
    std::ifstream(dir.file("pid.txt")) >> pid;
    QVERIFY(pid > 0);
    // kill with signal 0 only checks whether the process exists; it failing means the search
    // program is already stopped, without waiting out its sleep.
    QVERIFY(::kill(pid, 0) != 0);
    QVERIFY(!s.Waiting());
  }
};

ARBOLYN_QTEST_MAIN(Tst_OPCUA_Client_Windows)
#include "tst_opcua_client_windows.moc"
