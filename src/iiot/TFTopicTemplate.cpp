/*
 * Edits a topic template in a plain-text editor placed above a keyword legend, with a splitter
 * between them and OK and Cancel below. Set_Text converts the stored template with
 * Template_To_Edit before showing it, and Text converts the edited text back with
 * Template_From_Edit. Each non-spontaneous show re-runs Set_Lang, because the caption depends on
 * TopicTemplate, and refills the legend from Device_Model, Working_Mode, TopicTemplate and
 * Pub_Sub, so these must be set before showing. OK and Cancel only close the dialog; the caller
 * reads Text afterwards.
 */
#include "iiot/TFTopicTemplate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QString>
#include <QVBoxLayout>

#include "iiot/Topic_Template.h"
#include "platform/Grid.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/ULanguage.h"

// The program-wide instance pointer, null until an instance is assigned to it.
TFTopicTemplate* FTopicTemplate = nullptr;

namespace {

constexpr int Width = 635;
constexpr int Height = 396;
constexpr int Button_Panel_Height = 40;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFTopicTemplate::TFTopicTemplate(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FTopicTemplate"));
  setModal(true);
  plat::Apply_Window_Look(this, Width, Height);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  // The text above, the legend below, a splitter between them.
  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setChildrenCollapsible(false);
  // The splitter takes the height between the title panel and the 40 px button panel.
  Splitter1->setGeometry(0, plat::Title_Panel_Height, Width, Height - plat::Title_Panel_Height - Button_Panel_Height);

  Panel1 = new QWidget(Splitter1);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* text_layout = new QVBoxLayout(Panel1);
  text_layout->setContentsMargins(4, 4, 4, 4);
  RE_TopicTemplate = new QPlainTextEdit(Panel1);
  RE_TopicTemplate->setObjectName(QStringLiteral("RE_TopicTemplate"));
  // Without wrapping, each template line shows as one line.
  RE_TopicTemplate->setLineWrapMode(QPlainTextEdit::NoWrap);
  RE_TopicTemplate->setTabChangesFocus(true);  // Tab leads on to the legend and the buttons
  text_layout->addWidget(RE_TopicTemplate);

  P_Legend = new QWidget(Splitter1);
  P_Legend->setObjectName(QStringLiteral("P_Legend"));
  auto* legend_layout = new QVBoxLayout(P_Legend);
  legend_layout->setContentsMargins(4, 0, 4, 4);
  legend_layout->setSpacing(2);
  L_List_Keywords = new QLabel(P_Legend);
  L_List_Keywords->setObjectName(QStringLiteral("L_List_Keywords"));
  legend_layout->addWidget(L_List_Keywords);
  ASG_Keywords = new plat::TGrid(P_Legend);
  ASG_Keywords->setObjectName(QStringLiteral("ASG_Keywords"));
  // The legend has no fixed column, so both of its columns are ordinary cells.
  ASG_Keywords->Set_No_Fixed_Column();
  ASG_Keywords->Set_ColCount(2);
  // Row 0 holds the headers and row 1 is empty until Laod_Keywords fills the grid.
  ASG_Keywords->Set_RowCount(2);
  ASG_Keywords->Set_Column_Width(0, 200);
  ASG_Keywords->Set_Column_Width(1, 380);
  ASG_Keywords->Set_Column_Read_Only(1, true);  // descriptions
  legend_layout->addWidget(ASG_Keywords);
  // On resize, extra height goes to the text part.
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setSizes({130, 154});

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("P_Button"));
  panel->setGeometry(0, Height - Button_Panel_Height, Width, Button_Panel_Height);
  Btn_OK = new QPushButton(panel);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  Btn_Cancel = new QPushButton(panel);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  // Auto-default is off, so neither button becomes the default when it takes focus.
  for (QPushButton* b : {Btn_OK, Btn_Cancel}) b->setAutoDefault(false);
  Btn_OK->setGeometry(6, 6, 100, 28);
  Btn_Cancel->setGeometry(112, 6, 100, 28);
  connect(Btn_OK, &QPushButton::clicked, this, [this] { accept(); });
  connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });

  Set_Lang();
}

void TFTopicTemplate::Set_Lang() {
  // A nonzero TopicTemplate selects the second caption pair (3401, 3403) instead of 3400 and 3402.
  if (TopicTemplate != 0)
    plat::Set_Window_Texts(this, L_SW_Desc, Txt(3401), Txt(3403));
  else
    plat::Set_Window_Texts(this, L_SW_Desc, Txt(3400), Txt(3402));
  L_List_Keywords->setText(Q(Txt(3404)));
  ASG_Keywords->Set_Cells(0, 0, Txt(3405));
  ASG_Keywords->Set_Cells(1, 0, Txt(3406));
  Btn_OK->setText(Q(Txt(3407)));
  Btn_Cancel->setText(Q(Txt(3408)));
}

// Sizes the grid to one row per keyword plus the header row. For example, 3 keywords give 4 rows,
// with rows 1 to 3 filled.
void TFTopicTemplate::Laod_Keywords() {
  const std::vector<iiot::Keyword_Row> rows = iiot::Laod_Keywords(Device_Model, Working_Mode, TopicTemplate, Pub_Sub);
  ASG_Keywords->Begin_Update();
  ASG_Keywords->Set_RowCount(static_cast<int>(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    ASG_Keywords->Set_Cells(0, r, rows[i].keyword);
    ASG_Keywords->Set_Cells(1, r, rows[i].description);
  }
  ASG_Keywords->End_Update();
}

// The text is shown in its edit form, which Text turns back.
void TFTopicTemplate::Set_Text(const std::string& text) {
  RE_TopicTemplate->clear();
  RE_TopicTemplate->setPlainText(Q(iiot::Template_To_Edit(text)));
}

std::string TFTopicTemplate::Text() const {
  return iiot::Template_From_Edit(RE_TopicTemplate->toPlainText().toStdString());
}

void TFTopicTemplate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // Set_Lang runs again at each show.
  Set_Lang();  // the caption follows TopicTemplate
  Laod_Keywords();
  // Focus goes to the editor only when it is enabled.
  if (RE_TopicTemplate->isEnabled()) RE_TopicTemplate->setFocus();
}
