// The live data view and its connection dialog, offscreen, against the fake
// gateway on the loopback address: sizes and texts, octet typing, the
// connection check, cell editors, change marks, cell buttons, cyclic reading
// and closing.

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFDataLiveView.h"
#include "devicelink/TFLiveViewConnectionOptions.h"
#include "devicelink/support/Fake_Gateway.h"
#include "devicelink/support/Live_Worker.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using testsupport::Fixture;

// Each slot builds its own view or dialog; the slots that talk to the gateway start their own
// fake.
class Tst_Live_View : public QObject {
  Q_OBJECT
 private:
  // The pause, ports, timeout and bounds are set so that each request reaches the fake gateway and
  // its answer comes back quickly.
  void Aim(TLive_Requests& r, const fake::Fake_Gateway& gw) {
    r.Pause_Ms = 2;
    r.Settings.Gateway_Port = gw.Port();
    r.Settings.Listen_Port = 0;
    r.Settings.Try_Timeout_Ms = fake::Answered_Try_Timeout_Ms;
    r.Bounds = fake::Answered_Bounds;
  }
  // Shows the view aimed at the fake with the hand-written device on channel 1, read once.
  bool Show_Live_Device(TFDataLiveView& v, const fake::Fake_Gateway& gw) {
    Aim(v.View.Requests, gw);
    v.IP_Address_Device = "127.0.0.1";
    v.View.StaDef_Folder = Fixture("iodd/stadef") + "/";
    v.show();
    // Returns false instead of using QVERIFY, since QVERIFY can only return from a void function;
    // the caller's QVERIFY reports the failure.
    if (!QTest::qWaitForWindowExposed(&v)) return false;
    int first = -1;
    // Loads the hand-written description onto channel index 0, which is channel 1; the test does
    // not use first.
    if (!v.View.Open_IODD_File(Fixture("iodd/live_view_device.xml"), 0, first)) return false;
    // A single read fills the tables, so callers start from values the fake gateway answered.
    v.Btn_ReadClick();
    return true;
  }

 private slots:
  // Loaded once before every slot, because the checks compare against texts from Txt.
  void initTestCase() { Load_Language(); }

  void Dialog_Octets_And_Checks() {
    TFDataLiveView view;
    // The dialog writes the port count into the global FDataLiveView, so the global must point at
    // a live view. It is reset at the end because the view is destroyed when the slot returns.
    FDataLiveView = &view;
    TFLiveViewConnectionOptions d;
    // The octet boxes start at 192.168.0.5.
    QCOMPARE(d.size(), QSize(270, 170));
    QCOMPARE(d.E_IP1->text(), QString("192"));
    QCOMPARE(d.E_IP2->text(), QString("168"));
    QCOMPARE(d.E_IP3->text(), QString("0"));
    QCOMPARE(d.E_IP4->text(), QString("5"));
    ParGen_File = "/nonexistent/ParGen.xml";
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    for (QLineEdit* e : {d.E_IP1, d.E_IP2, d.E_IP3, d.E_IP4}) e->clear();
    d.E_IP1->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "10");
    for (const char* part : {"1", "1", "7"}) {
      QTest::keyClick(QApplication::focusWidget(), '.');
      QTest::keyClicks(QApplication::focusWidget(), part);
    }
    QTest::keyClick(d.E_IP4, '.');
    QCOMPARE(d.E_IP1->text(), QString("10"));
    QCOMPARE(d.E_IP2->text(), QString("1"));
    QCOMPARE(d.E_IP3->text(), QString("1"));
    QCOMPARE(d.E_IP4->text(), QString("7"));

    plat::Message_Recorder rec;
    int pings = 0;
    d.Connection.Pinger = [&](const std::string&, int) {
      ++pings;
      return plat::Echo_Result{plat::Echo_Status::Reply, ""};
    };
    // 300 is above 255, so OK shows message 5211 without pinging, and the dialog stays open.
    d.E_IP1->setText("300");
    d.Btn_OK->click();
    QCOMPARE(rec.last(), Txt(5211));
    QCOMPARE(pings, 0);
    QVERIFY(d.isVisible());

