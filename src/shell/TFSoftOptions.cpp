/*
 * The options dialog edits a working copy and commits it only on OK. showEvent calls FormShow,
 * which copies the active language and the four option flags into the controls and rebuilds the
 * paged language list. Clicking a flag or language name asks first, then loads that language's
 * texts at once while Language itself stays unchanged. Btn_OKClick writes Language_In_Use and the
 * check states back to the globals and calls On_Options_Applied; both static hooks let the main
 * window refresh, and without On_Language_Change only this dialog is retranslated.
 */
#include "shell/TFSoftOptions.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QUrl>

#include "platform/Messages.h"
#include "platform/Window_Look.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "shell/UMain_Exports.h"
#include "shell/USoft_Options.h"
#include "shell/UVersion_Check.h"

TFSoftOptions* FSoftOptions = nullptr;

// Static hooks, empty until a main window sets them; each is called only when set.
std::function<void()> TFSoftOptions::On_Language_Change;
std::function<void()> TFSoftOptions::On_Options_Applied;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int Dialog_Width = 520;
constexpr int Dialog_Height = 400;

QCheckBox* Check_Box(QWidget* parent, const char* name, int top) {
  auto* b = new QCheckBox(parent);
  b->setObjectName(name);
  b->setGeometry(16, top, 470, 20);
  return b;
}
}  // namespace

TFSoftOptions::TFSoftOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FSoftOptions"));
  setModal(true);
  plat::Apply_Window_Look(this, Dialog_Width, Dialog_Height);
  const plat::Title_Panel title = plat::Add_Title_Panel(this, SW_Code, SW_Desc);
  L_SW_Code = title.L_SW_Code;
  L_SW_Desc = title.L_SW_Desc;

  PC_Options = new QTabWidget(this);
  PC_Options->setObjectName("PC_Options");
  PC_Options->setGeometry(8, plat::Title_Panel_Height + 8, Dialog_Width - 16, 270);

  // Language tab: the language in use, six slots in two columns, paging.
  TS_Language = new QWidget;
  TS_Language->setObjectName("TS_Language");
  L_Sel_Lang = new QLabel(TS_Language);
  L_Sel_Lang->setObjectName("L_Sel_Lang");
  L_Sel_Lang->setGeometry(12, 8, 470, 18);
  QFont bold = L_Sel_Lang->font();
  bold.setBold(true);
  L_Sel_Lang->setFont(bold);
  // The first three slots fill the left column and the rest the right one, rows 58 pixels apart;
  // e.g. slot index 4 sits at left 264, top 34 + (4 % 3) * 58 = 92. Image and name both report
  // clicks through eventFilter.
  for (int i = 0; i < Lang_Slots; ++i) {
    const int left = i < 3 ? 24 : 264;
    const int top = 34 + (i % 3) * 58;
    auto* image = new QLabel(TS_Language);
    image->setObjectName(QString("I_L%1").arg(i + 1));
    image->setGeometry(left, top, 48, 48);
    image->setScaledContents(true);
    image->setCursor(Qt::PointingHandCursor);
    image->installEventFilter(this);
    auto* label = new QLabel(TS_Language);
    label->setObjectName(QString("L_L%1").arg(i + 1));
    label->setGeometry(left + 58, top + 15, 170, 18);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    I_L[static_cast<size_t>(i)] = image;
    L_L[static_cast<size_t>(i)] = label;
  }
  Btn_Prev = new QPushButton(TS_Language);
  Btn_Prev->setObjectName("Btn_Prev");
  Btn_Prev->setGeometry(12, 208, 90, 26);
  Btn_Next = new QPushButton(TS_Language);
  Btn_Next->setObjectName("Btn_Next");
  // Aligns the button to the right of the tab page: 520 - 16 - 12 - 90 - 4 = 398.
  Btn_Next->setGeometry(Dialog_Width - 16 - 12 - 90 - 4, 208, 90, 26);
  L_Page_Lang = new QLabel(TS_Language);
  L_Page_Lang->setObjectName("L_Page_Lang");
  L_Page_Lang->setAlignment(Qt::AlignCenter);
  L_Page_Lang->setGeometry(130, 212, 240, 18);
  connect(Btn_Next, &QPushButton::clicked, this, &TFSoftOptions::Btn_NextClick);
  connect(Btn_Prev, &QPushButton::clicked, this, &TFSoftOptions::Btn_PrevClick);

  // Connection tab: internet access, the version check.
  TS_Con_Options = new QWidget;
  TS_Con_Options->setObjectName("TS_Con_Options");
  CB_En_Con = Check_Box(TS_Con_Options, "CB_En_Con", 16);
  CB_Update = Check_Box(TS_Con_Options, "CB_Update", 44);
  Btn_Check_Update = new QPushButton(TS_Con_Options);
  Btn_Check_Update->setObjectName("Btn_Check_Update");
  Btn_Check_Update->setGeometry(16, 80, 220, 28);
  LL_Check_Update = new QLabel(TS_Con_Options);
  LL_Check_Update->setObjectName("LL_Check_Update");
  LL_Check_Update->setGeometry(16, 120, 470, 20);
  LL_Check_Update->setTextFormat(Qt::RichText);
  LL_Check_Update->setOpenExternalLinks(false);
  connect(LL_Check_Update, &QLabel::linkActivated, this,
          [](const QString& href) { QDesktopServices::openUrl(QUrl(href)); });
  connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);

  // Software settings tab: table behaviours.
  TS_Soft_Settings = new QWidget;
  TS_Soft_Settings->setObjectName("TS_Soft_Settings");
  CB_Soft_Set_Jump_Table = Check_Box(TS_Soft_Settings, "CB_Soft_Set_Jump_Table", 16);
  CB_DoubleClick_Auto_Size = Check_Box(TS_Soft_Settings, "CB_DoubleClick_Auto_Size", 44);

  PC_Options->addTab(TS_Language, QString());
  PC_Options->addTab(TS_Con_Options, QString());
  PC_Options->addTab(TS_Soft_Settings, QString());
  // Tab 1 is the connection tab, hidden for partner editions and IO hubs; FormShow checks this
  // again on every show.
  PC_Options->setTabVisible(1, Connection_Tab_Shown());

  // All four boxes re-run Update_CheckBox when toggled, though only the two connection boxes feed
  // it.
  for (QCheckBox* b : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
    connect(b, &QCheckBox::toggled, this, &TFSoftOptions::CB_En_ConClick);

  Btn_OK = new QPushButton(this);
  Btn_OK->setObjectName("Btn_OK");
  Btn_OK->setGeometry(Dialog_Width - 200, Dialog_Height - 40, 90, 28);
  Btn_Cancel = new QPushButton(this);
  Btn_Cancel->setObjectName("Btn_Cancel");
  Btn_Cancel->setGeometry(Dialog_Width - 100, Dialog_Height - 40, 90, 28);
  connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Language_In_Use holds the pending choice; it starts as the active Language.
  Language_In_Use = Language;
  Set_Lang();
}

