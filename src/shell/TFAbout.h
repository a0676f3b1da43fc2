#pragma once
// The About dialog: the model's description, software code, version and
// manual code, the maker's logo (the partner's picture in the partner
// edition) and a link to the model's product page. Its texts are fixed.

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

class TFAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TFAbout(QWidget* parent = nullptr);

  // The dialog's texts are fixed; sets only its caption.
  void Set_Lang();
  // Fills the dialog for Device_Model (each showing does this).
  void FormShow();
  // Opens the model's product page (the partner's page in its edition).
  void Label4Click();

  QLabel* Image2 = nullptr;
  QLabel* I_Mivano = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* LbButton1 = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFAbout* FAbout;