    fake::Fake_Gateway gw;
    QVERIFY(gw.Start());
    Aim(d.Requests, gw);
    d.E_IP1->setText("127");
    d.E_IP2->setText("0");
    d.E_IP3->setText("0");
    d.E_IP4->setText("1");
    // With this product answer the check reports the device as missing, the dialog stays open, and
    // the view keeps 8 channels.
    gw.Set_Product_Answer("CONFIGURATION=530");
    d.Btn_OK->click();
    QCOMPARE(rec.last(), std::string("Error! Device not Present. Check IP Address and/or Connection"));
    QVERIFY(d.isVisible());
    QCOMPARE(view.NumChannels(), 8);
    // With this answer the check passes without a message, the dialog is accepted, and the view
    // and its channel list both drop to 4.
    gw.Set_Product_Answer("CONFIGURATION=52D");
    rec.clear();
    d.Btn_OK->click();
    QCOMPARE(rec.count(), size_t{0});
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(view.NumChannels(), 4);
    QCOMPARE(view.CB_Channels->count(), 4);
    FDataLiveView = nullptr;
  }

  // Checks the built-in sizes, captions and hidden parts without showing the view.
  void View_Layout_And_Channels() {
    TFDataLiveView v;
    QCOMPARE(v.size(), QSize(1084, 555));
    QCOMPARE(v.CB_Channels->count(), 8);
    QCOMPARE(v.CB_Channels->itemText(0), QString("Channel 1"));
    QCOMPARE(v.CB_Channels->currentIndex(), 0);
    QCOMPARE(v.ASG_Ident->ColCount(), 12);
    QCOMPARE(v.ASG_PD_IN->ColCount(), 7);
    QCOMPARE(QString::fromStdString(v.ASG_Ident->Cells(0, 0)), QString("VarID"));
    QCOMPARE(QString::fromStdString(v.ASG_Param->Cells(7, 0)), QString("Dim(Bits)"));
    QCOMPARE(v.ASG_Ident->RowCount(), 2);
    QVERIFY(!v.ASG_Ident->Has_Fixed_Column());
    QCOMPARE(v.PC->tabText(2), QString("ProcessData"));
    // The tab at index 4 is hidden, and the protocol label stays hidden until a device has been
    // read.
    QVERIFY(!v.PC->isTabVisible(4));
    QVERIFY(!v.LProtoField->isVisible());
    QCOMPARE(v.PWait->size(), QSize(256, 168));
    v.CenterWaitPanel();
    // Centering gives ((1084 - 256) / 2, (555 - 168) / 2) = (414, 193), since integer division
    // drops the half.
    QCOMPARE(v.PWait->pos(), QPoint((1084 - 256) / 2, (555 - 168) / 2));
  }

  void Editors_Marks_Buttons_And_Cyclic() {
    fake::Fake_Gateway gw;
    QVERIFY(gw.Start());
    // Channel 1, index 66, subindex 0 answers "01", which the description shows as On.
    gw.Set_Parameter(1, 66, 0, "01");  // V_OnOff = On
    plat::Message_Recorder rec;
    // Questions are answered No, so the cell button checked later writes nothing.
    rec.default_answer = plat::Msg_Answer::No;
    TFDataLiveView v;
    QVERIFY(Show_Live_Device(v, gw));
    QVERIFY(v.LProtoField->isVisible());
    QCOMPARE(v.LProtoField->text(), QString("Field Bus Idle"));
    QCOMPARE(v.CB_Channels->itemText(0), QString("Channel 1 [Vendor = Live Vendor; Device = Live Device]"));
    plat::TGrid* g = v.ASG_Param;
    int on = 0, mode_btn = 0, flt = 0;
    // Row 0 holds the captions, so the search starts at row 1. A row that is not found stays 0,
    // and the QVERIFY below catches that.
    for (int r = 1; r < g->RowCount(); ++r) {
      if (g->Cells(pcVarID, r) == "V_OnOff") on = r;
      if (g->Cells(pcVarID, r) == "V_Float") flt = r;
      if (g->Has_Cell_Button(pcValue, r) && g->Cells(pcVarID, r) == "V_Mode") mode_btn = r;
    }
    QVERIFY(on > 0 && mode_btn > 0 && flt > 0);
    QCOMPARE(QString::fromStdString(g->Cells(pcValue, on)), QString("On"));
    QCOMPARE(QString::fromStdString(g->Cell_Button_Caption(pcValue, mode_btn)), QString("Set mode three"));
    // The drop-down list of a row with single values.
    v.PC->setCurrentIndex(1);
    // The model's rows do not include the caption row, so grid row on is model row on - 1; this
    // offset applies to setCurrentCell, edit and RowASG_Var.
    g->setCurrentCell(on - 1, pcValue);
    g->edit(g->model()->index(on - 1, pcValue));
    // The editor of a row with single values is a child combo named Combo_List, holding Off and
    // On.
    auto* cb = g->findChild<QComboBox*>("Combo_List");
    QVERIFY(cb);
    QCOMPARE(cb->count(), 2);
    QCOMPARE(cb->itemText(0), QString("Off"));
    cb->setCurrentIndex(0);
    // Return commits the choice, and processEvents lets the commit reach the grid before the
    // check.
    QTest::keyClick(cb, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(QString::fromStdString(g->Cells(pcValue, on)), QString("Off"));
    // A value that differs from the one read marks the cell Live_Cell_Changed and sets ValueChange
    // on that row's variable.
    QCOMPARE(g->Cell_Colour(pcValue, on), Live_Cell_Changed);
    QVERIFY(v.View.RowASG_Var[static_cast<size_t>(on - 1)]->ValueChange);
    // Choosing the read value again clears the mark.
    QTRY_VERIFY_WITH_TIMEOUT(!g->findChild<QComboBox*>("Combo_List"), 60000);  // the first editor is gone
    // The second editor is opened only after the first is gone, so findChild cannot return the
    // closing one.
    g->setCurrentCell(on - 1, pcValue);
    g->edit(g->model()->index(on - 1, pcValue));
    cb = g->findChild<QComboBox*>("Combo_List");
    QVERIFY(cb);
    // Index 1 is On, the value that was read, so choosing it clears the mark and the flag.
    cb->setCurrentIndex(1);
    QTest::keyClick(cb, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(g->Cell_Colour(pcValue, on), Live_Cell_White);
    QVERIFY(!v.View.RowASG_Var[static_cast<size_t>(on - 1)]->ValueChange);

    // A button on an integer row asks 5077; No writes nothing.
    gw.Clear_Log();
    rec.clear();
    // Calls the button handler directly. The log was cleared first, so no write request means the
    // No answer to 5077 stopped the write.
    g->On_Button_Click(*g, pcValue, mode_btn);
    QCOMPARE(rec.last(), Txt(5077));
    QCOMPARE(gw.Count("PARAMETER:W."), size_t{0});

    // Cyclic reading: controls, page lock, pending write.
    v.PC->setCurrentIndex(2);
    // Cyclic reading on the process data page disables the channel list and the read, scan and
    // description buttons, leaving Write enabled.
    v.CB_EnCyclicRead->click();
    QVERIFY(!v.CB_Channels->isEnabled());
    QVERIFY(!v.Btn_Read->isEnabled());
    QVERIFY(!v.Btn_Scan->isEnabled());
    QVERIFY(!v.Btn_IODD->isEnabled());
    QVERIFY(v.Btn_Write->isEnabled());
    // Changing the page is refused while cyclic reading runs, so the current index stays 2.
    v.PC->setCurrentIndex(0);
    QCOMPARE(v.PC->currentIndex(), 2);
    gw.Clear_Log();
    // A write during cyclic reading is only marked pending; the fake gateway sees no request until
    // the timer takes the write, and then the reads go on.
    v.Btn_WriteClick();
    QVERIFY(v.View.PendingTimerWrite);
    QCOMPARE(gw.Requests().size(), size_t{0});
    QTRY_VERIFY_WITH_TIMEOUT(!v.View.PendingTimerWrite, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(gw.Count("PROCESS_DATA:R.") > 0, 60000);
    // Closing during cyclic reading clears the box and stops the timer.
    v.close();
    // Closing unchecks the box, stops the timer and frees the channel models.
    QVERIFY(!v.CB_EnCyclicRead->isChecked());
    QVERIFY(!v.TCyclic->isActive());
    QVERIFY(!v.View.Channel_List[0]);
  }

  // Each column of the five tables is as wide as its caption and the texts
  // and buttons of the rows read (the last one stretches to the edge): the
  // parameter names and values, the button captions included, are whole.
  void Columns_Show_Their_Texts() {
    // Returns the first column narrower than its contents, or -1 if there is none; the last column
    // is skipped because it stretches to the edge.
    auto first_cut = [](plat::TGrid* g) {
      for (int c = 0; c + 1 < g->ColCount(); ++c)
        if (g->Column_Width(c) < g->Contents_Width(c)) return c;
      return -1;
    };
    fake::Fake_Gateway gw;
    QVERIFY(gw.Start());
    gw.Set_Parameter(1, 66, 0, "01");
    plat::Message_Recorder rec;
    TFDataLiveView v;
    for (plat::TGrid* g : {v.ASG_Ident, v.ASG_Param, v.ASG_Diagn, v.ASG_PD_IN, v.ASG_PD_OUT})
      QCOMPARE(first_cut(g), -1);  // the captions of the empty tables
    QVERIFY(Show_Live_Device(v, gw));
    for (plat::TGrid* g : {v.ASG_Ident, v.ASG_Param, v.ASG_Diagn, v.ASG_PD_IN, v.ASG_PD_OUT})
      QVERIFY2(first_cut(g) == -1, g->objectName().toUtf8().constData());
    plat::TGrid* g = v.ASG_Param;
    // Widths are measured with the grid's own font. On button rows the caption is measured instead
    // of the cell text.
    const QFontMetrics fm(g->font());
    int name = 0, value = 0;
    for (int r = 1; r < g->RowCount(); ++r) {
      name = std::max(name, fm.horizontalAdvance(QString::fromStdString(g->Cells(pcName, r))));
      value = std::max(value, fm.horizontalAdvance(QString::fromStdString(
                                  g->Has_Cell_Button(pcValue, r) ? g->Cell_Button_Caption(pcValue, r) : g->Cells(pcValue, r))));
    }
    // name > 0 shows that the rows were filled; the value width includes at least the caption "Set
    // mode three".
    QVERIFY(name > 0 && value >= fm.horizontalAdvance("Set mode three"));
    QVERIFY(g->Column_Width(pcName) > name);
    QVERIFY(g->Column_Width(pcValue) > value);

    // The values read cyclically get the room they need (here after the
    // column was dragged narrower than its value).
    plat::TGrid* in = v.ASG_PD_IN;
    // The input column is dragged to 1 pixel, so only the cyclic refresh can widen it again to fit
    // the value that was read.
    gw.Set_Inputs(0, "FFFF0301");
    in->horizontalHeader()->resizeSection(pdValue, 1);
    v.PC->setCurrentIndex(2);
    gw.Clear_Log();
    v.CB_EnCyclicRead->click();
    QTRY_VERIFY_WITH_TIMEOUT(gw.Count("PROCESS_DATA:R.") > 0, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(in->Column_Width(pdValue) >= in->Contents_Width(pdValue), 60000);
    // More than 1 shows that the column really grew back.
    QVERIFY(in->Column_Width(pdValue) > 1);
    v.close();
  }
};

ARBOLYN_QTEST_MAIN(Tst_Live_View)
#include "tst_live_view.moc"
