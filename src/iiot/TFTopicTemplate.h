#pragma once
// The topic and template text window: one text of an MQTT rule edited on
// several lines, with the legend of the keywords a template may hold. The
// caller sets TopicTemplate, Working_Mode and Pub_Sub, puts the text in with
// Set_Text, shows the window modally (plat::Show_Modal) and on OK takes
// Text(), its lines joined by CR LF. The window neither checks the text nor
// inserts keywords.

#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QSplitter;
class QWidget;

namespace plat {
class TGrid;
}

class TFTopicTemplate : public QDialog {
  Q_OBJECT
 public:
  explicit TFTopicTemplate(QWidget* parent = nullptr);

  // Applies the window's texts from UI_Texts.
  void Set_Lang();
  // Fills the keyword legend from the three fields and Device_Model.
  void Laod_Keywords();

  // The text to edit (CR LF line breaks), and the edited text.
  void Set_Text(const std::string& text);
  std::string Text() const;

  int TopicTemplate = 0;  // 1: a template is edited, 0: a topic
  int Working_Mode = 0;   // the caller's working mode
  int Pub_Sub = 0;        // 0: a publish rule, 1: a subscribe rule

  QLabel* L_SW_Code = nullptr;
  QLabel* L_SW_Desc = nullptr;
  QWidget* Panel1 = nullptr;
  QPlainTextEdit* RE_TopicTemplate = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* P_Legend = nullptr;
  QLabel* L_List_Keywords = nullptr;
  plat::TGrid* ASG_Keywords = nullptr;
  QPushButton* Btn_OK = nullptr;
  QPushButton* Btn_Cancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TFTopicTemplate* FTopicTemplate;
