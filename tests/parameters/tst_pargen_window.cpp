// The "Set Communication" window offscreen: panels, texts, layout, keys,
// certificates, OK and Cancel.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "support/Qt_Test_Main.h"
#include "parameters/Form_State.h"
#include "parameters/ParGen_Controls.h"
#include "parameters/ParGen_Read.h"
#include "parameters/TFParGen.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using namespace pargen;

namespace {

// Called from init so that every test starts from the built-in texts, which the expected captions
// and messages below are written in, even after a test has applied another language.
void Builtin_Texts() {
  Fill_Texts_Part1();
  Fill_Texts_Part2();
  Fill_Texts_Part3();
}

// qobject_cast gives null for a widget that is not a QComboBox, and the loop condition tests b
// first. Such a widget therefore yields an empty list rather than a crash.
QStringList Items(QWidget* w) {
  QStringList v;
  auto* b = qobject_cast<QComboBox*>(w);
  for (int i = 0; b && i < b->count(); ++i) v << b->itemText(i);
  return v;
}

// Captions of the shown panels, top to bottom; fails on gaps or overlaps.
QStringList Stacked_Captions(TFParGen& w) {
  // Shown panels are collected in layout order; the result is compared whole against the expected
  // list in each test.
  QStringList captions;
  // y is the running bottom edge of the panels collected so far. Each shown panel must start
  // exactly there: a first panel 120 high forces the next one to y = 120.
  int y = 0;
  // Hidden panels are skipped without advancing y, so hiding a panel must move the ones below it
  // up.
  for (Panel_Id p : w.Layout().Order()) {
    QWidget* panel = w.Panel_Widget(p);
    if (panel->isHidden()) continue;
    if (panel->y() != y) qWarning("gap above %s", qPrintable(panel->objectName()));
    // Any gap or overlap returns an empty list, so the caller's QCOMPARE fails and the warning
    // above names the panel.
    if (panel->y() != y) return {};
    y += panel->height();
    // The caption is the header button's text, which carries the running number, as in "3. J1939".
    captions << qobject_cast<QPushButton*>(w.Panel_Header(p))->text();
  }
  int shown = 0;
  // A second pass counts every unhidden panel over all Panel_Count ids. A panel shown but missing
  // from Layout().Order() makes the counts differ and also yields an empty list.
  for (int p = 0; p < Panel_Count; ++p) shown += w.Panel_Widget(static_cast<Panel_Id>(p))->isHidden() ? 0 : 1;
  if (shown != captions.size()) return {};
  return captions;
}

template <class T>
T* Get(TFParGen& w, const char* name) {
  // A missing name or a control of another type ends the whole run with qFatal, instead of handing
  // a null pointer to the test.
  T* c = qobject_cast<T*>(w.Control(name));
  if (!c) qFatal("no control %s", name);
  return c;
}

}  // namespace

// Qt Test runs each private slot as a test, calls init before and cleanup after every one, and
// feeds a slot from its "_data" twin row by row.
class Tst_ParGen_Window : public QObject {
  Q_OBJECT

  std::unique_ptr<testsupport::Temp_Dir> dir_;

  // Device_Model is a global the window reads, so it is set before the window is constructed. Each
  // test picks its model only through this call.
  std::unique_ptr<TFParGen> Make(int model) {
    Device_Model = model;
    return std::make_unique<TFParGen>();
  }

 private slots:
  // Each test gets a fresh temporary folder, with the project path and the ParGen.xml path
  // pointing into it, so a file saved by one test is never seen by the next.
  void init() {
    Builtin_Texts();
    dir_ = std::make_unique<testsupport::Temp_Dir>();
    Project_Path = dir_->path();
    ParGen_File = dir_->file("ParGen.xml");
    // A certificate hook left by an earlier test must not answer this test's dialogs.
    TFParGen::Certificate_Dialog = nullptr;
  }
  // The hooks installed below capture test locals by reference. Clearing the hook here keeps them
  // from being called after those locals are gone, before the folder itself is deleted.
  void cleanup() {
    TFParGen::Certificate_Dialog = nullptr;
    dir_.reset();
  }

