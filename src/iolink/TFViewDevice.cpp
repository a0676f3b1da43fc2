/*
 * Shows a gateway picture with clickable frames over its port connectors and a mark on the port of
 * the editor's selected channel. The editor's two callbacks link the two: the mark follows
 * Selected_Channel, and a click calls Select_Channel. Each non-spontaneous show runs FormShow,
 * which loads the variant's picture, resets the frames and marks, and then marks the selected
 * port. Frames for ports 5 to 8 appear only for the eight-port variant indices.
 */
#include "iolink/TFViewDevice.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <QString>
#include <QStyle>

#include "platform/Window_Look.h"
#include "common/UComon.h"

TFViewDevice* FViewDevice = nullptr;

namespace {

// Frame size, and the side of the square mark, in client pixels.
constexpr int kFrameW = 59, kFrameH = 57, kMark = 46;

// Clickable frame over a port connector: its yellow outline shows while the
// mouse is over it.
class Port_Frame : public QWidget {
 public:
  Port_Frame(QWidget* parent, int port, TFViewDevice* owner) : QWidget(parent), port_(port), owner_(owner) {
    setObjectName(QStringLiteral("ShapeCh%1").arg(port));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
  }
  bool Outline() const { return hover_; }

 protected:
  void enterEvent(QEnterEvent*) override { hover_ = true, update(); }
  void leaveEvent(QEvent*) override { hover_ = false, update(); }
  // Clearing hover here keeps a frame from showing a stale outline when the window is shown again.
  void hideEvent(QHideEvent*) override { hover_ = false; }
  void mousePressEvent(QMouseEvent*) override { owner_->ShapeChXMouseDown(port_); }
  void paintEvent(QPaintEvent*) override {
    if (!hover_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 0), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), 8, 8);
  }

 private:
  int port_;
  TFViewDevice* owner_;
  bool hover_ = false;
};

// Selection mark: a lime circle, never clickable.
class Port_Mark : public QWidget {
 public:
  Port_Mark(QWidget* parent, int port) : QWidget(parent) {
    setObjectName(QStringLiteral("ShapeCh%1Select").arg(port));
    // Clicks pass through the mark, which lies inside its port's frame.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 255, 0), 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.5, 2.5, width() - 5, height() - 5));
  }
};

}  // namespace

TFViewDevice::TFViewDevice(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FViewDevice"));
  plat::Apply_Window_Look(this, 184, 594);
  setModal(false);
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  ImageZiverira = new QLabel(this);
  ImageZiverira->setObjectName(QStringLiteral("ImageZiverira"));
  ImageZiverira->setGeometry(9, 8, 166, 573);
  ImageZiverira->setScaledContents(true);
  // Marks are created before frames, so each frame stacks above its mark.
  for (int n = 1; n <= 8; ++n) {
    ShapeChSelect[n - 1] = new Port_Mark(this, n);
    ShapeCh[n - 1] = new Port_Frame(this, n, this);
  }
  PrepareImageZiverira();
  Set_Lang();
}

void TFViewDevice::Set_Lang() { setWindowTitle(QStringLiteral("View Device")); }

std::string TFViewDevice::Picture_File(int index) {
  static const char* files[8] = {"GW52X8MK.png", "GW52X8MB.png", "GW52X4MK.png", "GW52X4MB.png",
                                 "GW52X8EK.png", "GW52X8EB.png", "GW52X4EK.png", "GW52X4EB.png"};
  // An index outside 0..7 falls back to index 0's file.
  return files[index >= 0 && index < 8 ? index : 0];
}

QPoint TFViewDevice::Frame_Place(int port) {
  static const int top[4] = {112, 187, 263, 339};
  // Ports alternate columns and pair up into rows; for example, port 3 gives k = 2, so x = 22 and
  // y = top[1] = 187.
  const int k = std::clamp(port, 1, 8) - 1;
  return {k % 2 == 0 ? 22 : 103, top[k / 2]};
}

QPoint TFViewDevice::Mark_Place(int port) {
  static const int top[4] = {118, 193, 268, 344};
  const int k = std::clamp(port, 1, 8) - 1;
  return {k % 2 == 0 ? 28 : 109, top[k / 2]};
}

void TFViewDevice::Show_Centred(QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    // The frame of an earlier showing counts; the first showing has only the client area.
    const QSize outer = frameGeometry().size().expandedTo(size());
    // alignedRect centres the outer size inside the screen's available area, leaving out task
    // bars.
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, screen->availableGeometry()).topLeft());
  }
  show();
}

void TFViewDevice::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous shows, such as a restore by the window system, keep the current picture and marks.
  if (!e->spontaneous()) FormShow();
}

void TFViewDevice::FormShow() {
  LoadImageZiverira();
  // PrepareImageZiverira hides every mark, so it must run before UpdateImageChannel, or the
  // selected port would lose its mark.
  PrepareImageZiverira();
  UpdateImageChannel();
}

void TFViewDevice::LoadImageZiverira() {
  const QString path = QString::fromStdString(Image_Folder + Picture_File(IndexDeviceZiverira));
  // A missing or unloadable file keeps the pixmap already shown.
  if (!QFileInfo::exists(path)) return;
  QPixmap pix;
  if (pix.load(path)) ImageZiverira->setPixmap(pix);
}

void TFViewDevice::PrepareImageZiverira() {
  // Variant indices 0, 1, 4 and 5 have eight ports; any other index shows frames for ports 1 to 4
  // only.
  const bool eight = IndexDeviceZiverira == 0 || IndexDeviceZiverira == 1 || IndexDeviceZiverira == 4 ||
                     IndexDeviceZiverira == 5;
  for (int n = 1; n <= 8; ++n) {
    ShapeCh[n - 1]->setGeometry(QRect(Frame_Place(n), QSize(kFrameW, kFrameH)));
    ShapeChSelect[n - 1]->setGeometry(QRect(Mark_Place(n), QSize(kMark, kMark)));
    ShapeCh[n - 1]->setVisible(n <= 4 || eight);
    ShapeChSelect[n - 1]->setVisible(false);
    ShapeCh[n - 1]->raise();
  }
}

void TFViewDevice::UpdateImageChannel() {
  if (!Selected_Channel) return;
  const int row = Selected_Channel();
  // Rows outside 1..8, including 0 for none, leave the marks as they are.
  if (row < 1 || row > 8) return;
  for (int n = 1; n <= 8; ++n) ShapeChSelect[n - 1]->setVisible(n == row);
}

void TFViewDevice::ShapeChXMouseDown(int port) {
  // A hidden frame cannot be selected, so on four-port variants a call for ports 5 to 8 does
  // nothing.
  if (!Select_Channel || port < 1 || port > 8 || !ShapeCh[port - 1]->isVisible()) return;
  Select_Channel(port);
  // The mark is taken again from the editor's answer, not from the clicked port.
  UpdateImageChannel();
}
