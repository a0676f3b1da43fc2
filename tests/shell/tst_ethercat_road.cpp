// From a new project to the EtherCAT slave's image and ESI file, offscreen,
// model 19: New project, Set Communication, the groups, the process data
// typed in the editor (positions and groups shown, kept after OK and a new
// showing), Update Device with the section's bytes, then "EtherCAT ESI File".

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

#include "support/Qt_Test_Main.h"
#include "iiot/EtherCAT_Rules.h"
#include "iiot/TFEtherCATSlave.h"
#include "iiot/TFEtherCATSlave_Group.h"
#include "parameters/TFParGen.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFNew_Project.h"
#include "common/UComon.h"
#include "shell/ui/Window_Registry.h"
#include "support/Main_Window_Start.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using namespace testsupport;
using namespace ruletest;

namespace {

// Runs a shell command and returns its standard output. Text such as " [exit 1]" is appended when
// the command does not end normally with status 0, and "not started" is returned when the pipe
// cannot be opened. An empty result therefore means no output and success.
std::string Run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return "not started";
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = ::pclose(p);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " [exit " + std::to_string(WEXITSTATUS(status)) + "]";
  return out;
}

// Types `text` (any characters) into a text cell and confirms with Enter.
bool Enter_Text(plat::TGrid* g, int col, int row, const std::string& text) {
  // The text is set directly instead of being typed key by key, so characters such as "é" and "&"
  // reach the cell unchanged.
  auto* ed = qobject_cast<QLineEdit*>(Open_Cell_Editor(g, col, row));
  if (!ed) return false;
  ed->setText(QString::fromStdString(text));
  QTest::keyClick(ed, Qt::Key_Return);
  // Enter is handled first, and then the loop waits until the grid shows exactly the text, which
  // fails after the hang guard.
  QApplication::processEvents();
  return QTest::qWaitFor([&] { return g->Cells(col, row) == text; }, testsupport::Hang_Guard_Ms);
}

// Unticks the cell's check box as a click on it does.
void Untick_Cell(plat::TGrid* g, int col, int row) {
  // Grid rows count from 1 and model rows from 0, so grid row 6 is model row 5. Table_Col maps the
  // grid column to the model's column.
  g->model()->setData(g->model()->index(row - 1, Table_Col(g, col)), Qt::Unchecked, Qt::CheckStateRole);
}

// Position/Start Bit and Group of Slave To Master rows 1..n.
std::vector<std::string> Shown(plat::TGrid* g, int n) {
  // Each row is shown as "position/start bit group", for example "3/0 B" for row 4.
  std::vector<std::string> out;
  for (int r = 1; r <= n; ++r)
    out.push_back(g->Cells(iiot::ecat_stm::Position, r) + "/" + g->Cells(iiot::ecat_stm::BitStart, r) + " " +
                  g->Cells(iiot::ecat_stm::Group, r));
  return out;
}

}  // namespace

