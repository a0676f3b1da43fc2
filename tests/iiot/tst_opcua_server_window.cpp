// The OPC UA server window offscreen: add and modify, the layout by
// authorization, the policy list, the check and the masked password.

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/Qt_Test_Main.h"
#include "iiot/TFOPC_UA_Add_Server.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "rules/support/Rule_Test.h"

namespace {

// The window shown for `s` in modify mode: OK where it shows what `shown`
// expects (true after OK), else Cancel.
bool Modify(TFOPC_UA_Add_Server& w, iiot::TOPC_UA_Server& s,
            const std::function<bool(const TFOPC_UA_Add_Server&)>& shown) {
  // Edit shows the window modally. The runner set here takes the place of that wait: it runs
  // FormShow, cancels if `shown` rejects what is on screen, or else clicks OK and returns the
  // dialog's result.
  plat::Set_Modal_Runner([&](QDialog*) {
    w.FormShow();
    if (!shown(w)) return int(QDialog::Rejected);
    w.Btn_OK->click();
    return w.result();
  });
  // Edit's return value is what Modify reports.
  const bool ok = w.Edit(s, 2);
  // The runner is cleared so later modal showings are not answered by this lambda.
  plat::Set_Modal_Runner(nullptr);
  return ok;
}

}  // namespace

class Tst_OPCUA_Server_Window : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    ruletest::Builtin_Texts();
    SW_Code = "CF52422";
  }

  void add_starts_blank_and_checks() {
    TFOPC_UA_Add_Server w;
    QCOMPARE(w.width(), 407);
    // Leave something behind from an earlier showing.
    w.CB_OPC_UA_Server_Enable->setChecked(false);
    w.E_Server_Add->setText("old");
    w.CB_Auth->setCurrentIndex(1);
    w.CB_Sec_Type->setCurrentIndex(1);
    w.CB_Sec_Policy->setCurrentIndex(1);
    w.FormType = 1;
    w.FormShow();
    QCOMPARE(w.windowTitle(), QString("Add OPC UA Server"));
    QVERIFY(w.CB_OPC_UA_Server_Enable->isChecked());
    QCOMPARE(w.E_Server_Add->text(), QString());
    QCOMPARE(w.CB_Auth->currentText(), QString("Anonymous"));
    QCOMPARE(w.CB_Sec_Type->currentText(), QString("None"));
    QCOMPARE(w.CB_Sec_Policy->currentText(), QString("Basic 256"));
    // With the type None, the policy box is shown but disabled.
    QVERIFY(!w.CB_Sec_Policy->isEnabled());
    QVERIFY(w.E_User->isHidden());
    QCOMPARE(w.E_Pass->echoMode(), QLineEdit::Password);

    // Any other type enables the policy box. Going back to None disables it again and resets the
    // policy to its first item.
    w.CB_Sec_Type->setCurrentIndex(1);
    QVERIFY(w.CB_Sec_Policy->isEnabled());
    w.CB_Sec_Policy->setCurrentIndex(1);
    w.CB_Sec_Type->setCurrentIndex(0);
    QVERIFY(!w.CB_Sec_Policy->isEnabled());
    QCOMPARE(w.CB_Sec_Policy->currentIndex(), 0);

    plat::Message_Recorder rec;
    // An address of only spaces counts as empty, and the result stays 0 because the dialog is not
    // accepted.
    w.E_Server_Add->setText("   ");
    w.Btn_OK->click();
    QCOMPARE(QString::fromStdString(rec.last()), QString("Error!! The Server Address cannot be empty"));
    QCOMPARE(w.result(), 0);

    // Choosing authorization item 1 shows the user fields, grows the window by 64 and places the
    // mnemonic field 96 below the password.
    const int h_anon = w.height();
    w.CB_Auth->setCurrentIndex(1);
    QVERIFY(!w.E_User->isHidden());
    QCOMPARE(w.height(), h_anon + 64);
    QCOMPARE(w.E_Mnemonic->y(), w.E_Pass->y() + 96);
    w.E_Server_Add->setText("opc.tcp://h:4840");
    w.E_User->setText("op");
    // A password of only spaces is refused in the same way.
    w.E_Pass->setText("  ");
    w.Btn_OK->click();
    QCOMPARE(QString::fromStdString(rec.last()), QString("Error!! The Password cannot be empty"));
    w.E_Pass->setText("pw");
    w.Btn_OK->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
  }

  // Stored texts that match no item leave each box at index -1. After OK, all of those texts and
  // the false Enable are kept unchanged.
  void modify_keeps_texts_without_items() {
    TFOPC_UA_Add_Server w;
    iiot::TOPC_UA_Server s;
    s.Enable = false;
    s.ServerAddress = "opc.tcp://h:4840";
    s.Authorization = "Certificate";
    s.SecurityType = "Sign and Encrypt";
    s.SecurityPolicy = "Basic 256 SHA 256";
    s.Certificate = "CERT";
    s.PrivateKey = "KEY";
    QVERIFY(Modify(w, s, [](const TFOPC_UA_Add_Server& w) {
      return w.windowTitle() == QString("Modify OPC UA Server") && w.CB_Auth->currentIndex() == -1 &&
             w.CB_Sec_Type->currentIndex() == -1 && w.CB_Sec_Policy->isEnabled();
    }));
    QCOMPARE(QString::fromStdString(s.Authorization), QString("Certificate"));
    QCOMPARE(QString::fromStdString(s.SecurityType), QString("Sign and Encrypt"));
    QCOMPARE(QString::fromStdString(s.SecurityPolicy), QString("Basic 256 SHA 256"));
    QCOMPARE(QString::fromStdString(s.Certificate), QString("CERT"));
    QVERIFY(!s.Enable);

    // A setting in other letters shows its item; with the type "None" the
    // policy shown is the server's, fixed; a text that spells no item shows
    // none and stays as it is.
    s.Authorization = "Anon";
    s.SecurityType = " none ";
    s.SecurityPolicy = "basic 256 sha 256";
    QVERIFY(Modify(w, s, [](const TFOPC_UA_Add_Server& w) {
      return w.CB_Auth->currentIndex() == -1 && w.CB_Sec_Type->currentText() == QString("None") &&
             w.CB_Sec_Policy->currentText() == QString("Basic 256 SHA 256") && !w.CB_Sec_Policy->isEnabled();
    }));
    QCOMPARE(QString::fromStdString(s.Authorization), QString("Anon"));
    QCOMPARE(QString::fromStdString(s.SecurityType), QString("None"));
    QCOMPARE(QString::fromStdString(s.SecurityPolicy), QString("Basic 256 SHA 256"));
  }
};

// Runs the test class through the project's own Qt test main.
ARBOLYN_QTEST_MAIN(Tst_OPCUA_Server_Window)
#include "tst_opcua_server_window.moc"
