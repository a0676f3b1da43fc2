#pragma once
// Picture of an X-family gateway with its IO-Link port connectors, beside the
// IO-Link channel editor: the port of the editor's selected channel is marked,
// and a click on a port selects that channel in the editor. A small tool
// window with a close button; the editor owns it while it is shown, so that
// the modal editor does not block it.

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QScreen;
class QWidget;

class TFViewDevice : public QDialog {
  Q_OBJECT
 public:
  explicit TFViewDevice(QWidget* parent = nullptr);

  void Set_Lang();

  // Given by the editor before showing.
  int IndexDeviceZiverira = 0;
  int Protocol = 0;
  int IIoT_Protocol = 0;
  // The editor the picture stands beside, given by the editor: its selected
  // channel row (0: none, or a gateway without the picture's ports) and the
  // selection of a row. Unset: the picture marks and selects nothing.
  std::function<int()> Selected_Channel;
  std::function<void(int row)> Select_Channel;

  // Picture file of a variant index (index 0's file for any other index).
  static std::string Picture_File(int index);
  // Places (left, top) of the frame and of the mark of port n (1..8).
  static QPoint Frame_Place(int port);
  static QPoint Mark_Place(int port);

  // Shows the window centred on `screen` (the primary screen when null).
  void Show_Centred(QScreen* screen);

  void FormShow();
  void LoadImageZiverira();
  void PrepareImageZiverira();
  // Marks the port of the editor's selected channel (X family, rows 1..8).
  void UpdateImageChannel();
  // A click on the frame of port n.
  void ShapeChXMouseDown(int port);

  QLabel* ImageZiverira = nullptr;
  QWidget* ShapeCh[8] = {};
  QWidget* ShapeChSelect[8] = {};

 protected:
  void showEvent(QShowEvent* e) override;
};

extern TFViewDevice* FViewDevice;