class Tst_EtherCAT_Road : public QObject {
  Q_OBJECT
 private slots:
  // Drives the main window step by step. The modal runner types into each dialog the main window
  // opens, and later checks compare the files and bank bytes that these steps wrote.
  void model_19_project_to_image_and_esi() {
    Temp_Dir dir, out_dir;
    Device_Model = 19;
    Set_Program_Folder_For_Run(dir.path());
    auto w = std::make_unique<TFArbolyneFirmWare>();
    w->show();
    Create_Other_Windows();
    QVERIFY(FEtherCATSlave && FEtherCATSlave_Group);

    std::vector<std::string> shown_first, shown_again;
    // Counts the showings of the process data editor. The post-increment makes the first call see
    // 0, so only that call types the rows, and later calls only read them back.
    int slave_showings = 0;
    Modal_Runner prev = Set_Modal_Runner([&](QDialog* d) -> int {
      d->setResult(QDialog::Rejected);
      if (auto* n = qobject_cast<TFNew_Project*>(d)) {
        n->show();
        n->E_New_Proj->setText("Line1");
        QTest::keyClick(n->E_New_Proj, Qt::Key_Return);
        if (!n->isHidden()) n->reject();
        return n->result();
      }
      if (auto* p = qobject_cast<TFParGen*>(d)) {
        p->show();
        // Fields are looked up by object name, and a name that is not found is skipped without an
        // error.
        const std::pair<const char*, const char*> fields[] = {{"E_EtherCAT_Slave_Name", "Pump 1"},
                                                              {"E_EtherCAT_Slave_Node_Address", "100"},
                                                              {"E_EtherCAT_Slave_Revision_Number", "10"}};
        for (const auto& [name, text] : fields)
          if (auto* e = p->findChild<QLineEdit*>(name)) e->setText(text);
        p->Btn_OK->click();
        if (!p->isHidden()) p->reject();
        return p->result();
      }
      if (auto* g = qobject_cast<TFEtherCATSlave_Group*>(d)) {
        g->show();
        // Two groups go on the first page, A with 3 and B with 2, and one group goes on the second
        // page. The Group column below shows A on three rows and B on two.
        Type_Cell(g->Grid(0), 1, 1, "A");
        Type_Cell(g->Grid(0), 2, 1, "3");
        Type_Cell(g->Grid(0), 1, 2, "B");
        Type_Cell(g->Grid(0), 2, 2, "2");
        g->PageControl1->setCurrentIndex(1);
        Type_Cell(g->Grid(1), 1, 1, "Out");
        Type_Cell(g->Grid(1), 2, 1, "1");
        g->Btn_OK->click();
        if (!g->isHidden()) g->reject();
        return g->result();
      }
      if (auto* s = qobject_cast<TFEtherCATSlave*>(d)) {
        s->show();
        plat::TGrid* stm = s->Grid(0);
        if (slave_showings++ == 0) {
          struct Row {
            const char* type;
            const char* length;
            const char* name;
            const char* init;
          } rows[] = {{"Bool", "", "Run", ""},        {"Bool", "", "Ready", ""},       {"UInt16", "", "Débit", "300"},
                      {"String", "5", "Tag", "AB"},   {"Array", "4", "Raw", "0A1B"},   {"Int8", "", "off", ""}};
          int r = 1;
          for (const Row& row : rows) {
            Pick_Cell(stm, iiot::ecat_stm::Type, r, row.type);
            if (*row.length) Type_Cell(stm, iiot::ecat_stm::Length, r, row.length);
            Enter_Text(stm, iiot::ecat_stm::Name, r, row.name);
            if (*row.init) Type_Cell(stm, iiot::ecat_stm::InitValue, r, row.init);
            ++r;
          }
          Untick_Cell(stm, iiot::ecat_stm::Enable, 6);
          s->PageControl1->setCurrentIndex(1);
          Pick_Cell(s->Grid(1), iiot::ecat_mts::Type, 1, "Int16");
          Enter_Text(s->Grid(1), iiot::ecat_mts::Name, 1, "Set&Go");
          // Read before OK, so these are the positions and groups the editor works out while the
          // user is typing.
          shown_first = Shown(stm, 6);
        } else {
          shown_again = Shown(stm, 6);
        }
        s->Btn_OK->click();
        if (!s->isHidden()) s->reject();
        return s->result();
      }
      return int(QDialog::Rejected);
    });
    // Each save dialog request is kept so that its name, filter and start folder can be checked.
    std::vector<Save_Dialog_Spec> asked;
    const std::string esi = out_dir.file("pump.xml");
    Save_File_Chooser prev_chooser = Set_Save_File_Chooser([&](const Save_Dialog_Spec& s) {
      asked.push_back(s);
      return esi;
    });

    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    QCOMPARE(Project_Name, std::string("Line1"));
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    w->Button(Step_Ctl::Btn_EtherCAT_Set_Group)->click();
    QVERIFY(fs::exists(EtherCAT_Slave_Group_File));
    w->Button(Step_Ctl::Btn_EtherCAT_Set_Access)->click();
    QVERIFY2(fs::exists(EtherCAT_Slave_File), rec.count() ? rec.last().c_str() : "");
    // The two Bool rows share position 0 as bits 0 and 1. The disabled last row gets neither a
    // position nor a group.
    const std::vector<std::string> expected = {"0/0 A", "0/1 A", "1/0 A", "3/0 B", "9/0 B", "0/0 "};
    QCOMPARE(shown_first, expected);
    // The second showing must show the same layout, so the layout survives OK and reopening.
    w->Button(Step_Ctl::Btn_EtherCAT_Set_Access)->click();
    QCOMPARE(shown_again, expected);
    QCOMPARE(rec.count(), size_t(0));

    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));
    const std::string bank2 = Read_Text(Project_Path + "/bin/bank2.bin");
    // Besides the size, the test checks the bytes at the start of the section, at two inner
    // offsets and at its end, together with two words in bank 1.
    QCOMPARE(bank2.size(), size_t(16608));
    QCOMPARE(Hex_At(bank2, 0, 32), std::string("80 0F 00 CC 88 13 FF 00 00 00 00 80 00 00 64 00 00 00 00 00 28 40 08 00 "
                                               "0A 00 00 00 05 00 01 00"));
    QCOMPARE(Hex_At(bank2, 104, 32), std::string("06 02 01 00 01 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 D5 40 08 00 "
                                                 "06 00 00 00 B7 40 08 00"));
    QCOMPARE(Hex_At(bank2, 16424, 8), std::string("CD 40 08 00 CF 40 08 00"));
    QCOMPARE(Hex_At(bank2, bank2.size() - 11, 11), std::string("2C 01 41 42 00 00 00 0A 1B 00 00"));
    const std::string bank1 = Read_Text(Project_Path + "/bin/bank1.bin");
    QCOMPARE(U32_At(bank1, 0x6F0), uint32_t(0x80000));
    QCOMPARE(U32_At(bank1, 0x5F8), uint32_t(0xA0000));

    w->Button(Step_Ctl::Btn_EtherCAT_ESI_File)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(asked.size(), size_t(1));
    QCOMPARE(asked[0].name, std::string("SaveESI"));
    QCOMPARE(asked[0].filter, std::string("EtherCAT ESI File (*.xml)"));
    QCOMPARE(asked[0].start_folder, Project_Path);
    // Merging stderr into the output makes any xmllint complaint break the comparison with the
    // empty string.
    QCOMPARE(Run("xmllint --noout '" + esi + "' 2>&1"), std::string());
    const std::string text = Read_Text(esi);
    QVERIFY(text.find("<ConfigData>800F00CC8813ff00640000800000</ConfigData>") != std::string::npos);
    QVERIFY(text.find("<Sm StartAddress=\"#x1024\"") != std::string::npos);
    QVERIFY(text.find("<BitLen>6</BitLen>") != std::string::npos);
    // xmllint prints the string and a newline. Reading back "Set&Go" shows that the ampersand was
    // escaped in the file and survives as text.
    QCOMPARE(Run("xmllint --xpath 'string(//RxPdo/Entry/Name)' '" + esi + "'"), std::string("Set&Go\n"));
    QCOMPARE(Run("xmllint --xpath 'string(//Device/Type)' '" + esi + "'"), std::string("Pump 1\n"));

    // Again: No to the overwrite question keeps the file.
    Write_Text(esi, "kept");
    // The recorder answers the overwrite question with No, so the file keeps the text "kept".
    rec.answers = {plat::Msg_Answer::No};
    w->Button(Step_Ctl::Btn_EtherCAT_ESI_File)->click();
    QCOMPARE(Read_Text(esi), std::string("kept"));
    QCOMPARE(rec.last(), std::string("File already exists. Do you want to overwrite?"));

    // The chooser and the modal runner are restored after the last step that uses them.
    Set_Save_File_Chooser(prev_chooser);
    Set_Modal_Runner(prev);
  }
};

ARBOLYN_QTEST_MAIN(Tst_EtherCAT_Road)
#include "tst_ethercat_road.moc"
