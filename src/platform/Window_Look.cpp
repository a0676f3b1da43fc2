/*
 * Gives Qt windows a common look: background colour, font, window flags, a fixed size centred on
 * the screen, and a title panel holding two labels. Apply_Window_Look sets the look and then fixes
 * the size through Set_Fixed_Client_Size, which also centres the window. Start_Modal_Window adds
 * the object name and modality, then the title panel. The panel is laid out from the window's
 * current width, so it is added after the size is fixed.
 */
#include "platform/Window_Look.h"

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace plat {

void Apply_Window_Look(QWidget* w, int width, int height) {
  if (!w) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, Window_Colour());
  w->setPalette(pal);
  // Without auto-fill, the palette's Window colour would not be painted as the background.
  w->setAutoFillBackground(true);

  QFont f(QString::fromLatin1(Window_Font_Family));
  f.setPixelSize(Window_Font_Pixels);
  w->setFont(f);

  // Single border with the system menu and its close box only.
  w->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  Set_Fixed_Client_Size(w, width, height);
}

void Set_Fixed_Client_Size(QWidget* w, int width, int height) {
  if (!w) return;
  w->setFixedSize(width, height);
  Centre_On_Screen(w);
}

void Centre_On_Screen(QWidget* w) {
  if (!w) return;
  QScreen* s = w->screen();
  if (!s) s = QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect area = s->availableGeometry();
  // Example: with an available area of 0,0,1920x1040 and a 400x300 window, the window moves to
  // (760, 370).
  w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
}

Title_Panel Start_Modal_Window(QDialog* w, const char* object_name, int width, int height, const std::string& sw_code,
                               const std::string& sw_desc) {
  w->setObjectName(QString::fromLatin1(object_name));
  w->setModal(true);
  Apply_Window_Look(w, width, height);
  // The panel comes last because Add_Title_Panel sizes itself from w->width().
  return Add_Title_Panel(w, sw_code, sw_desc);
}

Title_Panel Add_Title_Panel(QWidget* w, const std::string& sw_code, const std::string& sw_desc, int height) {
  Title_Panel t;
  if (!w) return t;
  // The panel and labels are parented to `w`, so Qt deletes them with it; the returned pointers do
  // not own them.
  t.P_Title = new QWidget(w);
  t.P_Title->setObjectName(QStringLiteral("P_Title"));
  t.P_Title->setGeometry(0, 0, w->width(), height);

  t.L_SW_Code = new QLabel(QString::fromStdString(sw_code), t.P_Title);
  t.L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
  QFont code_font = w->font();
  code_font.setPixelSize(27);
  code_font.setBold(true);
  t.L_SW_Code->setFont(code_font);
  QPalette code_pal = t.L_SW_Code->palette();
  code_pal.setColor(QPalette::WindowText, QColor(128, 128, 128));
  t.L_SW_Code->setPalette(code_pal);
  // The labels are inset 16 px on each side; the code label at y 8 (32 high) and the description
  // at y 42 (20 high) both fit the default 72-pixel panel.
  t.L_SW_Code->setGeometry(16, 8, w->width() - 32, 32);

  t.L_SW_Desc = new QLabel(QString::fromStdString(sw_desc), t.P_Title);
  t.L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
  QFont desc_font = w->font();
  desc_font.setPixelSize(13);
  desc_font.setBold(true);
  t.L_SW_Desc->setFont(desc_font);
  t.L_SW_Desc->setGeometry(16, 42, w->width() - 32, 20);
  return t;
}

void Set_Window_Texts(QWidget* w, QLabel* desc_label, const std::string& caption, const std::string& desc) {
  if (w) w->setWindowTitle(QString::fromStdString(caption));
  // Each text is set only when its widget is non-null.
  if (desc_label) desc_label->setText(QString::fromStdString(desc));
}

}  // namespace plat
