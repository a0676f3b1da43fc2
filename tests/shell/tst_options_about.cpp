// The options dialog (language pages, language switch, internet options),
// the version check in the options dialog and in the main window, the About
// dialog and the PLC download, with the main window started offscreen on a
// temporary program folder and the maker's server on 127.0.0.1.

#include <QCheckBox>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFDownloadProgress.h"
#include "parameters/TFParGen.h"
#include "platform/Http_Client.h"
#include "platform/Messages.h"
#include "shell/TFAbout.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFSoftOptions.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "shell/UMain_Exports.h"
#include "shell/UVersion_Check.h"
#include "shell/ui/PLC_Download_Window.h"
#include "shell/ui/Window_Registry.h"
#include "support/Http_Test_Server.h"
#include "support/Main_Window_Start.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using plat::Msg_Answer;
using testsupport::Http_Test_Server;
using testsupport::Start_Main_Window;
using testsupport::Temp_Dir;
using testsupport::Test_Reply;
using testsupport::Write_Text;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const char* const Version_Path = "/home/download/GetversionSW.asp";

// Writes Arbolyn.xml into the temporary program folder before the main window starts, so the
// window reads this language and these two internet options at start. The internet and update
// values are written as given, and the tests pass "0" or "1".
void Write_Settings(const Temp_Dir& dir, const std::string& language, const char* internet, const char* update) {
  Write_Text(dir.file("Arbolyn.xml"), "<Conf_Settings><lastlang><language>" + language +
                                          "</language></lastlang><lastinternet><enable_internet>" + internet +
                                          "</enable_internet><enable_update>" + update +
                                          "</enable_update></lastinternet></Conf_Settings>");
}

// Writes a 16x12 red BMP where the options dialog looks for flag pictures. If the save fails,
// QVERIFY records the failure and returns only from this helper, so the calling test keeps
// running.
void Write_Flag(const std::string& file) {
  QImage img(16, 12, QImage::Format_RGB32);
  img.fill(Qt::red);
  QVERIFY(img.save(Q(file), "BMP"));
}

// Captures the addresses the program opens.
class Url_Catcher : public QObject {
  Q_OBJECT
 public:
  // Makes this object the handler for http and https addresses, so any address the program opens
  // through QDesktopServices lands in Open and is recorded instead of being shown.
  Url_Catcher() {
    QDesktopServices::setUrlHandler("http", this, "Open");
    QDesktopServices::setUrlHandler("https", this, "Open");
  }
  // Removes both handlers, so no later test sends addresses to a destroyed object.
  ~Url_Catcher() override {
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
  }
  // Every opened address as text, in the order opened.
  QStringList urls;
 public slots:
  // This must be a slot, because setUrlHandler calls it by the name "Open".
  void Open(const QUrl& url) { urls << url.toString(); }
};

// The href of a rich-text link label.
QString Href(const QLabel* l) {
  // Takes the first href="..." in the label's text. If there is no link, it returns an empty
  // QString, so the comparison that follows fails cleanly.
  const QRegularExpressionMatch m = QRegularExpression("href=\"([^\"]*)\"").match(l->text());
  return m.hasMatch() ? m.captured(1) : QString();
}

// Points the maker's server at the given host for as long as this object lives, and sets an empty
// host when it is destroyed.
struct Maker_At {
  explicit Maker_At(const std::string& host) { Set_Maker_Host_For_Run(host); }
  ~Maker_At() { Set_Maker_Host_For_Run(""); }
};

// A run of `model` with both internet options on and the maker's server on
// 127.0.0.1.
struct Online_Run {
  // Members are built in declaration order, so the server exists before `at` reads its host. The
  // window is declared last, so it is destroyed first, while host and server are still set.
  Temp_Dir dir;
  Http_Test_Server server;
  Maker_At at{server.Host()};
  std::unique_ptr<TFArbolyneFirmWare> w;
  explicit Online_Run(int model) {
    // Settings must be written before Start_Main_Window, because the window reads them only when
    // it starts.
    Write_Settings(dir, "English", "1", "1");
    w = Start_Main_Window(dir, model);
  }
};

}  // namespace