bool TFSoftOptions::Connection_Tab_Shown() const {
  return !Is_Partner_Edition(Device_Model) && !Is_IO_Hub(Device_Model);
}

void TFSoftOptions::Set_Lang() {
  plat::Set_Window_Texts(this, L_SW_Desc, Txt(300), Txt(301));
  PC_Options->setTabText(0, Q(Txt(302)));
  PC_Options->setTabText(1, Q(Txt(303)));
  PC_Options->setTabText(2, Q(Txt(319)));
  L_Sel_Lang->setText(Q(Txt(304) + Language_In_Use));
  L_Page_Lang->setText(Q(Txt(305) + std::to_string(Show_Page) + Txt(306) +
                         std::to_string(Lang_Page_Count(static_cast<int>(SL_Languages.size())))));
  Btn_Prev->setText(Q(Txt(307)));
  Btn_Next->setText(Q(Txt(308)));
  CB_En_Con->setText(Q(Txt(309)));
  CB_Update->setText(Q(Txt(310)));
  Btn_Check_Update->setText(Q(Txt(311)));
  Btn_OK->setText(Q(Txt(312)));
  Btn_Cancel->setText(Q(Txt(313)));
  CB_Soft_Set_Jump_Table->setText(Q(Txt(320)));
  CB_DoubleClick_Auto_Size->setText(Q(Txt(321)));
}

void TFSoftOptions::showEvent(QShowEvent* e) {
  // FormShow runs on every show, spontaneous or not, and before the base handler, so the controls
  // hold the current globals before the dialog appears and edits from a cancelled run are dropped.
  FormShow();
  QDialog::showEvent(e);
}

void TFSoftOptions::FormShow() {
  Language_In_Use = Language;
  Create_Lang_List();
  Update_CheckBox();
  LL_Check_Update->hide();
  PC_Options->setTabVisible(1, Connection_Tab_Shown());
  PC_Options->setCurrentIndex(0);
  CB_En_Con->setChecked(Enable_Internet);
  CB_Update->setChecked(Enable_Update);
  CB_Soft_Set_Jump_Table->setChecked(Enable_Jump_Field_Tables);
  CB_DoubleClick_Auto_Size->setChecked(Double_Click_Auto_Size);
  // Runs again once the boxes hold their stored states, since the enabled states depend on them.
  Update_CheckBox();
}

void TFSoftOptions::Create_Lang_List() {
  // The list is reread from Language_Folder on each show and paging restarts at page 1.
  SL_Languages = Language_Choices(Language_Folder);
  Show_Page = 1;
  Update_Lang_Page(Show_Page);
}

