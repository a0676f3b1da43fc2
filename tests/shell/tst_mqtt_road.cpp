// From a new project to the bank files of the MQTT converter (model 13),
// offscreen: Set Communication, the MQTT topic editor filled through its cell
// editors (a subscribe template typed on two lines in the text window opened
// by a double click), OK, reopened, and compiled by the Update step. Also the
// editor window itself: size, pages, hidden columns, the text window's
// legend, Cancel, and the texts after a language change.

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <vector>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFBoot.h"
#include "iiot/MQTT_Rules.h"
#include "iiot/TFMQTT_Set_Topic.h"
#include "iiot/TFTopicTemplate.h"
#include "platform/Modal_Window.h"
#include "parameters/TFParGen.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "shell/TFNew_Project.h"
#include "common/ULanguage.h"
#include "support/Bank_Bytes.h"
#include "support/Main_Window_Start.h"
#include "support/Road.h"

using namespace testsupport;
using namespace ruletest;
using Cells = std::vector<std::string>;

namespace {

// Builds the bytes of a zero-terminated text: the characters of s and then one zero byte, so
// Str0("gw1") gives four bytes, as the bank3 comparisons below expect for each stored text.
Bytes Str0(const std::string& s) {
  Bytes b(s.begin(), s.end());
  b.push_back(0);
  return b;
}
// The road with Set Communication given the broker, the client ID and the
// NTP poll time.
struct MQTT_Road : Road {
  // The road hands the Set Communication window to on_settings; each QVERIFY2 fails the test with
  // the control's name if typing fails, and "broker" and "gw1" later reappear zero-terminated in
  // bank3.
  MQTT_Road() {
    on_settings = [](TFParGen* p) {
      QVERIFY2(Type_Line_Edit(p->Control("E_MQTT_Server"), "broker"), "E_MQTT_Server");
      QVERIFY2(Type_Line_Edit(p->Control("E_MQTT_Client_ID"), "gw1"), "E_MQTT_Client_ID");
      QVERIFY2(Type_Line_Edit(p->Control("E_NTP_Poll_Time"), "1000"), "E_NTP_Poll_Time");
    };
  }
};

// The text window: `lines` typed (Enter between them), then OK or Cancel.
int Type_Template(QDialog* d, const std::vector<std::string>& lines, bool ok, std::vector<std::string>* legend) {
  // Only the topic template window is handled; any other dialog gets Rejected without being
  // touched.
  auto* t = qobject_cast<TFTopicTemplate*>(d);
  if (!t) return int(QDialog::Rejected);
  // The legend is read before typing: column 0 of each row from row 1 on (row 0 holds the
  // headers), then the window title, so the subscribe template of model 13 yields {"$VALUE$", "Set
  // Template"}.
  if (legend) {
    for (int r = 1; r < t->ASG_Keywords->RowCount(); ++r) legend->push_back(t->ASG_Keywords->Cells(0, r));
    legend->push_back(t->windowTitle().toStdString());
  }
  // Selecting everything first makes the typed lines replace what the window already holds instead
  // of adding to it.
  t->RE_TopicTemplate->selectAll();
  for (size_t i = 0; i < lines.size(); ++i) {
    // Return goes only between lines, so {"v=", "$VALUE$"} gives two lines with no trailing break,
    // which the cell reads back joined by CR LF.
    if (i > 0) QTest::keyClick(t->RE_TopicTemplate, Qt::Key_Return);
    QTest::keyClicks(t->RE_TopicTemplate, QString::fromStdString(lines[i]));
  }
  (ok ? t->Btn_OK : t->Btn_Cancel)->click();
  // The dialog's result goes back to the road, so the caller sees Accepted or Rejected as after a
  // real modal run.
  return t->result();
}

}  // namespace