class Tst_Options_About : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // Creates the other windows once for the whole run. The check below guards every test that
    // dereferences these globals.
    testsupport::Create_Windows_After_Main();
    QVERIFY(FSoftOptions && FAbout && FParGen && FDownloadProgress);
    // Version-check limits of {1000, 1000} apply to every test here. cleanupTestCase clears them
    // again with an empty set.
    Set_Version_Check_Limits({1000, 1000});
  }

  // 13 language files plus the built-in English make 14 entries at six slots per page. Page 1
  // holds English and L01 to L05, page 2 holds L06 to L11, and page 3 holds L12 and L13, so there
  // are 3 pages with 2 slots shown on the last.
  void language_pages() {
    Temp_Dir dir;
    fs::create_directories(dir.file("LANGUAGE"));
    // The zero padding (L01 to L13) keeps the file names in the expected order.
    for (int i = 1; i <= 13; ++i) Write_Text(dir.file("LANGUAGE/L" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".lng"), "STR0 = x\n");
    // A folder whose name ends in .lng must not count as a language. If it did, the count below
    // would be 15.
    fs::create_directory(dir.file("LANGUAGE/X.lng"));
    auto w = Start_Main_Window(dir, 12);
    TFSoftOptions& o = *FSoftOptions;
    o.show();
    QCOMPARE(o.SL_Languages.size(), size_t(14));  // the files and the built-in English
    auto shown_slots = [&o] {
      int n = 0;
      for (QLabel* l : o.L_L) n += l->isHidden() ? 0 : 1;
      return n;
    };
    QCOMPARE(shown_slots(), 6);
    QCOMPARE(o.L_L[0]->text(), QString("English"));
    QCOMPARE(o.L_L[1]->text(), QString("L01"));
    QVERIFY(o.Btn_Prev->isHidden());
    QVERIFY(!o.Btn_Next->isHidden());
    QCOMPARE(o.L_Page_Lang->text(), QString("Page 1 / 3"));
    QTest::mouseClick(o.Btn_Next, Qt::LeftButton);
    QCOMPARE(o.L_Page_Lang->text(), QString("Page 2 / 3"));
    QCOMPARE(shown_slots(), 6);
    QCOMPARE(o.L_L[0]->text(), QString("L06"));
    QVERIFY(!o.Btn_Prev->isHidden());
    QTest::mouseClick(o.Btn_Next, Qt::LeftButton);
    // 14 entries minus the 12 shown on pages 1 and 2 leaves 2 on page 3.
    QCOMPARE(shown_slots(), 2);
    QCOMPARE(o.L_L[0]->text(), QString("L12"));
    QCOMPARE(o.L_L[1]->text(), QString("L13"));
    QVERIFY(o.Btn_Next->isHidden());
    QTest::mouseClick(o.Btn_Prev, Qt::LeftButton);
    QCOMPARE(o.L_Page_Lang->text(), QString("Page 2 / 3"));
    // reject closes the dialog without saving anything.
    o.reject();
  }

  // One dialog is reused throughout. The test changes the folder between calls to show and expects
  // each show to list the languages and flags again.
  void language_flags_and_empty_folder() {
    Temp_Dir dir;
    fs::create_directories(dir.file("LANGUAGE"));
    auto w = Start_Main_Window(dir, 12);
    TFSoftOptions& o = *FSoftOptions;
    o.show();
    // No language file: English, built in, without a flag.
    QCOMPARE(o.L_Page_Lang->text(), QString("Page 1 / 1"));
    QCOMPARE(o.L_L[0]->text(), QString("English"));
    QVERIFY(!o.L_L[0]->isHidden() && o.I_L[0]->isHidden());
    for (int i = 1; i < 6; ++i) QVERIFY(o.L_L[i]->isHidden() && o.I_L[i]->isHidden());
    o.reject();

    Write_Text(dir.file("LANGUAGE/Deutsch.lng"), "STR0 = Anfang\n");
    o.show();
    QCOMPARE(o.L_L[0]->text(), QString("Deutsch"));
    QCOMPARE(o.L_L[1]->text(), QString("English"));
    QVERIFY(!o.L_L[0]->isHidden());
    // Neither Deutsch.bmp nor DefaultFlag.bmp exists yet.
    QVERIFY(o.I_L[0]->isHidden());  // neither picture
    o.reject();

    Write_Flag(dir.file("LANGUAGE/DefaultFlag.bmp"));
    o.show();
    QVERIFY(!o.I_L[0]->isHidden());
    // Without its own picture, a language falls back to DefaultFlag.bmp. The property records
    // which file the slot shows.
    QCOMPARE(o.I_L[0]->property("flag_file").toString(), Q(dir.file("LANGUAGE/DefaultFlag.bmp")));
    o.reject();

    Write_Flag(dir.file("LANGUAGE/Deutsch.bmp"));
    o.show();
    // A language's own picture wins over DefaultFlag.bmp.
    QCOMPARE(o.I_L[0]->property("flag_file").toString(), Q(dir.file("LANGUAGE/Deutsch.bmp")));
    o.reject();
  }

  // The test runs three times on one folder. First, picking Italiano and cancelling loads its
  // texts but keeps English as the setting. Second, picking it and pressing OK saves Italiano.
  // Third, a fresh start uses Italiano.
  void picking_a_language_switches_and_ok_keeps_it() {
    Temp_Dir dir;
    fs::create_directories(dir.file("LANGUAGE"));
    Write_Text(dir.file("LANGUAGE/Italiano.lng"), "STR0 = Inizio\nSTR312 = Conferma\n");
    {
      auto w = Start_Main_Window(dir, 12);
      QCOMPARE(w->L_Begin->text(), QString("Begin"));
      plat::Message_Recorder rec;
      // The recorder answers the language-change question with Yes.
      rec.answers = {Msg_Answer::Yes};
      // The runner replaces the modal run of the next dialog and returns the previous runner,
      // which is restored right after the click. An early Rejected return leaves the texts
      // unchanged, so the comparisons after the click catch it.
      Modal_Runner prev = Set_Modal_Runner([](QDialog* d) {
        auto* o = qobject_cast<TFSoftOptions*>(d);
        if (!o) return int(QDialog::Rejected);
        o->show();
        // In this list, L_L[1] is Italiano.
        QTest::mouseClick(o->L_L[1], Qt::LeftButton);  // after English
        // The switch shows at once, in the main window and in the dialog.
        if (FArbolyneFirmWare->L_Begin->text() != "Inizio") return int(QDialog::Rejected);
        if (o->Btn_OK->text() != "Conferma") return int(QDialog::Rejected);
        o->reject();
        return o->result();
      });
      QTest::mouseClick(w->Btn_Opz, Qt::LeftButton);
      Set_Modal_Runner(prev);
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(Q(rec.messages[0].text), QString("Do you want to change the Language from English to Italiano?"));
      QCOMPARE(w->L_Begin->text(), QString("Inizio"));  // stays loaded for the run
      // Only OK commits the choice to the Language global.
      QCOMPARE(Q(Language), QString("English"));
      // Closing the window writes the settings, which still say English.
      w->close();
      QVERIFY(testsupport::Read_Text(dir.file("Arbolyn.xml")).find("<language>English</language>") != std::string::npos);
    }
    {
      auto w = Start_Main_Window(dir, 12);
      QCOMPARE(w->L_Begin->text(), QString("Begin"));
      plat::Message_Recorder rec;
      Modal_Runner prev = Set_Modal_Runner([](QDialog* d) {
        auto* o = qobject_cast<TFSoftOptions*>(d);
        if (!o) return int(QDialog::Rejected);
        o->show();
        QTest::mouseClick(o->L_L[1], Qt::LeftButton);
        QTest::mouseClick(o->Btn_OK, Qt::LeftButton);
        return o->result();
      });
      QTest::mouseClick(w->Btn_Opz, Qt::LeftButton);
      Set_Modal_Runner(prev);
      // OK has written the new language into the settings file.
      QVERIFY(testsupport::Read_Text(dir.file("Arbolyn.xml")).find("<language>Italiano</language>") != std::string::npos);
    }
    auto w = Start_Main_Window(dir, 12);
    // A fresh start reads Italiano from the settings and loads its file.
    QCOMPARE(w->L_Begin->text(), QString("Inizio"));
    QCOMPARE(Q(Language), QString("Italiano"));
  }

  // Back to English from another language: without English.lng the built-in
  // texts, with it the built-in texts under its overrides.
  void going_back_to_english() {
    // Each pass uses a new folder, first without English.lng and then with it.
    for (const bool english_file : {false, true}) {
      Temp_Dir dir;
      fs::create_directories(dir.file("LANGUAGE"));
      Write_Text(dir.file("LANGUAGE/Italiano.lng"), "STR0 = Inizio\n");
      if (english_file) Write_Text(dir.file("LANGUAGE/English.lng"), "STR0 = Start here\n");
      // The run starts in Italiano with both internet options off.
      Write_Settings(dir, "Italiano", "0", "0");
      auto w = Start_Main_Window(dir, 12);
      QCOMPARE(w->L_Begin->text(), QString("Inizio"));
      plat::Message_Recorder rec;
      rec.answers = {Msg_Answer::Yes};
      Modal_Runner prev = Set_Modal_Runner([](QDialog* d) {
        auto* o = qobject_cast<TFSoftOptions*>(d);
        if (!o) return int(QDialog::Rejected);
        o->show();
        // English must be in the first slot here, ahead of Italiano.
        if (o->L_L[0]->text() != "English") return int(QDialog::Rejected);
        QTest::mouseClick(o->L_L[0], Qt::LeftButton);
        QTest::mouseClick(o->Btn_OK, Qt::LeftButton);
        return o->result();
      });
      QTest::mouseClick(w->Btn_Opz, Qt::LeftButton);
      Set_Modal_Runner(prev);
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(Q(rec.messages[0].text), QString("Do you want to change the Language from Italiano to English?"));
      // English.lng overrides only STR0. Without the file, the built-in "Begin" returns.
      QCOMPARE(w->L_Begin->text(), english_file ? QString("Start here") : QString("Begin"));
      QCOMPARE(Q(Language), QString("English"));
      w->close();
      QVERIFY(testsupport::Read_Text(dir.file("Arbolyn.xml")).find("<language>English</language>") !=
              std::string::npos);
    }
  }

  // With internet on at start, the update timer runs every 60000 ms. Unticking CB_En_Con disables
  // the update box and the check button but leaves the update box ticked. OK then saves internet 0
  // and update 1 and stops the timer.
  void enabling_rule_and_ok() {
    Temp_Dir dir;
    Write_Settings(dir, "English", "1", "1");
    auto w = Start_Main_Window(dir, 12);
    QVERIFY(w->Timer_Update->isActive());
    QCOMPARE(w->Timer_Update->interval(), 60000);
    Modal_Runner prev = Set_Modal_Runner([](QDialog* d) {
      auto* o = qobject_cast<TFSoftOptions*>(d);
      if (!o) return int(QDialog::Rejected);
      o->show();
      if (!o->CB_Update->isEnabled() || !o->Btn_Check_Update->isEnabled()) return int(QDialog::Rejected);
      // Tab 1 holds the connection options and must be current for the click to reach the box.
      o->PC_Options->setCurrentIndex(1);
      QTest::mouseClick(o->CB_En_Con, Qt::LeftButton, {}, QPoint(8, 10));  // on the box itself
      if (o->CB_En_Con->isChecked() || o->CB_Update->isEnabled() || o->Btn_Check_Update->isEnabled() ||
          !o->CB_Update->isChecked())
        return int(QDialog::Rejected);
      QTest::mouseClick(o->Btn_OK, Qt::LeftButton);
      return o->result();
    });
    QTest::mouseClick(w->Btn_Opz, Qt::LeftButton);
    Set_Modal_Runner(prev);
    QVERIFY(!Enable_Internet);
    QVERIFY(Enable_Update);
    QVERIFY(!w->Timer_Update->isActive());
    const std::string saved = testsupport::Read_Text(dir.file("Arbolyn.xml"));
    QVERIFY(saved.find("<enable_internet>0</enable_internet>") != std::string::npos);
    QVERIFY(saved.find("<enable_update>1</enable_update>") != std::string::npos);
  }

  void hidden_connection_tab_keeps_the_options_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("timer");
    // For this model the update timer does not run even with both options on. The IOHub row below
    // expects it to run.
    QTest::newRow("11000") << int(dmXFamilyPartner) << false;
    QTest::newRow("20000") << int(dmIOHub) << true;
  }
  // With tab 1 hidden, the user cannot reach either option, so OK must write back both values
  // exactly as they were read at start.
  void hidden_connection_tab_keeps_the_options() {
    QFETCH(int, model);
    QFETCH(bool, timer);
    Online_Run run(model);
    auto& w = run.w;
    auto& server = run.server;
    QCOMPARE(w->Timer_Update->isActive(), timer);
    Modal_Runner prev = Set_Modal_Runner([](QDialog* d) {
      auto* o = qobject_cast<TFSoftOptions*>(d);
      if (!o) return int(QDialog::Rejected);
      o->show();
      if (o->PC_Options->isTabVisible(1)) return int(QDialog::Rejected);
      QTest::mouseClick(o->Btn_OK, Qt::LeftButton);
      return o->result();
    });
    QTest::mouseClick(w->Btn_Opz, Qt::LeftButton);
    Set_Modal_Runner(prev);
    const std::string saved = testsupport::Read_Text(run.dir.file("Arbolyn.xml"));
    QVERIFY(saved.find("<enable_internet>1</enable_internet>") != std::string::npos);
    QVERIFY(saved.find("<enable_update>1</enable_update>") != std::string::npos);
    QCOMPARE(w->Timer_Update->isActive(), timer);
    if (!timer) {
      w->Timer_UpdateTimer();  // even a stray tick asks nothing
      QVERIFY(server.Requests().empty());
      QVERIFY(w->LL_Update->isHidden());
    }
  }

  // A "VER. 1.002" reply is newer than the 1.001 that the About test shows for this model, so the
  // check reports an update. The link leads to the download page at anchor GW52422 on the maker's
  // host.
  void check_on_demand() {
    Online_Run run(dmJ1939);
    auto& server = run.server;
    Url_Catcher urls;
    plat::Message_Recorder rec;
    TFSoftOptions& o = *FSoftOptions;
    o.show();
    // The result label stays hidden until a check has run.
    QVERIFY(o.LL_Check_Update->isHidden());
    server.Route(Version_Path, {Test_Reply::Kind::Body, 200, "VER. 1.002"});
    QTest::mouseClick(o.Btn_Check_Update, Qt::LeftButton);
    QVERIFY(!o.LL_Check_Update->isHidden());
    QVERIFY(o.LL_Check_Update->text().contains("New Version Available. Click Here for more Details"));
    const QString href = Href(o.LL_Check_Update);
    QCOMPARE(href, "http://" + Q(server.Host()) + "/Home/download/download.asp#GW52422");
    // Emitting linkActivated stands in for a click. The address reaches Url_Catcher through
    // QDesktopServices.
    emit o.LL_Check_Update->linkActivated(href);
    QCOMPARE(urls.urls, QStringList{href});

    // No update: a refused connection, a 500, a silent server, an old version.
    const std::vector<Test_Reply> replies = {{Test_Reply::Kind::Body, 500, "VER. 9.999"},
                                             {Test_Reply::Kind::Silent, 200, ""},
                                             {Test_Reply::Kind::Body, 200, "VER. 1.001"}};
    // Each reply is routed and checked in turn. A 500 counts as no update even though it carries a
    // higher version.
    for (const Test_Reply& r : replies) {
      server.Route(Version_Path, r);
      QTest::mouseClick(o.Btn_Check_Update, Qt::LeftButton);
      QCOMPARE(o.LL_Check_Update->text(), QString("No Update Available"));
    }
    {
      // The refused connection is tested by pointing the host at a port that refuses. The route
      // set on the test server is never reached.
      Maker_At refused("127.0.0.1:" + std::to_string(testsupport::Refusing_Port()));
      server.Route(Version_Path, {Test_Reply::Kind::Body, 200, "VER. 1.002"});
      QTest::mouseClick(o.Btn_Check_Update, Qt::LeftButton);
      QCOMPARE(o.LL_Check_Update->text(), QString("No Update Available"));
    }
    // None of the failed checks raised a message.
    QCOMPARE(rec.count(), size_t(0));
    o.reject();
  }

  void automatic_check_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("12") << int(dmJ1939) << "#GW52422";
    QTest::newRow("20000") << int(dmIOHub) << "#GW52-HUB";
  }
  // A timer tick is simulated by calling Timer_UpdateTimer directly. Finding an update shows
  // LL_Update and stretches the interval from 60000 ms to 7200000 ms (two hours). A later "VER.
  // 0.000" reply hides the label again.
  void automatic_check() {
    QFETCH(int, model);
    QFETCH(QString, anchor);
    Online_Run run(model);
    auto& w = run.w;
    auto& server = run.server;
    Url_Catcher urls;
    QVERIFY(w->LL_Update->isHidden());
    // 9.000 is above the version of either model in the data rows.
    server.Route(Version_Path, {Test_Reply::Kind::Body, 200, "VER. 9.000"});
    w->Timer_UpdateTimer();
    QVERIFY(!w->LL_Update->isHidden());
    QVERIFY(w->LL_Update->text().contains("New Version Available. Click Here for more Details"));
    QVERIFY(Href(w->LL_Update).endsWith("/Home/download/download.asp" + anchor));
    QVERIFY(w->Timer_Update->isActive());
    QCOMPARE(w->Timer_Update->interval(), 7200000);
    emit w->LL_Update->linkActivated(Href(w->LL_Update));
    QCOMPARE(urls.urls.size(), 1);
    server.Route(Version_Path, {Test_Reply::Kind::Body, 200, "VER. 0.000"});
    w->Timer_UpdateTimer();
    QVERIFY(w->LL_Update->isHidden());
    // There are exactly two requests, one per tick. Activating the link did not ask the server.
    QCOMPARE(server.Requests().size(), size_t(2));
  }

  // One folder serves three successive starts. Each model changes the About dialog's texts,
  // pictures and size, and clicking Label4 opens an address through Url_Catcher.
  void about_per_model() {
    Url_Catcher urls;
    Temp_Dir dir;
    {
      auto w = Start_Main_Window(dir, dmJ1939);
      FAbout->show();
      QCOMPARE(FAbout->Label2->text(), QString("IO-Link / J1939 - Converter"));
      QCOMPARE(FAbout->Label9->text(), QString("CF52422"));
      QCOMPARE(FAbout->Label10->text(), QString("1.001"));
      QCOMPARE(FAbout->Label12->text(), QString("DM52422"));
      QVERIFY(!FAbout->Label12->isHidden() && !FAbout->Image2->isHidden() && FAbout->I_Mivano->isHidden());
      QCOMPARE(FAbout->size(), QSize(425, 148));
      FAbout->hide();
    }
    {
      auto w = Start_Main_Window(dir, dmXFamilyPartner);
      FAbout->show();
      QVERIFY(!FAbout->I_Mivano->isHidden());
      QVERIFY(FAbout->Image2->isHidden());
      QCOMPARE(FAbout->Label2->text(), QString("IO-Link Master Interface"));
      QCOMPARE(FAbout->Label9->text(), QString("Q-ZORA"));
      QCOMPARE(FAbout->Label10->text(), QString("1.007"));
      QVERIFY(FAbout->Label8->isHidden() && FAbout->Label12->isHidden());
      QCOMPARE(FAbout->Label4->text(), QString("www.mivano.com"));
      FAbout->hide();
    }
    {
      auto w = Start_Main_Window(dir, dmIOHub);
      FAbout->show();
      QVERIFY(!FAbout->Image2->isHidden() && FAbout->I_Mivano->isHidden());
      // Clicking Label4 opens an address whose query ends with frompg=CF52-HUB for this model.
      QTest::mouseClick(FAbout->Label4, Qt::LeftButton);
      QCOMPARE(urls.urls.size(), 1);
      QVERIFY(urls.urls[0].endsWith("frompg=CF52-HUB"));
      FAbout->hide();
    }
  }

  void plc_link_in_set_communication_asks_first() {
    Temp_Dir dir;
    auto w = Start_Main_Window(dir, 12);
    // The link is found by its object name exactly as spelled here.
    auto* link = FParGen->findChild<QLabel*>("L_PLC_Diownload");
    QVERIFY(link);
    plat::Message_Recorder rec;
    // Answering No ends the download, so the question is the only message recorded.
    rec.answers = {Msg_Answer::No};
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(Q(rec.messages[0].text), QString("Do you really want to download the PLC Software?"));
  }

  // The download runs over HTTPS with test certificates. The CA file lets the client accept the
  // test server, and it is cleared afterwards. The 1 MiB (1,048,576 byte) body lets the bar reach
  // 100.
  void plc_download_with_progress_window() {
    Temp_Dir certs_dir, dir;
    const testsupport::Test_Certificates certs = testsupport::Make_Test_Certificates(certs_dir.path());
    Http_Test_Server server(certs.server_cert, certs.server_key);
    plat::Set_Http_CA_File(certs.ca_file);
    Maker_At at(server.Host());
    std::string body(1 << 20, 'z');
    server.Route("/download/Setup_QVX_PLC.zip", {Test_Reply::Kind::Body, 200, body});
    auto w = Start_Main_Window(dir, 12);

    std::vector<Save_Dialog_Spec> specs;
    const std::string target = dir.file("Setup_QVX_PLC.zip");
    // The chooser records each request and always answers with the target path.
    Save_File_Chooser prev = Set_Save_File_Chooser([&](const Save_Dialog_Spec& s) {
      specs.push_back(s);
      return target;
    });
    int top = -1;
    bool modal_while_running = true;
    // On each bar change, the lambda keeps the highest value seen. It also checks that the
    // progress window was visible and application-modal every time.
    auto c = connect(FDownloadProgress->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
      top = std::max(top, v);
      modal_while_running = modal_while_running && FDownloadProgress->isVisible() &&
                            FDownloadProgress->windowModality() == Qt::ApplicationModal;
    });
    plat::Message_Recorder rec;
    // The checks below run right after this call, so the whole download and the save are done when
    // it returns.
    Download_PLC_Software();
    disconnect(c);
    Set_Save_File_Chooser(prev);
    plat::Set_Http_CA_File("");

    QCOMPARE(specs.size(), size_t(1));
    QCOMPARE(Q(specs[0].file_name), QString("Setup_QVX_PLC.zip"));
    QCOMPARE(Q(specs[0].start_folder), Q(User_Download_Folder()));
    QCOMPARE(testsupport::Read_Text(target).size(), body.size());
    QCOMPARE(top, 100);
    QVERIFY(modal_while_running);
    QVERIFY(FDownloadProgress->isHidden());
    // Two messages are recorded, and the last one reports that the download ended.
    QCOMPARE(rec.count(), size_t(2));
    QCOMPARE(Q(rec.last()), QString("Download Terminated!"));
  }

  void cleanupTestCase() { Set_Version_Check_Limits({}); }
};

ARBOLYN_QTEST_MAIN(Tst_Options_About)
#include "tst_options_about.moc"