void TFSoftOptions::Update_Lang_Page(int Num_Page) {
  // Make_Lang_Page gives the first list index, the number of slots shown and the page numbers;
  // slots past p.shown are hidden. A slot's flag shows only when Language_Flag_File names a file
  // that loads, and that file is kept in the flag_file property; otherwise the image is cleared
  // and hidden while the name stays.
  const Lang_Page p = Make_Lang_Page(static_cast<int>(SL_Languages.size()), Num_Page);
  L_Sel_Lang->setText(Q(Txt(304) + Language_In_Use));
  L_Page_Lang->setText(Q(Txt(305) + std::to_string(p.page) + Txt(306) + std::to_string(p.pages)));
  Btn_Prev->setVisible(p.prev_visible);
  Btn_Next->setVisible(p.next_visible);
  for (int i = 0; i < Lang_Slots; ++i) {
    QLabel* image = I_L[static_cast<size_t>(i)];
    QLabel* label = L_L[static_cast<size_t>(i)];
    if (i >= p.shown) {
      image->hide();
      label->hide();
      continue;
    }
    const std::string name = Language_Of_File(SL_Languages[static_cast<size_t>(p.first + i)]);
    label->setText(Q(name));
    label->show();
    const std::string flag = Language_Flag_File(Language_Folder, name);
    QPixmap picture;
    if (!flag.empty() && picture.load(Q(flag))) {
      image->setPixmap(picture);
      image->setProperty("flag_file", Q(flag));
      image->show();
    } else {
      image->clear();
      image->setProperty("flag_file", QString());
      image->hide();
    }
  }
}

void TFSoftOptions::Btn_NextClick() {
  // Next_Lang_Page computes the new page from the list size and the direction (true for forward);
  // the slots are then redrawn for that page.
  Show_Page = Next_Lang_Page(static_cast<int>(SL_Languages.size()), Show_Page, true);
  Update_Lang_Page(Show_Page);
}

void TFSoftOptions::Btn_PrevClick() {
  Show_Page = Next_Lang_Page(static_cast<int>(SL_Languages.size()), Show_Page, false);
  Update_Lang_Page(Show_Page);
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < Lang_Slots; ++i) {
      if (watched == I_L[static_cast<size_t>(i)] || watched == L_L[static_cast<size_t>(i)]) {
        LangClick(i + 1);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFSoftOptions::LangClick(int slot) {
  if (slot < 1 || slot > Lang_Slots) return;
  // Slots count from 1 on each page, so index = (page - 1) * Lang_Slots + slot - 1; e.g. slot 1 of
  // page 2 is index Lang_Slots. A slot beyond the end of the list is ignored.
  const size_t index = static_cast<size_t>((Show_Page - 1) * Lang_Slots + slot - 1);
  if (index >= SL_Languages.size()) return;
  const std::string name = Language_Of_File(SL_Languages[index]);
  if (plat::Ask_Question(Language_Question(Language_In_Use, name), plat::Msg_Buttons::Yes_No) !=
      plat::Msg_Answer::Yes)
    return;
  Language_In_Use = name;
  // The texts switch now; Language itself changes only when OK confirms.
  const std::string previous = Language;
  // Load_Language reads the global Language, hence the temporary swap and restore around it.
  Language = name;
  Load_Language();
  Language = previous;
  // The main window's hook retranslates it and its other windows; without the hook only this
  // dialog is retranslated. The selected-language line is rewritten afterwards so it shows
  // Language_In_Use on either path.
  if (On_Language_Change)
    On_Language_Change();
  else
    Set_Lang();
  L_Sel_Lang->setText(Q(Txt(304) + Language_In_Use));
}

void TFSoftOptions::Update_CheckBox() {
  // Options_Enabling derives both enabled states from the boxes as currently checked, not from the
  // stored globals.
  const Option_Enabling e = Options_Enabling(CB_En_Con->isChecked(), CB_Update->isChecked());
  CB_Update->setEnabled(e.update_enabled);
  Btn_Check_Update->setEnabled(e.check_enabled);
}

void TFSoftOptions::CB_En_ConClick() { Update_CheckBox(); }

bool TFSoftOptions::Check_Version() { return ::Check_Version(Device_Model); }

int TFSoftOptions::Conv_Version(const std::string& Ver_str) { return ::Conv_Version(Ver_str); }

void TFSoftOptions::Btn_Check_UpdateClick() {
  // Escaped like the main window's link because LL_Check_Update renders rich text; when no newer
  // version is found, plain text is shown instead.
  if (Check_Version()) {
    const QString href = Q(Download_Page_Url(Device_Model)).toHtmlEscaped();
    LL_Check_Update->setText("<a href=\"" + href + "\">" + Q(Txt(314)).toHtmlEscaped() + "</a>");
  } else {
    LL_Check_Update->setText(Q(Txt(315)).toHtmlEscaped());
  }
  LL_Check_Update->show();
}

void TFSoftOptions::Btn_OKClick() {
  // The globals are committed before On_Options_Applied, so the main window's hook already sees
  // the new Enable_Internet and Enable_Update when it re-applies its timer.
  Language = Language_In_Use;
  Enable_Internet = CB_En_Con->isChecked();
  Enable_Update = CB_Update->isChecked();
  Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
  Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
  if (On_Options_Applied) On_Options_Applied();
  accept();
}
