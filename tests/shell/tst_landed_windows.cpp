// The windows of the first road (main window, new and open project, Set
// Communication, IODD catalog, update dialog, device search) as a new user
// meets them: every text they apply has built-in English, their client sizes
// and title panels, and a language file reaching every caption, label and
// hint of the update dialog and the device search.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFBoot.h"
#include "devicelink/TFBootSearchDevices.h"
#include "iolink/TFIOLink_IODD_Catalog.h"
#include "parameters/TFParGen.h"
#include "platform/Messages.h"
#include "platform/Window_Look.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFNew_Project.h"
#include "shell/TFOpenConf.h"
#include "common/UComon.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "common/USettings.h"
#include "shell/ui/Window_Registry.h"
#include "support/Main_Window_Start.h"
#include "support/Test_Support.h"

using testsupport::Start_Main_Window;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

namespace {

// Records the text numbers read while it lives.
struct Text_Use {
  std::set<int> numbers;
  Text_Use() { Set_Text_Use_Recorder(&numbers); }
  ~Text_Use() { Set_Text_Use_Recorder(nullptr); }
};

std::string Marked(int n) { return "#" + std::to_string(n) + "#"; }
bool Is_Marked(const QString& s) { return s.startsWith('#') && s.endsWith('#') && s.size() > 2; }


// The first number of each block the language file of the tests replaces.
const std::vector<std::pair<int, int>> Marked_Ranges = {{1400, 1435}, {5400, 5409}};

// Every caption and hint a user can read in `w`: window title, labels (the
// software code and the dots between octets aside), buttons, check boxes,
// edit hints, list items and hints, grid headers. Unmarked ones are returned.
std::vector<std::string> Unmarked_Texts(QDialog* w) {
  std::vector<std::string> out;
  auto check = [&out](const QString& what, const QString& text) {
    if (!Is_Marked(text)) out.push_back(what.toStdString() + " = \"" + text.toStdString() + "\"");
  };
  check("title", w->windowTitle());
  for (QLabel* l : w->findChildren<QLabel*>()) {
    if (l->objectName() == "L_SW_Code" || l->text() == ".") continue;
    check(l->objectName(), l->text());
  }
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    if (b->objectName().isEmpty()) continue;  // the grid's corner button
    check(b->objectName(), b->text());
    check(b->objectName() + " hint", b->toolTip());
  }
  for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
    if (e->objectName().isEmpty()) continue;  // a list's inner edit
    check(e->objectName() + " hint", e->toolTip());
  }
  for (QComboBox* c : w->findChildren<QComboBox*>()) {
    check(c->objectName() + " hint", c->toolTip());
    for (int i = 0; i < c->count(); ++i) check(c->objectName() + " item", c->itemText(i));
  }
  for (QTableView* t : w->findChildren<QTableView*>())
    for (int c = 0; c < t->model()->columnCount(); ++c)
      check(t->objectName() + " header", t->model()->headerData(c, Qt::Horizontal).toString());
  return out;
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

}  // namespace

class Tst_Landed_Windows : public QObject {
  Q_OBJECT
  Temp_Dir program_;
  std::unique_ptr<TFArbolyneFirmWare> main_;

 private slots:
  // The program starts in a language whose file marks every text of the
  // update dialog and of the device search ("#1404#").
  void initTestCase() {
    std::string lng = "STR9 = Marked start\r\n";
    for (const auto& [first, last] : Marked_Ranges)
      for (int n = first; n <= last; ++n) lng += "STR" + std::to_string(n) + " = " + Marked(n) + "\r\n";
    std::filesystem::create_directories(program_.path() + "/LANGUAGE");
    Write_Text(program_.path() + "/LANGUAGE/Marked.lng", lng);
    Write_Text(program_.path() + "/Arbolyn.xml",
               "<Conf_Settings><lastlang><language>Marked</language></lastlang></Conf_Settings>");
    main_ = Start_Main_Window(program_, 12);
    QCOMPARE(Language, std::string("Marked"));
    Create_Other_Windows();
    QVERIFY(FNew_Project && FOpenConf && FParGen && FIOLink_IODD_Catalog && FBoot && FBootSearchDevices);
  }

  void cleanup() {
    Device_Model = 12;
    FBoot->Form_Type = 1;
  }

  // The search window keeps the texts of its creation; the update dialog
  // takes them again at each language change and each showing.
  void language_file_reaches_every_text_of_update_and_search() {
    main_->Change_Language();
    const auto boot = Unmarked_Texts(FBoot);
    QVERIFY2(boot.empty(), ("update dialog:" + Joined(boot)).c_str());
    QCOMPARE(FBoot->windowTitle(), QString::fromStdString(Marked(1402)));
    QCOMPARE(FBoot->L_SW_Desc->text(), QString::fromStdString(Marked(1403)));
    const auto search = Unmarked_Texts(FBootSearchDevices);
    QVERIFY2(search.empty(), ("device search:" + Joined(search)).c_str());

    // The serial form and the serial port's texts of models 1 and 2.
    for (const auto& [model, label] : {std::pair{1, 1407}, std::pair{2, 1408}, std::pair{12, 1407}}) {
      Device_Model = model;
      FBoot->Form_Type = 0;
      FBoot->Set_Lang();
      QCOMPARE(FBoot->windowTitle(), QString::fromStdString(Marked(1400)));
      QCOMPARE(FBoot->L_SW_Desc->text(), QString::fromStdString(Marked(1401)));
      QCOMPARE(FBoot->L_COM_Port->text(), QString::fromStdString(Marked(label)));
      QCOMPARE(FBoot->CB_COM_Port->toolTip(), QString::fromStdString(Marked(label + 18)));
      QCOMPARE(FBoot->Btn_COM_List->toolTip(), QString::fromStdString(Marked(label + 20)));
    }
  }