  // Each row gives a model, a protocol and an IIoT item to pick (empty for none), and the captions
  // the stacked panels must show afterwards.
  void panels_stack_without_gaps_with_numbered_captions_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("iiot");
    QTest::addColumn<QStringList>("captions");
    // Model 12 shows six panels, numbered 1 to 6 in layout order.
    QTest::newRow("model 12") << 12 << "" << ""
                              << QStringList{"1. Ethernet Connection", "2. IO-Link", "3. J1939", "4. Ethernet",
                                             "5. WebServer", "6. PLC"};
    QTest::newRow("model 13") << 13 << "" << ""
                              << QStringList{"1. Ethernet Connection", "2. IO-Link", "3. MQTT", "4. Ethernet",
                                             "5. Wi-Fi", "6. TLS (Transport Layer Security)",
                                             "7. NTP (Network Time Protocol)", "8. WebServer", "9. PLC"};
    QTest::newRow("model 10") << 10 << "" << "" << QStringList{};
    // The protocol column is empty here: the test body picks the EtherCAT variant for this tag,
    // and that variant leaves only "EtherCAT Slave" to choose.
    QTest::newRow("X EtherCAT + MQTT")
        << 10000 << "" << "MQTT"
        << QStringList{"1. Select Device", "2. Select Protocol", "3. Select IIoT Protocol", "4. Ethernet Connection",
                       "5. EtherCAT Slave", "6. MQTT", "7. Ethernet", "8. TLS (Transport Layer Security)",
                       "9. NTP (Network Time Protocol)", "10. WebServer", "11. PLC"};
    // With Modbus TCP Slave and OPC UA Server the Ethernet and TLS panels drop out, and the
    // numbering stays continuous from 1 to 9.
    QTest::newRow("X Modbus TCP + OPC UA Server")
        << 10000 << "Modbus TCP Slave" << "OPC UA Server"
        << QStringList{"1. Select Device", "2. Select Protocol", "3. Select IIoT Protocol", "4. Ethernet Connection",
                       "5. Modbus TCP Slave", "6. OPC UA Server", "7. NTP (Network Time Protocol)", "8. WebServer",
                       "9. PLC"};
  }
  void panels_stack_without_gaps_with_numbered_captions() {
    QFETCH(int, model);
    QFETCH(QString, protocol);
    QFETCH(QString, iiot);
    QFETCH(QStringList, captions);
    auto w = Make(model);
    // Only this row changes the variant, found by its data tag.
    if (QTest::currentDataTag() == QByteArray("X EtherCAT + MQTT")) {
      // An EtherCAT variant offers only "EtherCAT Slave".
      auto* dev = Get<QComboBox>(*w, "CB_Select_Device");
      dev->setCurrentIndex(dev->findText("GW52X8EK"));
      // QComboBox emits activated only on a user's choice, not on setCurrentIndex. The test emits
      // it by hand so that the window's handler runs as if the user had picked the item.
      emit dev->activated(dev->currentIndex());
      QCOMPARE(Items(w->Control("CB_Select_Protocol")), QStringList{"EtherCAT Slave"});
      // A single-item protocol list is also disabled.
      QVERIFY(!w->Control("CB_Select_Protocol")->isEnabled());
    }
    if (!protocol.isEmpty()) {
      auto* p = Get<QComboBox>(*w, "CB_Select_Protocol");
      // findText gives -1 for a missing item, which would clear the selection. The rows name items
      // the lists hold.
      p->setCurrentIndex(p->findText(protocol));
      emit p->activated(p->currentIndex());
    }
    if (!iiot.isEmpty()) {
      auto* p = Get<QComboBox>(*w, "CB_Select_IIoT_Protocol");
      p->setCurrentIndex(p->findText(iiot));
      emit p->activated(p->currentIndex());
    }
    QCOMPARE(Stacked_Captions(*w), captions);
  }

  // Picking a variant rebuilds the protocol list and switches the fieldbus panel to match.
  void variant_choice_drives_protocol_list_and_panels() {
    auto w = Make(10000);
    auto* dev = Get<QComboBox>(*w, "CB_Select_Device");
    auto* prot = Get<QComboBox>(*w, "CB_Select_Protocol");
    // A failing QVERIFY2 inside this lambda returns from the lambda only. The test then carries
    // on, and the comparisons that follow report the failure.
    auto pick = [](QComboBox* b, const char* text) {
      b->setCurrentIndex(b->findText(text));
      QVERIFY2(b->currentIndex() >= 0, text);
      emit b->activated(b->currentIndex());
    };
    // Model 10000 opens with GW52X8MK selected.
    QCOMPARE(dev->currentText(), QString("GW52X8MK"));
    pick(dev, "GW52X8EK");
    QCOMPARE(Items(prot), QStringList{"EtherCAT Slave"});
    QCOMPARE(prot->currentText(), QString("EtherCAT Slave"));
    QVERIFY(!prot->isEnabled());
    QVERIFY(!w->Panel_Widget(CP_EtherCAT_Slave)->isHidden());
    QVERIFY(w->Panel_Widget(CP_PROFINET)->isHidden());

    // GW52X4MB offers three protocols, selects the first one and re-enables the list.
    pick(dev, "GW52X4MB");
    QCOMPARE(Items(prot), (QStringList{"PROFINET Slave", "EtherNet/IP Slave", "Modbus TCP Slave"}));
    QCOMPARE(prot->currentText(), QString("PROFINET Slave"));
    QVERIFY(prot->isEnabled());
    QVERIFY(!w->Panel_Widget(CP_PROFINET)->isHidden());
    QVERIFY(w->Panel_Widget(CP_EtherCAT_Slave)->isHidden());

    pick(prot, "Modbus TCP Slave");
    // Switching back to a variant whose list also holds Modbus TCP Slave keeps that choice. Its
    // panel is numbered 5, after Select Device, Select Protocol, Select IIoT Protocol and Ethernet
    // Connection.
    pick(dev, "GW52X8MK");
    QCOMPARE(prot->currentText(), QString("Modbus TCP Slave"));
    QVERIFY(!w->Panel_Widget(CP_Modbus_TCP_Slave)->isHidden());
    QCOMPARE(qobject_cast<QPushButton*>(w->Panel_Header(CP_Modbus_TCP_Slave))->text(),
             QString("5. Modbus TCP Slave"));
  }

  // Model 5 opens with five panels and ten IO-Link devices. BACnet type index 1 adds the Ethernet
  // panel as number 4 and cuts the device list to seven.
  void bacnet_type_change_renumbers_panels() {
    auto w = Make(5);
    QCOMPARE(Stacked_Captions(*w), (QStringList{"1. Ethernet Connection", "2. IO-Link", "3. BACnet Slave",
                                                "4. WebServer", "5. PLC"}));
    QCOMPARE(Items(w->Control("CB_IOLink_SelectDevice")).size(), 10);
    auto* type = Get<QComboBox>(*w, "CB_BACnet_Slave_Type");
    type->setCurrentIndex(1);
    emit type->activated(1);
    QCOMPARE(Stacked_Captions(*w), (QStringList{"1. Ethernet Connection", "2. IO-Link", "3. BACnet Slave",
                                                "4. Ethernet", "5. WebServer", "6. PLC"}));
    QCOMPARE(Items(w->Control("CB_IOLink_SelectDevice")).size(), 7);
    // Picking the shown type again keeps the chosen device.
    auto* device = Get<QComboBox>(*w, "CB_IOLink_SelectDevice");
    device->setCurrentIndex(3);
    // Activating the type already shown must not refill the device list, so index 3 survives.
    emit type->activated(1);
    QCOMPARE(device->currentIndex(), 3);
    // MS/TP: the baud rate sits on the IP address row; BBMD and FDR are gone.
    QCOMPARE(w->Control("L_BACnet_MSTP_Slave_Baudrate")->y(), w->Control("L_BACnet_IP_Slave_IP")->y());
    QVERIFY(w->Control("L_BACnet_IP_Slave_IP")->isHidden());
    QVERIFY(w->Control("CB_BACnet_Slave_Enable_BBMD")->isHidden());
    // Rows are 28 pixels apart; the 32-character box sits one row below the network label.
    QCOMPARE(w->Control("CB_BACnet_Slave_Desc_32_Chars")->y(), w->Control("L_BACnet_MSTP_Slave_Network")->y() + 28);
  }

  // Clicking the header collapses the IO-Link panel to Header_Height, so J1939 moves up by the
  // height it lost. A panel 200 high moves J1939 up by 200 - Header_Height.
  void collapsing_a_panel_moves_the_panels_below() {
    auto w = Make(12);
    QWidget* j1939 = w->Panel_Widget(CP_J1939);
    const int before = j1939->y();
    const int iolink_height = w->Panel_Widget(CP_IOLink)->height();
    qobject_cast<QPushButton*>(w->Panel_Header(CP_IOLink))->click();
    QCOMPARE(w->Panel_Widget(CP_IOLink)->height(), Header_Height);
    QCOMPARE(j1939->y(), before - iolink_height + Header_Height);
    // After collapsing, the panels must still stack with no gap.
    QVERIFY(!Stacked_Captions(*w).isEmpty());
  }

  // Language lines have the form "STRn = text" separated by CRLF. Set_Lang pulls the loaded texts
  // into tooltips, labels, buttons and list items.
  void set_lang_applies_language_texts_and_is_repeatable() {
    auto w = Make(12);
    Apply_Language_Text(
        "STR446 = Primo ottetto del gateway\r\n"
        "STR434 = Indirizzo IP\r\n"
        "STR459 = Punto di accesso\r\nSTR460 = Cliente\r\nSTR461 = Diretto\r\n"
        "STR496 = Nessuna\r\n"
        "STR1076 = Suggerimento 1076\r\n"
        "STR402 = Conferma\r\n"
        "STR1085 = Connessione Ethernet\r\n");
    w->Set_Lang();
    QCOMPARE(w->Control("E_Ethernet_GAT1")->toolTip(), QString("Primo ottetto del gateway"));
    QCOMPARE(Get<QLabel>(*w, "L_Ethernet_IP")->text(), QString("Indirizzo IP"));
    QCOMPARE(Get<QCheckBox>(*w, "CB_ModbusTCPSlave_ReadInput")->toolTip(), QString("Suggerimento 1076"));
    // This caption is not among the applied lines, so it keeps its built-in wording next to the
    // translated tooltip.
    QCOMPARE(Get<QCheckBox>(*w, "CB_ModbusTCPSlave_ReadInput")->text(),
             QString("Read with Input Register / Status Function"));
    QCOMPARE(Get<QCheckBox>(*w, "CB_ModbusSlave_EndLineRes")->text(), QString("Enable End-Line Resistor"));
    QCOMPARE(w->Btn_OK->text(), QString("Conferma"));
    // The window title is not replaced by the applied texts.
    QCOMPARE(w->windowTitle(), QString("Set Communication"));
    QCOMPARE(Items(w->Control("CB_WiFi_Type")), (QStringList{"Punto di accesso", "Cliente", "Diretto"}));
    // Only the first item of the security list is replaced; the other three keep their built-in
    // texts.
    QCOMPARE(Items(w->Control("CB_WiFi_Secure_Type")), (QStringList{"Nessuna", "WPA", "WPA2", "WEP"}));
    // The channel list keeps its 12 items, starting with "Auto Search".
    QCOMPARE(Items(w->Control("CB_WiFi_Channel")).size(), 12);
    QCOMPARE(Items(w->Control("CB_WiFi_Channel")).front(), QString("Auto Search"));
    // Panel captions keep the language of the last panel layout.
    QCOMPARE(qobject_cast<QPushButton*>(w->Panel_Header(CP_Ethernet_Connection))->text(),
             QString("1. Ethernet Connection"));

    // A second run with the same texts gives the same state.
    Get<QComboBox>(*w, "CB_WiFi_Type")->setCurrentIndex(2);
    // The second run refills the Wi-Fi type list and resets its selection to index 0, as checked
    // after the snapshot.
    w->Set_Lang();
    // Tooltips, label and box texts, and list items with their selected index, are recorded for
    // every declared control in Controls() order. Two runs can then be compared as plain lists.
    auto snapshot = [&] {
      QStringList s;
      for (const Control_Def& d : Controls()) {
        QWidget* c = w->Control(d.name);
        s << c->toolTip();
        if (auto* l = qobject_cast<QLabel*>(c)) s << l->text();
        if (auto* k = qobject_cast<QCheckBox*>(c)) s << k->text();
        if (auto* b = qobject_cast<QComboBox*>(c)) s << Items(b) << QString::number(b->currentIndex());
      }
      return s;
    };
    const QStringList first = snapshot();
    QCOMPARE(Get<QComboBox>(*w, "CB_WiFi_Type")->currentIndex(), 0);
    // A third run on top of the second must change nothing, so Set_Lang can be repeated.
    w->Set_Lang();
    QCOMPARE(snapshot(), first);
  }

  // All six secret edits echo as passwords; the edits below keep their own typing limits and case
  // or digit rules.
  void secret_fields_are_masked_and_rules_hold() {
    auto w = Make(13);
    for (const char* n : {"E_WebServer_Password", "E_MQTT_Password", "E_WiFi_Password", "E_TLS_Client_Cert_Key_Pass",
                          "E_SNMP_Agent_Authority", "E_SNMP_Agent_Privacy"})
      QCOMPARE(Get<QLineEdit>(*w, n)->echoMode(), QLineEdit::Password);
    struct Limit {
      const char* name;
      int max;
    };
    for (const Limit& l : {Limit{"E_WebServer_Username", 7}, Limit{"E_WebServer_Password", 7},
                           Limit{"E_EthConn_Device_Name", 31}, Limit{"E_SNMP_Agent_User", 19},
                           Limit{"E_SNMP_Agent_Contact", 16}, Limit{"E_EtherCAT_Slave_Name", 15},
                           Limit{"E_SNMP_Agent_Privacy", 15}}) {
      auto* e = Get<QLineEdit>(*w, l.name);
      e->clear();
      // Typing 40 characters keeps only the field's limit, 7 for the username.
      QTest::keyClicks(e, QString(40, QChar('x')));
      QCOMPARE(e->text().size(), l.max);
      // A loaded text is kept whole.
      e->setText(QString(40, QChar('y')));
      QCOMPARE(e->text().size(), 40);
    }
    auto* octet = Get<QLineEdit>(*w, "E_Ethernet_IP1");
    // An octet takes 1234 without complaint; range checks run on OK, as
    // failing_check_shows_one_message_and_writes_nothing shows.
    octet->setText("1234");
    QCOMPARE(octet->text(), QString("1234"));
    QVERIFY(!w->Control("E_EtherNetIP_TunnelPort")->isEnabled());
    auto* station = Get<QLineEdit>(*w, "E_PROFINET_NameStation");
    QTest::keyClicks(station, "GwAB");
    // Station names are lowered as they are typed: "GwAB" becomes "gwab".
    QCOMPARE(station->text(), QString("gwab"));
    auto* rev = Get<QLineEdit>(*w, "E_EtherCAT_Slave_Revision_Number");
    QTest::keyClicks(rev, "1a2");
    // The revision field drops the typed letter: "1a2" becomes "12".
    QCOMPARE(rev->text(), QString("12"));
  }

  void loaded_text_beyond_a_limit_can_be_shortened() {
    auto w = Make(13);
    // A file may hold a longer text than the field lets the user type, or
    // letters in a digits-only field: deleting must still work, typing more
    // must not.
    auto* user = Get<QLineEdit>(*w, "E_WebServer_Username");
    // A loaded text of ten characters against a typing limit of 7.
    user->setText("abcdefghij");
    user->setFocus();
    user->end(false);
    // Backspace still deletes although the text is over the limit: 10 characters become 9.
    QTest::keyClick(user, Qt::Key_Backspace);
    QCOMPARE(user->text(), QString("abcdefghi"));
    // While the text is over the limit, nothing can be typed in.
    QTest::keyClicks(user, "z");
    QCOMPARE(user->text(), QString("abcdefghi"));
    user->selectAll();
    // Typing over the whole selection starts from an empty field, so 10 typed digits keep 7.
    QTest::keyClicks(user, "0123456789");
    QCOMPARE(user->text(), QString("0123456"));

    auto* rev = Get<QLineEdit>(*w, "E_EtherCAT_Slave_Revision_Number");
    // A loaded letter in the digits-only field stays: backspace removes the final "3" and leaves
    // "1a2".
    rev->setText("1a23");
    rev->end(false);
    QTest::keyClick(rev, Qt::Key_Backspace);
    QCOMPARE(rev->text(), QString("1a2"));
    // Only the typed character is judged: "b" is refused and "4" is taken, though "a" remains.
    QTest::keyClicks(rev, "b");
    QCOMPARE(rev->text(), QString("1a2"));
    QTest::keyClicks(rev, "4");
    QCOMPARE(rev->text(), QString("1a24"));
    rev->setCursorPosition(2);
    // The cursor after "1a" makes backspace remove the "a", giving "124".
    QTest::keyClick(rev, Qt::Key_Backspace);
    QCOMPARE(rev->text(), QString("124"));

    auto* station = Get<QLineEdit>(*w, "E_PROFINET_NameStation");
    // A 23-character loaded station name: backspace trims it to 22, and a typed "x" is still
    // refused because the text is over the limit.
    station->setText("stationnamelongerthan15");
    station->end(false);
    QTest::keyClick(station, Qt::Key_Backspace);
    QCOMPARE(station->text(), QString("stationnamelongerthan1"));
    QTest::keyClicks(station, "x");
    QCOMPARE(station->text(), QString("stationnamelongerthan1"));
  }

  void plc_link_starts_the_download_whatever_the_enable_box() {
    auto w = Make(12);
    int runs = 0;
    // The hook counts the runs. It captures runs by reference, so it is cleared before any
    // QCOMPARE can return early.
    TFParGen::PLC_Download = [&] { ++runs; };
    auto* link = Get<QLabel>(*w, "L_PLC_Diownload");
    QCOMPARE(link->text(), QString("Press Here to Download PLC Software"));
    QVERIFY(!Get<QCheckBox>(*w, "CB_PLC_Enable")->isChecked());
    // The link runs the download once, with the PLC enable box unticked.
    QTest::mouseClick(link, Qt::LeftButton);
    TFParGen::PLC_Download = nullptr;
    QCOMPARE(runs, 1);
    QVERIFY(!w->Panel_Widget(CP_PLC)->isHidden());
  }

  // OK asks the question the main window installs (the IO-Link channels a
  // variant leaves out) with the form's values, the model and the channel
  // file; false keeps the window open and saves nothing. The I/O hub is
  // never asked; without a question OK saves.
  void ok_asks_the_installed_ports_question_before_it_saves() {
    // The channel file lies in the test folder; the question must receive exactly this path.
    IOLink_SetAccess_File = dir_->file("IOLink_SetAccess.xml");
    // installed: a question is hooked in; answer: what it returns; asked and saved: the expected
    // outcome of OK.
    struct Case {
      int model;
      bool installed, answer, asked, saved;
    } cases[] = {{12, true, false, true, false},
                 {12, true, true, true, true},
                 {dmIOHub, true, false, false, true},
                 {12, false, false, false, true}};
    // The file is removed each round, so its existence afterwards shows whether this round saved.
    for (const Case& c : cases) {
      fs::remove(ParGen_File);
      int asked = 0;
      std::string variant, file;
      int model = -1;
      // No question is installed for the cases where installed is false.
      TFParGen::Confirm_Ports = nullptr;
      if (c.installed)
        TFParGen::Confirm_Ports = [&](const ParGen_Reader& values, int m, const std::string& channel_file) {
          ++asked;
          // The variant is read from the form's values with "(none)" as the fallback, so a missing
          // key shows up in the comparison.
          variant = values.Get("IOLink_SelectDevice", "(none)");
          model = m;
          file = channel_file;
          return c.answer;
        };
      auto w = Make(c.model);
      w->show();
      QVERIFY(QTest::qWaitForWindowExposed(w.get()));
      if (c.model == 12) {
        auto* cb = Get<QComboBox>(*w, "CB_IOLink_SelectDevice");
        // The last IO-Link device is picked, so the question must see a choice made in the form
        // and not a default.
        cb->setCurrentIndex(cb->count() - 1);
      }
      const std::string shown =
          c.model == 12 ? Get<QComboBox>(*w, "CB_IOLink_SelectDevice")->currentText().toStdString() : "";
      // Any message box would be recorded; none is expected, because the question goes only
      // through the hook.
      plat::Message_Recorder rec;
      w->Btn_OK->click();
      TFParGen::Confirm_Ports = nullptr;
      QCOMPARE(asked, c.asked ? 1 : 0);
      if (c.asked) {
        QCOMPARE(variant, shown);
        QCOMPARE(model, c.model);
        QCOMPARE(file, IOLink_SetAccess_File);
      }
      QCOMPARE(fs::exists(ParGen_File), c.saved);
      // A saved file closes the window; a refused question leaves it open.
      QCOMPARE(w->isVisible(), !c.saved);
      QCOMPARE(rec.count(), size_t(0));
      // The window is closed before the next round builds a new one.
      w->reject();
    }
  }

  void width_stays_fixed() {
    auto w = Make(12);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The width is held at 460 and the height is taken as asked, 900.
    w->resize(700, 900);
    QCOMPARE(w->width(), 460);
    QCOMPARE(w->height(), 900);
    // The panel group fills what lies between the 69-pixel title and the 40-pixel button bar: 900
    // - 69 - 40 = 791.
    QCOMPARE(w->CPG->height(), 900 - w->CPG->y() - 40);
    // Title panel 69 high above the group; OK and Cancel 110 x 28 at 219 and 335.
    QCOMPARE(w->CPG->y(), 69);
    QCOMPARE(w->findChild<QWidget*>("P_Title")->height(), 69);
    QCOMPARE(w->Btn_OK->geometry(), QRect(219, w->Btn_OK->y(), 110, 28));
    // OK spans 219 to 329 and Cancel 335 to 445, leaving a 6-pixel gap and 15 pixels at the right
    // of 460.
    QCOMPARE(w->Btn_Cancel->geometry(), QRect(335, w->Btn_Cancel->y(), 110, 28));
    QCOMPARE(w->Btn_OK->parentWidget()->height(), 40);
    // The button bar sits at the bottom: 900 - 40 = 860.
    QCOMPARE(w->Btn_OK->parentWidget()->y(), 900 - 40);
    w->reject();
  }

  // On model 16, DHCP on the cable disables the PROFINET address, mask, gateway and the gateway
  // box, as well as the Wi-Fi DHCP box. A second click re-enables the PROFINET fields.
  void dhcp_disables_profinet_address_of_model_16() {
    auto w = Make(16);
    auto* dhcp = Get<QCheckBox>(*w, "CB_EthConn_En_DHCP_Cable");
    dhcp->click();
    for (const char* n : {"E_PROFINET_IP1", "E_PROFINET_SM4", "E_PROFINET_GAT2", "CB_PROFINET_GAT"})
      QVERIFY2(!w->Control(n)->isEnabled(), n);
    QVERIFY(!w->Control("CB_EthConn_En_DHCP_WiFi")->isEnabled());
    dhcp->click();
    for (const char* n : {"E_PROFINET_IP1", "E_PROFINET_SM4", "E_PROFINET_GAT2", "CB_PROFINET_GAT"})
      QVERIFY2(w->Control(n)->isEnabled(), n);
  }

  void dhcp_with_x_family_opc_ua_server() {
    auto w = Make(10000);
    auto* iiot = Get<QComboBox>(*w, "CB_Select_IIoT_Protocol");
    // Index 3 of the IIoT list is OPC UA Server, as the shown panel confirms.
    iiot->setCurrentIndex(3);
    emit iiot->activated(3);
    Get<QCheckBox>(*w, "CB_EthConn_En_DHCP_Cable")->click();
    QVERIFY(!w->Panel_Widget(CP_OPC_UA_Server)->isHidden());
    QVERIFY(!w->Control("E_OPC_UA_Server_IP1")->isEnabled());
    QVERIFY(!w->Control("E_OPC_UA_Server_GAT4")->isEnabled());
    // DHCP disables the server's address octets but leaves its gateway enable box usable.
    QVERIFY(w->Control("CB_OPC_UA_Server_En_GAT")->isEnabled());
  }

  void mqtt_wifi_and_tls_rows_follow_their_boxes() {
    auto w = Make(13);
    // MQTT: no will, no publish -> Publish on the Topic Name Will row.
    const int will_row = w->Control("L_MQTT_Will_TopicName")->y();
    QVERIFY(w->Control("L_MQTT_Will_TopicName")->isHidden());
    QCOMPARE(w->Control("CB_MQTT_PublishTopicConnection")->y(), will_row);
    QCOMPARE(w->Control("L_MQTT_Username")->y(), will_row + 28);
    QCOMPARE(w->Control("L_MQTT_Password")->y(), will_row + 56);
    const int mqtt_height = w->Panel_Widget(CP_MQTT)->height();
    const int wifi_top = w->Panel_Widget(CP_WiFi)->y();
    Get<QCheckBox>(*w, "CB_MQTT_WillFlag")->click();
    QVERIFY(!w->Control("L_MQTT_Will_TopicName")->isHidden());
    QCOMPARE(w->Control("CB_MQTT_PublishTopicConnection")->y(), w->Control("L_MQTT_Will_QoS")->y() + 28);
    // The will flag brings back four rows: MQTT grows by 4 * 28 = 112 pixels, and Wi-Fi below
    // moves down by the same amount.
    QCOMPARE(w->Panel_Widget(CP_MQTT)->height(), mqtt_height + 4 * 28);
    QCOMPARE(w->Panel_Widget(CP_WiFi)->y(), wifi_top + 4 * 28);

    // Wi-Fi client mode with an automatic address.
    auto* type = Get<QComboBox>(*w, "CB_WiFi_Type");
    // Type index 1 is client mode. With an automatic address the rows close up below the type row,
    // and the security list and the address fields are hidden.
    type->setCurrentIndex(1);
    emit type->activated(1);
    Get<QCheckBox>(*w, "CB_WiFi_IP_Auto")->click();
    const int t = w->Control("L_WiFi_Type")->y();
    QCOMPARE(w->Control("CB_WiFi_IP_Auto")->y(), t + 28);
    QCOMPARE(w->Control("L_WiFi_Name")->y(), t + 56);
    QCOMPARE(w->Control("L_WiFi_Port")->y(), t + 84);
    QCOMPARE(w->Control("L_WiFi_SSID")->y(), t + 112);
    QCOMPARE(w->Control("L_WiFi_Password")->y(), t + 140);
    QVERIFY(w->Control("CB_WiFi_Secure_Type")->isHidden());
    QVERIFY(w->Control("E_WiFi_IP1")->isHidden());
    // Access point, unsecured, no DHCP.
    type->setCurrentIndex(0);
    // Access point mode hides the automatic-address box and the password. DHCP, client count and
    // channel then follow the security row at 28, 56 and 84.
    emit type->activated(0);
    QVERIFY(w->Control("CB_WiFi_IP_Auto")->isHidden());
    QVERIFY(w->Control("L_WiFi_Password")->isHidden());
    const int sec = w->Control("L_WiFi_Secure_Type")->y();
    QCOMPARE(w->Control("CB_WiFi_En_DHCP")->y(), sec + 28);
    QCOMPARE(w->Control("L_WiFi_Max_Client")->y(), sec + 56);
    QCOMPARE(w->Control("L_WiFi_Channel")->y(), sec + 84);

    // TLS enabled, server authentication off, client authentication on.
    Get<QCheckBox>(*w, "CB_TLS_Enable")->click();
    Get<QCheckBox>(*w, "CB_TLS_En_Client_Auth")->click();
    const int server = w->Control("CB_TLS_En_Server_Auth")->y();
    QVERIFY(w->Control("E_TLS_Server_Cert")->isHidden());
    QCOMPARE(w->Control("CB_TLS_En_Client_Auth")->y(), server + 28);
    QCOMPARE(w->Control("L_TLS_CA_Cert")->y(), server + 56);
    // The browse button stays on the same row as its edit.
    QCOMPARE(w->Control("Btn_TLS_CA_Cert")->y(), w->Control("E_TLS_CA_Cert")->y());
    QCOMPARE(w->Control("L_TLS_Client_Cert_Key_Pass")->y(), server + 140);
  }

  void dot_moves_focus_along_the_chain() {
    auto w = Make(12);
    w->show();
    // Key focus needs an active window, not only an exposed one, so this test waits for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto* ip4 = Get<QLineEdit>(*w, "E_Ethernet_IP4");
    ip4->setText("10");
    ip4->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ip4);
    // "." moves focus to the next field of the chain (address to mask) and is not inserted.
    QTest::keyClick(ip4, '.');
    QCOMPARE(ip4->text(), QString("10"));
    QCOMPARE(QApplication::focusWidget(), w->Control("E_Ethernet_SM1"));

    // The last octet of the chain keeps the focus.
    auto* gat4 = Get<QLineEdit>(*w, "E_Ethernet_GAT4");
    gat4->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), gat4);
    // The gateway's last octet ends the chain: focus stays and no dot is added.
    QTest::keyClick(gat4, '.');
    QCOMPARE(QApplication::focusWidget(), gat4);
    QVERIFY(!gat4->text().contains('.'));

    // DNS chain: primary to secondary.
    auto* dns = Get<QLineEdit>(*w, "E_EthConn_Pri_DNS_IP4");
    dns->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dns);
    // The primary DNS chain continues into the secondary one.
    QTest::keyClick(dns, '.');
    QCOMPARE(QApplication::focusWidget(), w->Control("E_EthConn_Sec_DNS_IP1"));

    // With DHCP the next octet is disabled: the focus stays.
    Get<QCheckBox>(*w, "CB_EthConn_En_DHCP_Cable")->click();
    QVERIFY(!w->Control("E_Ethernet_IP1")->isEnabled());
    dns->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dns);
    // Dot_Key with a disabled target (DHCP on) leaves focus where it is.
    w->Dot_Key("E_Ethernet_IP1");
    QCOMPARE(QApplication::focusWidget(), dns);
    // The DNS chain is unaffected by DHCP, so "." still moves on.
    QTest::keyClick(dns, '.');
    QCOMPARE(QApplication::focusWidget(), w->Control("E_EthConn_Sec_DNS_IP1"));
    w->reject();
  }

  void mouse_wheel_scrolls_only_over_the_panels() {
    auto w = Make(13);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QScrollBar* bar = w->CPG->verticalScrollBar();
    // Model 13 stacks more panels than fit, so the group has room to scroll.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(0);
    auto wheel = [](QWidget* target) {
      const QPointF pos(target->width() / 2.0, target->height() / 2.0);
      // One notch of wheel downwards (angle delta -120) at the widget's centre, sent straight to
      // the target widget.
      QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &e);
    };
    wheel(w->L_SW_Code);
    // Wheel events over the title and the OK button do not scroll the group.
    QCOMPARE(bar->value(), 0);
    wheel(w->Btn_OK);
    QCOMPARE(bar->value(), 0);
    wheel(w->CPG->viewport());
    QVERIFY(bar->value() > 0);
    // Over a list the group scrolls and the list keeps its item.
    const int at = bar->value();
    auto* list = Get<QComboBox>(*w, "CB_PLC_Type");
    list->setCurrentIndex(0);
    // Over a list, the notch scrolls the group further and does not change the list's item.
    wheel(list);
    QCOMPARE(list->currentIndex(), 0);
    QVERIFY(bar->value() > at);
    w->reject();
  }

  void certificate_buttons_fill_the_field_with_the_bare_name() {
    auto w = Make(13);
    // The source certificate lies outside the project's Certificates folder, so choosing it must
    // copy it in.
    const std::string outside = dir_->file("elsewhere");
    fs::create_directories(outside);
    testsupport::Write_Text(outside + "/ca.pem", "CA");
    auto* field = Get<QLineEdit>(*w, "E_TLS_CA_Cert");
    field->setText("old.pem");

    // Cancelled dialog: folder made, field kept.
    TFParGen::Certificate_Dialog = [] { return std::string(); };
    w->Btn_OnCertificate("Btn_TLS_CA_Cert");
    QVERIFY(fs::is_directory(Project_Path + "/Certificates"));
    QCOMPARE(field->text(), QString("old.pem"));

    // New file: copied, bare name.
    TFParGen::Certificate_Dialog = [&] { return outside + "/ca.pem"; };
    // The button click takes the same path as calling Btn_OnCertificate with its name.
    Get<QPushButton>(*w, "Btn_TLS_CA_Cert")->click();
    QCOMPARE(field->text(), QString("ca.pem"));
    QCOMPARE(QString::fromStdString(testsupport::Read_Text(Project_Path + "/Certificates/ca.pem")), QString("CA"));

    // Same name from elsewhere: asked; No keeps the field and the copy.
    auto* key = Get<QLineEdit>(*w, "E_TLS_Client_Cert_Key");
    key->setText("keep.key");
    // Same name, new content, chosen from outside: the window asks before overwriting.
    testsupport::Write_Text(outside + "/ca.pem", "CA2");
    {
      plat::Message_Recorder rec;
      // The recorder answers the question with No: the field and the earlier copy with content
      // "CA" stay.
      rec.answers.push_back(plat::Msg_Answer::No);
      w->Btn_OnCertificate("Btn_TLS_Client_Cert_Key");
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(QString::fromStdString(rec.last()),
               QString("This file is already present in Certificates folder. Do you want to overwrite?"));
    }
    QCOMPARE(key->text(), QString("keep.key"));
    QCOMPARE(QString::fromStdString(testsupport::Read_Text(Project_Path + "/Certificates/ca.pem")), QString("CA"));
    {
      plat::Message_Recorder rec;
      // Yes overwrites the copy with "CA2", and the field takes the bare name.
      rec.answers.push_back(plat::Msg_Answer::Yes);
      w->Btn_OnCertificate("Btn_TLS_Client_Cert_Key");
    }
    QCOMPARE(key->text(), QString("ca.pem"));
    QCOMPARE(QString::fromStdString(testsupport::Read_Text(Project_Path + "/Certificates/ca.pem")), QString("CA2"));

    // The copy that already lies in the folder: nothing asked.
    auto* server = Get<QLineEdit>(*w, "E_TLS_Server_Cert");
    // A file chosen from inside Certificates needs no copy and no question; only its name goes
    // into the field.
    TFParGen::Certificate_Dialog = [] { return Project_Path + "/Certificates/ca.pem"; };
    {
      plat::Message_Recorder rec;
      w->Btn_OnCertificate("Btn_TLS_Server_Cert");
      QCOMPARE(rec.count(), size_t(0));
    }
    QCOMPARE(server->text(), QString("ca.pem"));

    // Failed copy: one error naming the file, field unchanged.
    fs::create_directories(Project_Path + "/Certificates/bad.pem");
    testsupport::Write_Text(outside + "/bad.pem", "B");
    TFParGen::Certificate_Dialog = [&] { return outside + "/bad.pem"; };
    auto* client = Get<QLineEdit>(*w, "E_TLS_Client_Cert");
    client->setText("client.crt");
    {
      plat::Message_Recorder rec;
      rec.answers.push_back(plat::Msg_Answer::Yes);
      w->Btn_OnCertificate("Btn_TLS_Client_Cert");
      QCOMPARE(rec.count(), size_t(2));
      QCOMPARE(rec.messages[1].kind, plat::Msg_Kind::Error);
      QVERIFY(rec.last().find("bad.pem") != std::string::npos);
    }
    QCOMPARE(client->text(), QString("client.crt"));
  }

  void failing_check_shows_one_message_and_writes_nothing() {
    auto w = Make(12);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // 999 is past 255 for an octet, so OK shows one error, writes no file and leaves the dialog
    // open and Rejected.
    Get<QLineEdit>(*w, "E_Ethernet_IP1")->setText("999");
    plat::Message_Recorder rec;
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Error);
    QVERIFY(!fs::exists(ParGen_File));
    QVERIFY(w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));

    Get<QLineEdit>(*w, "E_Ethernet_IP1")->setText("192");
    // With 192 the check passes: no new message, the file is written, and the dialog is accepted.
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(fs::exists(ParGen_File));
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    const std::string saved = testsupport::Read_Text(ParGen_File);
    QVERIFY(saved.find("<Ethernet_IP1>192</Ethernet_IP1>") != std::string::npos);
    // The saved file carries the SW_VERSION comment line.
    QVERIFY(saved.find("SW_VERSION = 1.001") != std::string::npos);
  }

  void cancel_keeps_the_file_and_the_next_show_reloads_it() {
    auto w = Make(12);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    Get<QLineEdit>(*w, "E_Ethernet_IP4")->setText("77");
    Get<QLineEdit>(*w, "E_WebServer_Username")->setText("admin");
    // The first OK saves 77 and "admin" to the file.
    w->Btn_OK->click();
    QVERIFY(fs::exists(ParGen_File));
    const std::string before = testsupport::Read_Text(ParGen_File);

    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Showing the window again reloads the saved file.
    QCOMPARE(Get<QLineEdit>(*w, "E_Ethernet_IP4")->text(), QString("77"));
    Get<QLineEdit>(*w, "E_Ethernet_IP4")->setText("88");
    Get<QCheckBox>(*w, "CB_EthConn_En_DHCP_Cable")->click();
    // Cancel must leave the file byte for byte as before, though IP4 and DHCP were changed.
    w->Btn_Cancel->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(testsupport::Read_Text(ParGen_File), before);

    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The next show reloads from the file, undoing the edits and the DHCP tick, so the IP field is
    // enabled again.
    QCOMPARE(Get<QLineEdit>(*w, "E_Ethernet_IP4")->text(), QString("77"));
    QCOMPARE(Get<QLineEdit>(*w, "E_WebServer_Username")->text(), QString("admin"));
    QVERIFY(!Get<QCheckBox>(*w, "CB_EthConn_En_DHCP_Cable")->isChecked());
    QVERIFY(w->Control("E_Ethernet_IP1")->isEnabled());
    w->reject();
  }

  void write_failure_keeps_the_window_open() {
    // The folder does not exist, so writing fails. The error is shown once, the window stays open
    // and no file appears.
    ParGen_File = dir_->file("missing_folder/ParGen.xml");
    auto w = Make(12);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    plat::Message_Recorder rec;
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Error);
    QVERIFY(w->isVisible());
    QVERIFY(!fs::exists(ParGen_File));
    w->reject();
  }

  void show_lays_out_the_panels_of_the_stored_choices() {
    // Model 5 with BACnet MS/TP stored: the Ethernet panel comes in as 4.
    testsupport::Write_Text(ParGen_File, "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>");
    auto w = Make(5);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(Get<QComboBox>(*w, "CB_BACnet_Slave_Type")->currentIndex(), 1);
    QCOMPARE(Stacked_Captions(*w), (QStringList{"1. Ethernet Connection", "2. IO-Link", "3. BACnet Slave",
                                                "4. Ethernet", "5. WebServer", "6. PLC"}));
    w->reject();

    // X family with an EtherCAT variant and MQTT stored.
    testsupport::Write_Text(ParGen_File,
                            "<Par_Gen><Select_Device_Select_Device>QRN-4E-58V</Select_Device_Select_Device>"
                            "<Select_Protocol_Select_Protocol>EtherCAT Slave</Select_Protocol_Select_Protocol>"
                            "<Select_IIoT_Protocol_Select_IIoT_Protocol>MQTT</Select_IIoT_Protocol_Select_IIoT_Protocol>"
                            "</Par_Gen>");
    auto x = Make(11000);
    x->show();
    QVERIFY(QTest::qWaitForWindowExposed(x.get()));
    QCOMPARE(Stacked_Captions(*x),
             (QStringList{"1. Select Device", "2. Select Protocol", "3. Select IIoT Protocol", "4. Ethernet Connection",
                          "5. EtherCAT Slave", "6. MQTT", "7. Ethernet", "8. TLS (Transport Layer Security)",
                          "9. NTP (Network Time Protocol)", "10. PLC"}));
    x->reject();
  }

  // What the image reads, OK checks through the key's one declaration: the
  // CANopen delay whether or not the network start is ticked, and a list the
  // image stores as it stands left without a selection by a loaded index
  // outside it. Refused: one message, the window stays open, the file stays.
  void ok_refuses_what_the_image_would_refuse() {
    // Each case gives a stored file, an optional edit to type into, the text typed and the one
    // message OK must show.
    struct Case {
      int model;
      const char* file;
      const char* edit;  // control typed into ("" for none)
      const char* typed;
      const char* message;
    } cases[] = {
        {7, "<Par_Gen><CANopen_Network_Start>0</CANopen_Network_Start></Par_Gen>", "E_CANopen_NetOpe_Delay", "256",
         "Error CANopen!! Delay must be between 0 and 255"},
        {0, "<Par_Gen><ModbusM_PARITY>5</ModbusM_PARITY></Par_Gen>", "", "",
         "Error Modbus Master!! Parity must be one of NONE, ODD or EVEN"},
        {3, "<Par_Gen/>", "E_ModbusTCPSlave_Port", " 10000 ",
         "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000"},
    };
    for (const Case& c : cases) {
      testsupport::Write_Text(ParGen_File, c.file);
      auto w = Make(c.model);
      w->show();
      QVERIFY(QTest::qWaitForWindowExposed(w.get()));
      if (*c.edit) {
        auto* e = Get<QLineEdit>(*w, c.edit);
        e->clear();
        QTest::keyClicks(e, c.typed);
      }
      plat::Message_Recorder rec;
      w->Btn_OK->click();
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.last(), std::string(c.message));
      QVERIFY(w->isVisible());
      // A refused OK leaves the file byte for byte as it was.
      QCOMPARE(testsupport::Read_Text(ParGen_File), std::string(c.file));
      w->reject();
    }
    // A delay the window takes is saved as typed.
    testsupport::Write_Text(ParGen_File, "<Par_Gen/>");
    auto w = Make(7);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto* delay = Get<QLineEdit>(*w, "E_CANopen_NetOpe_Delay");
    delay->clear();
    // 255 is the top of the delay range, so OK saves it without a message.
    QTest::keyClicks(delay, "255");
    plat::Message_Recorder rec;
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(!w->isVisible());
    QVERIFY(testsupport::Read_Text(ParGen_File).find("<CANopen_Delay>255</CANopen_Delay>") != std::string::npos);
  }

  void unreadable_file_is_reported_and_kept() {
    // Truncated XML cannot be parsed.
    testsupport::Write_Text(ParGen_File, "<Par_Gen><Ethernet_IP1>1</Eth");
    auto w = Make(12);
    plat::Message_Recorder rec;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Showing the window reports the file once, naming it, and fills the form with a new project's
    // values (IP4 shows 10).
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(rec.last().find("ParGen.xml") != std::string::npos);
    QCOMPARE(Get<QLineEdit>(*w, "E_Ethernet_IP4")->text(), QString("10"));
    QCOMPARE(testsupport::Read_Text(ParGen_File), std::string("<Par_Gen><Ethernet_IP1>1</Eth"));
    // Saving afterwards keeps the damaged file beside the new one.
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    QVERIFY(!w->isVisible());
    QCOMPARE(testsupport::Read_Text(ParGen_File + ".bak"), std::string("<Par_Gen><Ethernet_IP1>1</Eth"));
    QVERIFY(testsupport::Read_Text(ParGen_File).find("<Ethernet_IP4>10</Ethernet_IP4>") != std::string::npos);
  }

  // A list's text the window cannot show (no item, no number) is said on
  // opening, with what the window shows in its place; OK then saves what it
  // shows, a file the build takes.
  void a_value_shown_as_another_is_said_on_opening() {
    // "fast" is neither an item nor a number of the J1939 baud list.
    testsupport::Write_Text(ParGen_File, "<Par_Gen><J1939_BAUDRATE>fast</J1939_BAUDRATE></Par_Gen>");
    auto w = Make(12);
    plat::Message_Recorder rec;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(rec.count(), size_t(1));
    const QString shown = Get<QComboBox>(*w, "CB_J1939_Baudrate")->currentText();
    // The opening message names the file, the key, the value and the field's range, then the item
    // shown in its place.
    QCOMPARE(QString::fromStdString(rec.last()),
             QString("The project file \"%1\" holds a value that does not fit: the key J1939_BAUDRATE, value = fast "
                     "(the field holds -1 to 9). The window shows \"%2\" in its place.\nOK saves what the window "
                     "shows; until then no configuration image is built from this file.")
                 .arg(QString::fromStdString(ParGen_File), shown));
    w->Btn_OK->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(rec.count(), size_t(1));
    ParGen_Reader saved;
    // Reading the saved file back gives no refusal, so the build would take it.
    QVERIFY(saved.Load_Or_New_Project(ParGen_File, 12));
    QCOMPARE(saved.Refusal(), std::string());
  }

  // A BACnet type that is no item, shown as BACnet/IP, with an IP address
  // past 255: the address is checked only through the type shown in the
  // file's place, so OK refuses the type, in the words said on opening.
  // Once the user picks a type (here the one shown), the address is checked
  // under it; a type the file gives is the fact OK judges by.
  void ok_refuses_a_value_shown_in_place_that_a_check_hangs_on_until_the_user_picks_one() {
    testsupport::Write_Text(ParGen_File,
                            "<Par_Gen><BACnet_Type>Zz9</BACnet_Type><BACnet_IP1>300</BACnet_IP1></Par_Gen>");
    auto w = Make(5);
    plat::Message_Recorder rec;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(rec.count(), size_t(1));
    // Opening reports the type as a warning; OK repeats the same words as an error.
    QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Warning);
    auto* type = Get<QComboBox>(*w, "CB_BACnet_Slave_Type");
    QCOMPARE(type->currentText(), QString("BACnet/IP"));
    const std::string unread = "The project file \"" + ParGen_File +
                               "\" holds a value that does not fit: the key BACnet_Type, value = Zz9 (the field "
                               "holds -1 to 1).";
    QVERIFY(rec.last().rfind(unread, 0) == 0);
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(2));
    QCOMPARE(rec.messages[1].kind, plat::Msg_Kind::Error);
    QCOMPARE(rec.last(), unread);
    // Another control set changes nothing of it.
    auto* mask = Get<QLineEdit>(*w, "E_BACnet_IP_Slave_SM4");
    mask->clear();
    // Editing an unrelated field does not clear the refusal: OK gives the same message again.
    QTest::keyClicks(mask, "0");
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(3));
    QCOMPARE(rec.last(), unread);

    // Re-emitting activated on the item shown counts as the user's pick. The IP address is now
    // checked under BACnet/IP, and 300 is refused.
    emit type->activated(type->currentIndex());
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(4));
    QCOMPARE(rec.last(), std::string("Error BACnet!! IP Address 1 must be between 0 and 255"));
    QVERIFY(w->isVisible());
    QCOMPARE(testsupport::Read_Text(ParGen_File),
             std::string("<Par_Gen><BACnet_Type>Zz9</BACnet_Type><BACnet_IP1>300</BACnet_IP1></Par_Gen>"));

    auto* ip = Get<QLineEdit>(*w, "E_BACnet_IP_Slave_IP1");
    ip->clear();
    // With a valid address OK saves without a message and closes. The saved type is "0", the index
    // of the BACnet/IP item.
    QTest::keyClicks(ip, "192");
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(4));
    QVERIFY(!w->isVisible());
    ParGen_Reader saved;
    QVERIFY(saved.Load_Or_New_Project(ParGen_File, 5));
    QCOMPARE(saved.Refusal(), std::string());
    QCOMPARE(saved.Get("BACnet_Type"), std::string("0"));
  }

  // The fieldbus panel follows the variant: a variant shown in place of the
  // file's decides whether the Modbus TCP Slave address is judged at all.
  void ok_refuses_a_variant_shown_in_place_that_the_protocols_check_hangs_on() {
    // An unknown variant stored with Modbus TCP Slave and an address octet of 300.
    const std::string file_text =
        "<Par_Gen><Select_Device_Select_Device>Zz9</Select_Device_Select_Device>"
        "<Select_Protocol_Select_Protocol>Modbus TCP Slave</Select_Protocol_Select_Protocol>"
        "<Modbus_TCP_Slave_IP1>300</Modbus_TCP_Slave_IP1></Par_Gen>";
    testsupport::Write_Text(ParGen_File, file_text);
    auto w = Make(10000);
    plat::Message_Recorder rec;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(rec.count(), size_t(1));
    const std::string unread = "The project file \"" + ParGen_File +
                               "\" holds a value that does not fit: the key Select_Device_Select_Device, value = Zz9 "
                               "(the field holds one of GW52X8MK, GW52X8MB, GW52X4MK, GW52X4MB, GW52X8EK, GW52X8EB, "
                               "GW52X4EK or GW52X4EB).";
    QVERIFY(rec.last().rfind(unread, 0) == 0);
    auto* variant = Get<QComboBox>(*w, "CB_Select_Device");
    // The unknown variant leaves the variant list unselected, while the protocol list still shows
    // Modbus TCP Slave.
    QCOMPARE(variant->currentIndex(), -1);
    QCOMPARE(Get<QComboBox>(*w, "CB_Select_Protocol")->currentText(), QString("Modbus TCP Slave"));
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(2));
    QCOMPARE(rec.messages[1].kind, plat::Msg_Kind::Error);
    // OK refuses the variant in the opening words and does not judge the address yet.
    QCOMPARE(rec.last(), unread);

    // The user picks a variant that offers Modbus TCP Slave: the address is
    // judged by its check.
    variant->setCurrentIndex(variant->findText("GW52X4MK"));
    // After a variant that offers Modbus TCP Slave is picked, the protocol stays and the address
    // check applies, refusing 300. The file is left untouched.
    emit variant->activated(variant->currentIndex());
    QCOMPARE(Get<QComboBox>(*w, "CB_Select_Protocol")->currentText(), QString("Modbus TCP Slave"));
    w->Btn_OK->click();
    QCOMPARE(rec.count(), size_t(3));
    QCOMPARE(rec.last(), std::string("Error Modbus TCP Slave!! IP Address 1 must be between 0 and 255"));
    QVERIFY(w->isVisible());
    QCOMPARE(testsupport::Read_Text(ParGen_File), file_text);
  }
};

// Q_OBJECT is declared in this .cpp file, so the moc output for it is included at the end of the
// file.
ARBOLYN_QTEST_MAIN(Tst_ParGen_Window)
#include "tst_pargen_window.moc"
