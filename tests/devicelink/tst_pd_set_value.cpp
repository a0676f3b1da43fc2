// The process-data value dialog, offscreen: size, the Boolean list, and OK
// closing only on a value that fits the type.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFIOLinkPDSetValue.h"
#include "platform/Messages.h"
#include "common/ULanguage.h"

// Each slot builds its own dialog; the type is set through VarType before the dialog is shown.
class Tst_PD_Set_Value : public QObject {
  Q_OBJECT
 private slots:
  // Loaded so that Txt returns the captions and messages the checks compare against.
  void initTestCase() { Load_Language(); }

  void Boolean_Closes_At_Once() {
    TFIOLinkPDSetValue d;
    QCOMPARE(d.size(), QSize(290, 150));
    QCOMPARE(d.windowTitle(), QString::fromStdString(Txt(5300)));
    QCOMPARE(d.L_Value->text(), QString::fromStdString(Txt(5306)));
    QCOMPARE(d.CB_Value->count(), 2);
    QCOMPARE(d.CB_Value->currentText(), QString("True"));
    QCOMPARE(d.CB_Value->itemText(1), QString("False"));
    // Type 0 shows the True/False list where the edit box sits, and OK closes the dialog with no
    // check.
    d.VarType = 0;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.CB_Value->isVisible());
    QVERIFY(!d.E_Value->isVisible());
    QCOMPARE(d.CB_Value->pos(), d.E_Value->pos());
    d.CB_Value->setCurrentIndex(1);
    d.Btn_OK->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.CB_Value->currentText(), QString("False"));
  }

  void Typed_Values() {
    TFIOLinkPDSetValue d;
    plat::Message_Recorder rec;
    // Type 1 refuses "12a": OK shows error 5307 once and the dialog stays open, while "-5" is
    // accepted.
    d.VarType = 1;
    d.E_Value->setText("12a");
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.E_Value->isVisible());
    QVERIFY(!d.CB_Value->isVisible());
    d.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), Txt(5307));
    QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Error);
    QVERIFY(d.isVisible());
    d.E_Value->setText("-5");
    d.Btn_OK->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));

    // the last value stays for the next showing; any text fits a text item
    d.VarType = 4;
    d.show();
    QCOMPARE(d.E_Value->text(), QString("-5"));
    d.E_Value->clear();
    d.Btn_OK->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(rec.count(), size_t(1));

    // Cancel rejects the dialog whatever the edit box holds.
    d.VarType = 2;
    d.show();
    d.E_Value->setText("7");
    d.Btn_Cancel->click();
    QCOMPARE(d.result(), int(QDialog::Rejected));
  }
};

ARBOLYN_QTEST_MAIN(Tst_PD_Set_Value)
#include "tst_pd_set_value.moc"