class Tst_MQTT_Road : public QObject {
  Q_OBJECT
 private slots:
  void model_13_from_new_project_to_bank_files() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 13);
    Create_Other_Windows();
    MQTT_Road road;
    // The recorder counts messages shown to the user; each step below is expected to add none.
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QCOMPARE(rec.count(), size_t(0));

    bool typed = false;
    std::vector<std::string> legend;
    // The road calls on_editor for every modal dialog, so this one handler serves both the topic
    // editor and the template window opened by its double click, telling them apart by type.
    road.on_editor = [&](QDialog* d) {
      if (qobject_cast<TFTopicTemplate*>(d)) return Type_Template(d, {"v=", "$VALUE$"}, true, &legend);
      auto* e = dynamic_cast<TFMQTT_Set_Topic*>(d);
      if (!e) return int(QDialog::Rejected);
      plat::TGrid* p = e->Grid(0);
      // Publish row 1 is filled column by column; the && chain stops at the first cell that cannot
      // be set and leaves typed false. Columns 7, 8, 11, 14 and 15 are skipped and read back empty
      // below.
      typed = Type_Cell(p, 1, 1, "t/x") && Tick_Cell(p, 2, 1) && Pick_Cell(p, 3, 1, "1") &&
              Pick_Cell(p, 4, 1, "Int") && Type_Cell(p, 5, 1, "2") && Type_Cell(p, 6, 1, "10") &&
              Pick_Cell(p, 9, 1, "$VALUE$") && Tick_Cell(p, 10, 1) && Tick_Cell(p, 12, 1) &&
              Type_Cell(p, 13, 1, "500") && Tick_Cell(p, 16, 1) && Type_Cell(p, 17, 1, "m");
      e->PageControl1->setCurrentIndex(1);
      plat::TGrid* s = e->Grid(1);
      typed = typed && Type_Cell(s, 1, 1, "s/y") && Pick_Cell(s, 3, 1, "0") && Pick_Cell(s, 4, 1, "Float") &&
              Type_Cell(s, 5, 1, "4") && Type_Cell(s, 6, 1, "20") && Tick_Cell(s, 12, 1) && Tick_Cell(s, 13, 1);
      // The double click opens the template window inside this handler, where the two lines are
      // typed and OK is pressed; the cell must then hold them joined by CR LF.
      Double_Click_Cell(s, 11, 1);
      typed = typed && s->Cells(11, 1) == "v=\r\n$VALUE$";
      e->Btn_OK->click();
      return e->result();
    };
    // The editor runs modally from the step button, so when the next line runs the handler has
    // finished and typed holds its outcome.
    w->Button(Step_Ctl::Btn_MQTT_Set_Topic)->click();
    QVERIFY(typed);
    QCOMPARE(rec.count(), size_t(0));
    // Only one keyword precedes the title here: the subscribe template of model 13 lists just
    // $VALUE$, while editor_window shows the publish one listing three.
    QCOMPARE(legend, (std::vector<std::string>{"$VALUE$", "Set Template"}));

    // Reopened: the same cells.
    std::vector<Cells> seen;
    // The second opening only reads rows and rejects, so nothing changes; row 2 of the publish
    // grid must be 17 empty texts.
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFRule_Editor*>(d);
      if (!e) return int(QDialog::Rejected);
      // Each row gives one text per column after column 0: 17 for the 18-column publish grid and
      // 14 for the 15-column subscribe grid.
      seen = {Row_Texts(*e->Grid(0), 1), Row_Texts(*e->Grid(1), 1), Row_Texts(*e->Grid(0), 2)};
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_MQTT_Set_Topic)->click();
    // Ticked cells read back as "Y" and unticked ones as empty; the subscribe template keeps its
    // CR LF.
    QCOMPARE(seen, (std::vector<Cells>{
                       {"t/x", "Y", "1", "Int", "2", "10", "", "", "$VALUE$", "Y", "", "Y", "500", "", "", "Y", "m"},
                       {"s/y", "", "0", "Float", "4", "20", "", "", "", "", "v=\r\n$VALUE$", "Y", "Y", ""},
                       Cells(17, ""),
                   }));

    // Update compiles the banks; the last window it shows must be TFBoot.
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(road.shown.back(), std::string("TFBoot"));
    // bank3 is compared in slices at fixed offsets; the bytes between the slices are not checked.
    const Bytes bank3 = File_Bytes(Project_Path + "/bin/bank3.bin");
    QCOMPARE(bank3.size(), size_t(354));
    QCOMPARE(Slice(bank3, 0, 35), Cat({Hex("02 00 00 00 0A 00 00 00 DD 00 0A 00 5B 07"), Bytes{'M', 'Q', 'T', 'C'},
                                       Hex("00 00 00 00 04 E4 00 0A 00 03 00 00 00 E4 00 0A 00")}));
    QCOMPARE(Slice(bank3, 97, 24), Hex("01 00 00 00 E8 00 0A 00 F8 00 0A 00 FC 00 0A 00 01 00 00 00 23 01 0A 00"));
    QCOMPARE(Slice(bank3, 221, 31), Cat({Str0("broker"), Str0("gw1"), Hex("F4 00 0A 00 03 00 00 00 F4 00 0A 00"),
                                         Str0("s/y"), Hex("00 00 00 00")}));
    QCOMPARE(Slice(bank3, 252, 27),
             Cat({Hex("14 00 00 00 04 00 00 00 02 03 00 00 17 01 0A 00 DC 00 0A 00"), Bytes(7, 0)}));
    QCOMPARE(Slice(bank3, 279, 12), Cat({Hex("76 3D 0D 0A"), Str0("$VALUE$")}));
    QCOMPARE(Slice(bank3, 291, 49),
             Hex("54 01 0A 00 56 01 0A 00 03 00 00 00 56 01 0A 00 01 01 00 00 00 DC 00 0A 00 5A 01 0A 00 00 00 00 00 "
                 "0A 00 00 00 02 00 01 00 F4 01 00 00 05 02 00 00"));
    // The bank ends with the publish texts, the column 17 text, the topic and the template, each
    // zero-terminated: 2 + 4 + 8 bytes from offset 340 end exactly at 354.
    QCOMPARE(Slice(bank3, 340, 14), Cat({Str0("m"), Str0("t/x"), Str0("$VALUE$")}));
    QCOMPARE(U32(File_Bytes(Project_Path + "/bin/bank1.bin"), 0x590), 0xA0000u);
    // The STM32 and IMXRT copies of bank3 are checked only for size.
    QCOMPARE(File_Bytes(Project_Path + "/bin/bank3_STM32.bin").size(), size_t(354));
    QCOMPARE(File_Bytes(Project_Path + "/bin/bank3_IMXRT.bin").size(), size_t(354));
  }

  void editor_window() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 13);
    Create_Other_Windows();
    MQTT_Road road;
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    std::vector<std::string> legend;
    bool checked = false;
    int first_tab = -1;
    // legend.empty() is evaluated before each call, so the first template window gets OK and every
    // later one gets Cancel.
    road.on_editor = [&](QDialog* d) {
      if (qobject_cast<TFTopicTemplate*>(d)) return Type_Template(d, {"a", "b", "c"}, legend.empty(), &legend);
      auto* e = dynamic_cast<TFMQTT_Set_Topic*>(d);
      if (!e) return int(QDialog::Rejected);
      plat::TGrid* p = e->Grid(0);
      plat::TGrid* s = e->Grid(1);
      // The page shown on opening is taken before the handler switches anything; it must be the
      // publish page.
      first_tab = e->PageControl1->currentIndex();
      // The Template cell takes typed text besides its item.
      const bool typed = Type_Cell(p, 9, 1, "$VALUE$ at $TIME$");
      // A publish template: three lines come back joined by CR LF; then Cancel keeps the cell.
      Double_Click_Cell(p, 9, 1);
      // The first double click's OK has replaced the typed "$VALUE$ at $TIME$" with three lines;
      // the second double click cancels and must leave those lines in place.
      const std::string after_ok = p->Cells(9, 1);
      Double_Click_Cell(p, 9, 1);
      checked = typed && after_ok == "a\r\nb\r\nc" && p->Cells(9, 1) == "a\r\nb\r\nc";
      // Screenshots of the filled editor and of the template window are saved only when this
      // environment variable is set; otherwise none of this runs.
      if (const char* shots = std::getenv("ARBOLYN_SHOT_DIR")) {
        Type_Cell(p, 1, 1, "plant/line1/temp");
        Pick_Cell(p, 4, 1, "Float");
        Type_Cell(p, 5, 1, "4");
        e->grab().save(QString::fromStdString(std::string(shots) + "/mqtt_set_topic.png"));
        TFTopicTemplate* t = e->Template_Window();
        t->TopicTemplate = 1;
        t->Working_Mode = 1;
        t->Pub_Sub = 0;
        t->Set_Text("temp=$VALUE$\r\nat $TIME$");
        t->show();
        QTest::qWaitForWindowExposed(t);
        t->grab().save(QString::fromStdString(std::string(shots) + "/topic_template.png"));
        t->hide();
      }
      // Rejecting keeps nothing typed in this opening.
      return int(QDialog::Rejected);
    };
    w->Button(Step_Ctl::Btn_MQTT_Set_Topic)->click();
    QVERIFY(checked);
    QCOMPARE(first_tab, 0);
    // The editor window still exists after its modal run, so its size, pages and grids are checked
    // directly.
    TFMQTT_Set_Topic* e = FMQTT_Set_Topic;
    plat::TGrid* p = e->Grid(0);
    plat::TGrid* s = e->Grid(1);
    QCOMPARE(e->size(), QSize(1100, 337));
    QCOMPARE(e->windowTitle(), QString("Set MQTT Topics"));
    QCOMPARE(e->PageControl1->count(), 2);
    QCOMPARE(e->PageControl1->tabText(0), QString("MQTT Publish"));
    QCOMPARE(e->PageControl1->tabText(1), QString("MQTT Subscribe"));
    // 1025 rows: one header row and 1024 rows for topics.
    QCOMPARE(p->RowCount(), 1025);
    QCOMPARE(p->ColCount(), 18);
    QCOMPARE(s->RowCount(), 1025);
    QCOMPARE(s->ColCount(), 15);
    // Publish columns 7, 8, 11 and 14 and subscribe columns 2 and 7 to 10 are hidden, while both
    // Template columns stay visible.
    for (int c : {7, 8, 11, 14}) QVERIFY(p->Column_Hidden(c));
    for (int c : {2, 7, 8, 9, 10}) QVERIFY(s->Column_Hidden(c));
    QVERIFY(!p->Column_Hidden(9) && !s->Column_Hidden(11));
    QCOMPARE(p->Cells(9, 0), std::string("Template"));
    QCOMPARE(p->Column_Hint(1), std::string("Insert the MQTT Topic"));
    QCOMPARE(e->Btn_DelRow->text(), QString("Delete Row"));
    // Two template openings, each giving three keywords and the title.
    QCOMPARE(legend, (std::vector<std::string>{"$VALUE$", "$DESC$", "$TIME$", "Set Template", "$VALUE$", "$DESC$",
                                               "$TIME$", "Set Template"}));
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(FTopicTemplate);
    QCOMPARE(FTopicTemplate->size(), QSize(635, 396));
    QCOMPARE(FTopicTemplate->ASG_Keywords->Column_Width(0), 200);
    QCOMPARE(FTopicTemplate->ASG_Keywords->Column_Width(1), 380);
    // The description column is read-only and the keyword column is not.
    QVERIFY(FTopicTemplate->ASG_Keywords->Read_Only(1, 1));
    QVERIFY(!FTopicTemplate->ASG_Keywords->Read_Only(0, 1));

    // Another model: the legend is one empty row.
    Device_Model = 10000;
    FTopicTemplate->Laod_Keywords();
    QCOMPARE(FTopicTemplate->ASG_Keywords->RowCount(), 2);
    QCOMPARE(FTopicTemplate->ASG_Keywords->Cells(0, 1), std::string());
    Device_Model = 13;

    // Language: header and message from the language's texts.
    Apply_Language_Text("STR3315 = Thema\r\nSTR3352 = !! [MQTT Publish] Datentyp fehlt\r\n");
    FMQTT_Set_Topic->Set_Lang();
    QCOMPARE(FMQTT_Set_Topic->Grid(0)->Cells(1, 0), std::string("Thema"));
    std::string message;
    road.on_editor = [&](QDialog* d) {
      auto* e = dynamic_cast<TFMQTT_Set_Topic*>(d);
      if (!e) return int(QDialog::Rejected);
      // Only the topic is typed and the data type is left empty, so OK is refused with the
      // translated text, recorded with "Error row 1" in front.
      Type_Cell(e->Grid(0), 1, 1, "t");
      e->Btn_OK->click();
      message = rec.last();
      return e->result();
    };
    w->Button(Step_Ctl::Btn_MQTT_Set_Topic)->click();
    QCOMPARE(message, std::string("Error row 1!! [MQTT Publish] Datentyp fehlt"));
    // The built-in texts are restored so the translated strings do not leak into later tests.
    Builtin_Texts();
  }

  // The multi-protocol family has no keyword legend: the text window opened
  // from either Template column shows its headers over one empty row.
  void x_family_template_window_without_keywords() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 10000);
    Create_Other_Windows();
    MQTT_Road road;
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    std::vector<Cells> legend;
    std::vector<std::string> titles;
    road.on_editor = [&](QDialog* d) {
      // Each template window records its whole legend, header row 0 included, and its title.
      if (auto* t = qobject_cast<TFTopicTemplate*>(d)) {
        for (int r = 0; r < t->ASG_Keywords->RowCount(); ++r)
          legend.push_back({t->ASG_Keywords->Cells(0, r), t->ASG_Keywords->Cells(1, r)});
        titles.push_back(t->windowTitle().toStdString());
        // Tab leaves the text box instead of going into the text.
        t->activateWindow();
        if (QTest::qWaitForWindowActive(t)) {
          t->RE_TopicTemplate->setFocus();
          QTest::keyClicks(t->RE_TopicTemplate, "a");
          // The expected "a focus left" means Tab moves focus out of the box and puts no tab
          // character into the text.
          QTest::keyClick(t->RE_TopicTemplate, Qt::Key_Tab);
          titles.push_back(t->RE_TopicTemplate->toPlainText().toStdString() +
                           (t->RE_TopicTemplate->hasFocus() ? " focus kept" : " focus left"));
        }
        t->Btn_Cancel->click();
        return t->result();
      }
      auto* e = dynamic_cast<TFMQTT_Set_Topic*>(d);
      if (!e) return int(QDialog::Rejected);
      // The publish Template cell (column 9) and then the subscribe one (column 11) are opened, so
      // each legend is collected twice.
      Double_Click_Cell(e->Grid(0), 9, 1);
      e->PageControl1->setCurrentIndex(1);
      Double_Click_Cell(e->Grid(1), 11, 1);
      return int(QDialog::Rejected);
    };
    // The editor is shown directly through Show_Modal rather than by a step button.
    plat::Show_Modal(FMQTT_Set_Topic);
    const Cells header{"Keyword", "Description of Keyword"}, empty{"", ""};
    QCOMPARE(legend, (std::vector<Cells>{header, empty, header, empty}));
    QCOMPARE(titles, (std::vector<std::string>{"Set Template", "a focus left", "Set Template", "a focus left"}));
    QCOMPARE(rec.count(), size_t(0));
  }
};

// The macro supplies main for this class; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
ARBOLYN_QTEST_MAIN(Tst_MQTT_Road)
#include "tst_mqtt_road.moc"