  // Client sizes and title panels of the windows as they are designed (72
  // pixels is the common title panel; Set Communication's and the update
  // dialog's are 69; the main window's size follows its steps).
  void client_sizes_and_title_panels() {
    struct Case {
      const char* name;
      std::function<QWidget*()> window;
      int model, form, width, height, title;
    };
    std::unique_ptr<TFArbolyneFirmWare> main_4, main_12;
    Temp_Dir d4, d12;
    const std::vector<Case> cases = {
        {"main window, model 4", [&] { return (main_4 = Start_Main_Window(d4, 4)).get(); }, 4, 1, 1429, 718, 0},
        {"main window, model 12", [&] { return (main_12 = Start_Main_Window(d12, 12)).get(); }, 12, 1, 694, 484, 0},
        {"new project", [] { return FNew_Project; }, 12, 1, 331, 162, 72},
        {"open project", [] { return FOpenConf; }, 12, 1, 377, 351, 72},
        {"Set Communication", [] { return FParGen; }, 12, 1, 460, 700, 69},
        {"IODD catalog", [] { return FIOLink_IODD_Catalog; }, 12, 1, 800, 400, 72},
        {"update dialog, Ethernet", [] { return FBoot; }, 12, 1, 449, 69 + 49 + 72 + 40, 69},
        {"update dialog, serial", [] { return FBoot; }, 1, 0, 449, 69 + 51 + 72 + 40, 69},
        {"update dialog, X family", [] { return FBoot; }, 10000, 1, 449, 230, 69},
        {"device search", [] { return FBootSearchDevices; }, 12, 1, 500, 337, 72},
    };
    for (const Case& c : cases) {
      Device_Model = c.model;
      FBoot->Form_Type = c.form;
      QWidget* w = c.window();
      if (w == FBoot) FBoot->FormShow();
      QVERIFY2(w->width() == c.width && w->height() == c.height,
               (std::string(c.name) + ": " + std::to_string(w->width()) + " x " + std::to_string(w->height())).c_str());
      if (c.title == 0) continue;  // the main window's header is laid out with its steps
      auto* title = w->findChild<QWidget*>("P_Title");
      QVERIFY2(title, c.name);
      QVERIFY2(title->height() == c.title && title->width() == c.width && title->y() == 0, c.name);
    }
    // The Set Communication window keeps its width; the others are fixed.
    QCOMPARE(FParGen->minimumWidth(), 460);
    QCOMPARE(FParGen->maximumWidth(), 460);
    for (QWidget* w : std::initializer_list<QWidget*>{FNew_Project, FOpenConf, FIOLink_IODD_Catalog, FBoot,
                                                       FBootSearchDevices})
      QVERIFY(w->minimumSize() == w->maximumSize());
  }

  // Every text number these windows apply, for every model and both forms of
  // the update dialog, has English wording; only 5003 is blanks by design.
  void every_applied_text_has_english() {
    plat::Message_Recorder messages;
    std::map<int, std::string> used_by;
    for (const Model_Traits& t : Model_Traits_Table) {
      Temp_Dir dir;
      Text_Use use;
      auto main = Start_Main_Window(dir, t.model);
      FNew_Project->Set_Lang();
      FOpenConf->Set_Lang();
      FParGen->Set_Lang();
      FParGen->Form_Show();
      FIOLink_IODD_Catalog->Set_Lang();
      for (int form : {0, 1}) {
        FBoot->Form_Type = form;
        FBoot->Set_Lang();
      }
      FBoot->Form_Type = 1;
      FBootSearchDevices->Set_Lang();
      for (int n : use.numbers) used_by.emplace(n, std::to_string(t.model));
    }
    QVERIFY(used_by.size() > 500);
    std::string blank;
    for (const auto& [n, model] : used_by) {
      if (n == 5003) continue;
      if (Trim(Builtin_Text(n)).empty()) blank += " " + std::to_string(n);
    }
    if (!blank.empty()) fprintf(stderr, "blank built-in texts:%s\n", blank.c_str());
    QVERIFY2(blank.empty(), "some applied texts have no English (listed above)");
    QCOMPARE(Builtin_Text(5003), std::string("  "));
  }
};

ARBOLYN_QTEST_MAIN(Tst_Landed_Windows)
#include "tst_landed_windows.moc"
