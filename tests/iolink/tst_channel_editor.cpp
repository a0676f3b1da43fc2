// The IO-Link channel editor and the device picture on a temporary project,
// offscreen: binding a real device from the catalog, the channel grid's
// edits, OK with the checks and the save, and the picture's ports.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>

#include "support/Qt_Test_Main.h"
#include "iolink/Channel_File_Project.h"
#include "iolink/TFIOLink_IODD_Catalog.h"
#include "iolink/TFIO_Link_Set_Access.h"
#include "iolink/TFViewDevice.h"
#include "iolink/UIOLink_StaDef_Warning.h"
#include "iolink/UIO_Link_View.h"
#include "platform/Grid.h"
#include "platform/Grid_Table.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

namespace {

const char* kSimple = "IO-Link-16-SimpleProcessDataDevice-20240824-IODD1.1.xml";

std::string S(const QString& s) { return s.toStdString(); }

// A program folder's catalog with the real device, the editor, catalog and picture windows.
struct Editor_Setup {
  explicit Editor_Setup(int model) : project(model) {
    IODD_Catalog_Folder = catalog.path();
    Image_Folder = images.path() + "/";
    // The slots that bind the device skip without the shared fixtures.
    if (testsupport::Shared_Fixtures_Present())
      std::filesystem::copy_file(testsupport::Shared_Fixture("iodd/devices/") + kSimple, catalog.file(kSimple));
    IOLink_StaDef_Folder = testsupport::Shared_Fixture("iodd/stadef") + "/";
    cat = std::make_unique<TFIOLink_IODD_Catalog>();
    view = std::make_unique<TFViewDevice>();
    editor = std::make_unique<TFIO_Link_Set_Access>();
    FIOLink_IODD_Catalog = cat.get();
    FViewDevice = view.get();
    FIO_Link_Set_Access = editor.get();
    editor->Run_Catalog_Modal = [this](QDialog* d) {
      auto* c = static_cast<TFIOLink_IODD_Catalog*>(d);
      c->show();
      const int r = [c] {
        for (int k = 1; k < c->Row_Count(); ++k)
          if (c->Cells(2, k) == kSimple) return k;
        return -1;
      }();
      c->hide();
      if (!pick || r < 0) return int(QDialog::Rejected);
      c->Select_Row(r);
      return int(QDialog::Accepted);
    };
  }
  ~Editor_Setup() {
    FIO_Link_Set_Access = nullptr;
    FViewDevice = nullptr;
    FIOLink_IODD_Catalog = nullptr;
  }
  void Show() {
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    Activate();
  }
  // The editor back in front after the catalog.
  void Activate() {
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
  }
  Channel_File_Project project;
  testsupport::Temp_Dir catalog, images;
  std::unique_ptr<TFIOLink_IODD_Catalog> cat;
  std::unique_ptr<TFViewDevice> view;
  std::unique_ptr<TFIO_Link_Set_Access> editor;
  bool pick = true;
};

// A J1939 gateway's project without any device, and an empty catalog.
struct Plain_Project {
  Plain_Project() : project(dmJ1939) {
    project.Write_ParGen({{"IOLink_SelectDevice", "GW52422-A1-2A-2B"}});
    IODD_Catalog_Folder = catalog.path();
  }
  Channel_File_Project project;
  testsupport::Temp_Dir catalog;
};

// The channel editor and the catalog of that project, as the program's windows.
struct Plain_Editor : Plain_Project {
  Plain_Editor() {
    FIOLink_IODD_Catalog = &cat;
    FIO_Link_Set_Access = &e;
  }
  ~Plain_Editor() {
    FIO_Link_Set_Access = nullptr;
    FIOLink_IODD_Catalog = nullptr;
  }
  TFIOLink_IODD_Catalog cat;
  TFIO_Link_Set_Access e;
};

}  // namespace

class Tst_Channel_Editor : public QObject {
  Q_OBJECT
 private slots:
  // The channel grid by mouse, without any device: a click selects a
  // channel row, a click on a cell of the selected row opens it (Pin 4
  // Mode's list, the TimeOut (s) text), a double click on a row runs Insert
  // IODD and opens no cell.
  void channel_grid_by_mouse() {
    Plain_Editor s;
    TFIO_Link_Set_Access& e = s.e;
    std::vector<int> catalog_for;
    e.Run_Catalog_Modal = [&](QDialog*) {
      catalog_for.push_back(e.Selected_Row());
      return int(QDialog::Rejected);
    };
    plat::Message_Recorder rec;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    plat::TGrid* ch = e.ACG_IODD;
    QCOMPARE(e.Selected_Row(), 1);

    QVERIFY(ruletest::Mouse_Pick_Cell(ch, ccPin4Mode, 2, "DIn"));
    QCOMPARE(e.Selected_Row(), 2);
    QCOMPARE(e.State.Channels[1].Pin4Mode, std::string("DIn"));
    QCOMPARE(e.State.Channels[0].Pin4Mode, std::string("Disable"));
    QVERIFY(ch->selectionModel()->isRowSelected(1));

    ruletest::Click_Cell(ch, ccTimeOut, 2);  // the row is selected: the cell opens
    QLineEdit* line = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] { return (line = qobject_cast<QLineEdit*>(ch->indexWidget(ch->Cell_Index(ccTimeOut, 2)))) != nullptr; }, testsupport::Hang_Guard_Ms));
    QTest::keyClicks(line, "7");
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return e.State.Channels[1].TimeOut == "7"; }, testsupport::Hang_Guard_Ms));
    QCOMPARE(ch->Cells(ccTimeOut, 2), std::string("7"));

    ruletest::Double_Click_Cell(ch, ccPin4Mode, 3);
    QCOMPARE(catalog_for, std::vector<int>{3});
    testsupport::Let_Click_Timers_Pass();
    QVERIFY(ch->indexWidget(ch->Cell_Index(ccPin4Mode, 3)) == nullptr);
    QCOMPARE(ch->Cells(ccPin4Mode, 3), std::string("Disable"));
    QCOMPARE(rec.count(), size_t(0));
    e.reject();
  }

  void bind_a_device_edit_and_save() {
    ARBOLYN_QNEED_SHARED_FIXTURES();
    Editor_Setup s(dmJ1939);
    s.project.Write_ParGen({{"IOLink_SelectDevice", "GW52422-A1-2A-2B"}});
    plat::Message_Recorder rec;
    s.Show();
    TFIO_Link_Set_Access& e = *s.editor;
    QCOMPARE(e.width(), 1270);
    QCOMPARE(e.height(), 700);
    QCOMPARE(e.PageControl1->count(), 6);
    const char* pages[] = {"TS_ProcessData", "TS_Variables", "TS_IO_Options", "TS_Events", "TS_DevIde", "TS_TransLay"};
    for (int i = 0; i < 6; ++i) QCOMPARE(e.PageControl1->widget(i)->objectName(), QString(pages[i]));
    QVERIFY(e.Btn_ViewDevice->isHidden());
    QVERIFY(e.ACG_ProcessDataIn->Column_Hidden(PD_Col::ModbusAdd));

    plat::TGrid* ch = e.ACG_IODD;
    QCOMPARE(ch->RowCount(), 5);
    QCOMPARE(ch->Cells(0, 1), std::string("Channel #01"));
    QCOMPARE(ch->Cells(0, 4), std::string("Channel #04"));
    QVERIFY(ch->Read_Only(ccReadPin2, 1) && ch->Read_Only(ccReadPin2, 2));
    QVERIFY(!ch->Read_Only(ccReadPin2, 3));

    // A cancelled catalog changes nothing.
    ruletest::Click_Cell(ch, ccVendor, 3);
    QCOMPARE(e.Selected_Row(), 3);
    s.pick = false;
    e.Btn_InsIODD->click();
    QCOMPARE(ch->Cells(ccFileName, 3), std::string());
    s.pick = true;
    s.Activate();

    QVERIFY(ruletest::Pick_Cell(ch, ccPin4Mode, 3, "IO-Link"));
    QCOMPARE(e.State.Channels[2].Pin4Mode, std::string("IO-Link"));
    e.Btn_InsIODD->click();
    QVERIFY(std::filesystem::exists(Project_Path + "/IODD/" + kSimple));
    QCOMPARE(ch->Cells(ccVendor, 3), std::string("IO-Link Community"));
    QCOMPARE(ch->Cells(ccDevice, 3), std::string("Simple Process Data Device"));
    QCOMPARE(ch->Cells(ccFileName, 3), std::string(kSimple));
    QCOMPARE(e.ACG_ProcessDataIn->Cells(PD_Col::Position, 1) + "/" + e.ACG_ProcessDataIn->Cells(PD_Col::Bit, 1),
             std::string("2/0"));
    QCOMPARE(e.ACG_ProcessDataOut->Cells(PD_Col::Position, 1) + "/" + e.ACG_ProcessDataOut->Cells(PD_Col::Bit, 1),
             std::string("0/0"));
    const TChannel_IOLink& c3 = e.State.Channels[2];
    QCOMPARE(c3.Pin2_Pos + "/" + c3.Pin2_Bit + " " + c3.Pin4_Pos + "/" + c3.Pin4_Bit, std::string("3/0 3/1"));
    const int ev = ruletest::Row_Of(*e.ACG_Events, ecCode, "20496");
    QVERIFY(ev > 0);
    QCOMPARE(e.ACG_Events->Cells(ecPosition, ev) + "/" + e.ACG_Events->Cells(ecBit, ev), std::string("4/0"));
    QVERIFY(!e.P_PD_Condition->isVisible());
    QVERIFY(!e.L_DevIde_VenName->text().isEmpty());

    // Variables: Enable on index 80 and the value 1, then OK.
    e.PageControl1->setCurrentWidget(e.TS_Variables);
    const int v = ruletest::Row_Of(*e.ASG_Var, vcIndex, "80");
    QVERIFY(v > 0);
    ruletest::Click_Cell(e.ASG_Var, vcEnable, v);
    QCOMPARE(e.ASG_Var->Cells(vcEnable, v), std::string("Y"));
    QVERIFY(ruletest::Type_Cell(e.ASG_Var, vcValue, v, "1"));
    QCOMPARE(e.State.Channels[2].Get_Value("80", ""), std::string("1"));
    e.Btn_OK->click();
    QVERIFY2(e.isHidden(), rec.count() ? rec.messages.front().text.c_str() : "");
    QCOMPARE(e.result(), int(QDialog::Accepted));
    const std::string saved = s.project.Channel_File();
    pugi::xml_document doc;
    QVERIFY(doc.load_string(saved.c_str()));
    const pugi::xml_node var = doc.find_node([](const pugi::xml_node& n) {
      return std::string(n.name()) == "Variable" && std::string(n.attribute("Index").value()) == "80";
    });
    QVERIFY(var);
    QCOMPARE(std::string(var.attribute("Enable").value()), std::string("True"));
    QCOMPARE(std::string(var.attribute("Value").value()), std::string("1"));

    // Shown again: the same cells; OK writes the same bytes.
    s.Show();
    QCOMPARE(ch->Cells(ccVendor, 3), std::string("IO-Link Community"));
    ruletest::Click_Cell(ch, ccVendor, 3);
    const int v2 = ruletest::Row_Of(*e.ASG_Var, vcIndex, "80");
    QCOMPARE(e.ASG_Var->Cells(vcEnable, v2), std::string("Y"));
    QCOMPARE(e.ASG_Var->Cells(vcValue, v2), std::string("1"));
    e.Btn_OK->click();
    QVERIFY(e.isHidden());
    QCOMPARE(s.project.Channel_File(), saved);
    QCOMPARE(rec.count(), size_t(0));
  }

  void x_family_channel_edits_and_delete() {
    ARBOLYN_QNEED_SHARED_FIXTURES();
    Editor_Setup s(dmXFamily);
    s.project.Write_ParGen({{"Select_Device_Select_Device", "GW52X8MK"},
                            {"Select_Protocol_Select_Protocol", "Modbus TCP Slave"}});
    plat::Message_Recorder rec;
    s.Show();
    TFIO_Link_Set_Access& e = *s.editor;
    plat::TGrid* ch = e.ACG_IODD;
    QCOMPARE(ch->RowCount(), 9);
    QVERIFY(!e.Btn_ViewDevice->isHidden());
    QVERIFY(!ch->Column_Hidden(ccType));
    QVERIFY(!e.ACG_ProcessDataIn->Column_Hidden(PD_Col::ModbusAdd));

    // Max Current: pairs 3-4 and 5-6.
    QVERIFY(ruletest::Pick_Cell(ch, ccMaxCurrent, 4, "1A"));
    QCOMPARE(ch->Cells(ccMaxCurrent, 3), std::string("1A"));
    QVERIFY(ruletest::Pick_Cell(ch, ccMaxCurrent, 5, "1A"));
    QCOMPARE(ch->Cells(ccMaxCurrent, 6), std::string("1A"));
    QCOMPARE(e.State.Channels[5].MaxCurrent, std::string("1A"));

    // Type B shows "N" in Read Pin 2, A shows "Y" again.
    ruletest::Click_Cell(ch, ccReadPin2, 1);
    QCOMPARE(ch->Cells(ccReadPin2, 1), std::string("Y"));
    QVERIFY(ruletest::Pick_Cell(ch, ccType, 1, "B"));
    QCOMPARE(ch->Cells(ccReadPin2, 1), std::string("N"));
    QVERIFY(ch->Read_Only(ccReadPin2, 1));
    QVERIFY(ruletest::Pick_Cell(ch, ccType, 1, "A"));
    QCOMPARE(ch->Cells(ccReadPin2, 1), std::string("Y"));

    // TimeOut typed into the channel.
    QVERIFY(ruletest::Type_Cell(ch, ccTimeOut, 2, "5"));
    QCOMPARE(e.State.Channels[1].TimeOut, std::string("5"));

    // Delete on an empty FileName asks nothing.
    ruletest::Click_Cell(ch, ccVendor, 2);
    e.Btn_DelIODD->click();
    QCOMPARE(rec.count(), size_t(0));

    // Bind row 2, then a channel without device shows one events row "N".
    e.Btn_InsIODD->click();
    QCOMPARE(ch->Cells(ccFileName, 2), std::string(kSimple));
    QVERIFY(e.ACG_Events->RowCount() > 1);
    ruletest::Click_Cell(ch, ccVendor, 7);
    QCOMPARE(e.ACG_Events->RowCount(), 2);
    QCOMPARE(e.ACG_Events->Cells(ecEnable, 1), std::string("N"));

    // Typing a Position shows its Modbus register at once.
    ruletest::Click_Cell(ch, ccVendor, 2);
    auto* in = e.ACG_ProcessDataIn;
    in->Set_Current(PD_Col::Position, 1);
    in->edit(in->model()->index(0, PD_Col::Position));
    auto* line = in->viewport()->findChild<QLineEdit*>();
    QVERIFY(line);
    line->selectAll();
    QTest::keyClicks(line, "13");
    QCOMPARE(in->Cells(PD_Col::ModbusAdd, 1), std::string("6"));
    line->selectAll();
    QTest::keyClicks(line, "-1");
    QCOMPARE(in->Cells(PD_Col::ModbusAdd, 1), std::string(""));
    QTest::keyClick(line, Qt::Key_Escape);

    // Delete: No keeps the device; Yes empties the row and the lists, the copied file stays.
    rec.answers.push_back(plat::Msg_Answer::No);
    e.Btn_DelIODD->click();
    QCOMPARE(ch->Cells(ccFileName, 2), std::string(kSimple));
    rec.answers.push_back(plat::Msg_Answer::Yes);
    e.Btn_DelIODD->click();
    QCOMPARE(rec.count(), size_t(2));
    QCOMPARE(ch->Cells(ccVendor, 2) + ch->Cells(ccDevice, 2) + ch->Cells(ccFileName, 2), std::string());
    QCOMPARE(ch->Cells(ccTimeOut, 2), std::string("5"));  // the channel's TimeOut stays shown
    QVERIFY(e.State.Channels[1].Var_List.empty());
    QVERIFY(std::filesystem::exists(Project_Path + "/IODD/" + kSimple));
    e.reject();
  }

  // As a user reads them: the X family's channel grid shows its eight
  // channels and every column whole without scrolling, and a Read Pin 2 box
  // that a class-B channel makes read-only is drawn disabled, unlike the box
  // of a class-A channel; the same on a single-protocol model, whose class-B
  // channels are the first ones. The parameter grid's captions are whole.
  void grids_read_whole_and_class_b_read_pin_2_looks_read_only() {
    ARBOLYN_QNEED_SHARED_FIXTURES();
    // The English captions, as the program shows them.
    struct Texts_Back {
      std::vector<std::string> saved = UI_Texts;
      ~Texts_Back() { UI_Texts = saved; }
    } texts_back;
    Load_Language();
    auto whole_captions = [](plat::TGrid* g) {
      for (int c = 0; c < g->ColCount(); ++c)
        if (!g->Column_Hidden(c) && g->Column_Width(c) < g->Caption_Width(c)) return false;
      return true;
    };
    auto columns_width = [](plat::TGrid* g) {
      int total = 0;
      for (int c = 0; c < g->ColCount(); ++c)
        if (!g->Column_Hidden(c)) total += g->Column_Width(c);
      return total;
    };
    auto box = [](plat::TGrid* g, int row) {
      return g->viewport()->grab(g->visualRect(g->Cell_Index(ccReadPin2, row))).toImage();
    };
    {
      Editor_Setup s(dmXFamily);
      s.project.Write_ParGen({{"Select_Device_Select_Device", "GW52X8MK"},
                              {"Select_Protocol_Select_Protocol", "Modbus TCP Slave"}});
      plat::Message_Recorder rec;
      s.Show();
      TFIO_Link_Set_Access& e = *s.editor;
      plat::TGrid* ch = e.ACG_IODD;
      QCOMPARE(ch->RowCount(), 9);
      QVERIFY(!ch->Column_Hidden(ccResetOnInvalidData));
      QVERIFY(whole_captions(ch));
      QTRY_VERIFY(columns_width(ch) <= ch->viewport()->width());
      QTRY_VERIFY(!ch->horizontalScrollBar()->isVisible());
      QTRY_VERIFY(!ch->verticalScrollBar()->isVisible());
      QVERIFY(ch->visualRect(ch->Cell_Index(ccResetOnInvalidData, 8)).bottom() < ch->viewport()->height());

      const QImage editable = box(ch, 4);
      QCOMPARE(box(ch, 3), editable);
      QVERIFY(ruletest::Pick_Cell(ch, ccType, 3, "B"));
      ruletest::Click_Cell(ch, ccVendor, 1);  // the selection away from the rows compared
      QVERIFY(ch->Cell_Index(ccReadPin2, 3).data(plat::Grid_Table::Read_Only_Role).toBool());
      QVERIFY(box(ch, 3) != editable);
      QVERIFY(ruletest::Pick_Cell(ch, ccType, 3, "A"));
      ruletest::Click_Cell(ch, ccVendor, 1);
      QCOMPARE(box(ch, 3), editable);

      e.Btn_InsIODD->click();  // binds channel 1
      QVERIFY(e.ASG_Var->RowCount() > 1);
      QCOMPARE(e.ASG_Var->Cells(vcAccess, 0), std::string("Access Rights"));
      QCOMPARE(e.ASG_Var->Cells(vcSindAccSupp, 0), std::string("SindAccSupp"));
      QCOMPARE(e.ASG_Var->Cells(vcDefault, 0), std::string("Default Value"));
      QVERIFY(whole_captions(e.ASG_Var));
      e.reject();
    }
    {
      Editor_Setup s(dmJ1939);
      s.project.Write_ParGen({{"IOLink_SelectDevice", "GW52422-A1-2A-2B"}});
      s.Show();
      plat::TGrid* ch = s.editor->ACG_IODD;
      QVERIFY(ch->Read_Only(ccReadPin2, 2));
      QVERIFY(!ch->Read_Only(ccReadPin2, 3));
      QVERIFY(box(ch, 2) != box(ch, 3));
      QCOMPARE(box(ch, 3), box(ch, 4));
      ruletest::Click_Cell(ch, ccReadPin2, 2);  // a read-only box does not toggle
      QCOMPARE(ch->Cells(ccReadPin2, 2), std::string("N"));
      s.editor->reject();
    }
  }

  // With the table option on, Enter on a channel cell that is not being
  // edited moves to the next shown cell, from the last one to the next row;
  // it never presses OK: the window stays open and asks nothing.
  void enter_moves_to_the_next_cell_with_the_option_on() {
    Plain_Editor s;
    TFIO_Link_Set_Access& e = s.e;
    plat::Message_Recorder rec;
    const ruletest::Enter_Jump_On option;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    plat::TGrid* ch = e.ACG_IODD;
    std::vector<int> shown;
    for (int c = 0; c < ch->ColCount(); ++c)
      if (!ch->Column_Hidden(c)) shown.push_back(c);
    QVERIFY(shown.size() >= 2);
    ch->setFocus();
    ch->Set_Current(shown[0], 1);
    QTest::keyClick(ch, Qt::Key_Return);
    QCOMPARE(ch->Col(), shown[1]);
    QCOMPARE(ch->Row(), 1);
    ch->Set_Current(shown.back(), 1);
    QTest::keyClick(ch, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(ch->Col(), shown[0]);
    QCOMPARE(ch->Row(), 2);
    QCOMPARE(e.Selected_Row(), 2);  // the tabs show the channel reached
    QVERIFY(e.isVisible());
    QCOMPARE(rec.count(), size_t(0));
    e.reject();
  }

  // With the table option on, on the I/O options tab, Enter on the last
  // cell of the shown pin row never lands on the hidden pin row, and what is
  // typed next is saved nowhere: an IO-Link channel hides its pin-4 row, a
  // class-B channel in DIn mode its pin-2 row (model 12: channels 1 and 2
  // are class B, 3 and 4 class A).
  void enter_never_lands_on_a_hidden_pin_row() {
    struct Case {
      const char* what;
      int channel, shown_row, hidden_row;
    } cases[] = {
        {"IO-Link channel", 3, ioRowPin2, ioRowPin4},
        {"class-B channel", 1, ioRowPin4, ioRowPin2},
    };
    const std::string pins = "Pin2Pos=\"5\" Pin2Bit=\"0\" Pin4Pos=\"3\" Pin4Bit=\"1\"";
    for (const Case& c : cases) {
      Plain_Editor s;
      s.project.Add_IODD(testsupport::Fixture("iodd/channel_lists_device.xml"), "dev.xml");
      s.project.Write_Saved_Channel_File("<IO-Link><IO-Link_Channels>"
                                   "<Channel><IODD_File Pin4Mode=\"DIn\" " + pins + "/></Channel>"
                                   "<Channel><IODD_File Pin4Mode=\"Disable\"/></Channel>"
                                   "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"IO-Link\" ReadPin2=\"Y\" " +
                                   pins + "/></Channel>"
                                   "<Channel><IODD_File Pin4Mode=\"Disable\"/></Channel>"
                                   "</IO-Link_Channels></IO-Link>");
      TFIO_Link_Set_Access& e = s.e;
      plat::Message_Recorder rec;
      const ruletest::Enter_Jump_On option;
      e.show();
      QVERIFY(QTest::qWaitForWindowExposed(&e));
      QCOMPARE(rec.count(), size_t(0));
      ruletest::Click_Cell(e.ACG_IODD, ccVendor, c.channel);
      QCOMPARE(e.Selected_Row(), c.channel);
      e.PageControl1->setCurrentWidget(e.TS_IO_Options);
      plat::TGrid* io = e.ACG_IO_Options;
      QVERIFY2(io->Row_Hidden(c.hidden_row) && !io->Row_Hidden(c.shown_row), c.what);
      int last = io->ColCount() - 1;
      while (io->Column_Hidden(last)) --last;
      io->setFocus();
      io->Set_Current(last, c.shown_row);
      QTest::keyClick(io, Qt::Key_Return);
      QVERIFY2(io->Row() == c.shown_row, c.what);
      QVERIFY2(!io->Column_Hidden(io->Col()), c.what);
      QVERIFY2(io->selectionModel()->isSelected(io->currentIndex()), c.what);
      QTest::keyClick(io, Qt::Key_F2);
      QWidget* editor = io->viewport()->findChild<QLineEdit*>();
      QTest::keyClicks(editor ? editor : io, "7");
      QTest::keyClick(editor ? editor : io, Qt::Key_Return);
      e.Btn_OK->click();
      QVERIFY2(e.isHidden(), rec.count() ? rec.messages.front().text.c_str() : c.what);
      pugi::xml_document doc;
      QVERIFY(doc.load_string(s.project.Channel_File().c_str()));
      int k = 0;
      pugi::xml_node file;
      for (pugi::xml_node ch : doc.child("IO-Link").child("IO-Link_Channels").children("Channel"))
        if (++k == c.channel) file = ch.child("IODD_File");
      QVERIFY2(file, c.what);
      QVERIFY2(std::string(file.attribute("Pin4Pos").value()) == "3", c.what);
      QVERIFY2(std::string(file.attribute("Pin2Pos").value()) == "5", c.what);
      QVERIFY2(std::string(file.attribute("Pin4Bit").value()) == "1", c.what);
    }
  }

  // On the I/O options tab, Pin 4's Mnemonic is typed; then the channel is
  // set to IO-Link, which hides the pin-4 row under the current cell. After
  // a click on the empty area below the rows, what is typed goes into the
  // shown cell nearest: the file written keeps Pin4Mne as it was typed while
  // the row was shown.
  void typing_after_the_pin_4_row_hides_writes_nothing_into_it() {
    Plain_Editor s;
    s.project.Add_IODD(testsupport::Fixture("iodd/channel_lists_device.xml"), "dev.xml");
    s.project.Write_Saved_Channel_File("<IO-Link><IO-Link_Channels>"
                                 "<Channel><IODD_File Pin4Mode=\"Disable\"/></Channel>"
                                 "<Channel><IODD_File Pin4Mode=\"Disable\"/></Channel>"
                                 "<Channel><IODD_File FileName=\"dev.xml\" Pin4Mode=\"DIn\" ReadPin2=\"Y\" Pin2Pos=\"5\" "
                                 "Pin2Bit=\"0\" Pin4Pos=\"3\" Pin4Bit=\"1\" Pin2Mne=\"P0\" Pin4Mne=\"M0\"/></Channel>"
                                 "<Channel><IODD_File Pin4Mode=\"Disable\"/></Channel>"
                                 "</IO-Link_Channels></IO-Link>");
    TFIO_Link_Set_Access& e = s.e;
    plat::Message_Recorder rec;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e));
    QCOMPARE(rec.count(), size_t(0));
    auto type = [](const char* text) {  // each key where the focus is, as a user types
      for (const char* k = text; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
    };
    plat::TGrid* ch = e.ACG_IODD;
    ruletest::Click_Cell(ch, ccVendor, 3);
    QCOMPARE(e.Selected_Row(), 3);
    e.PageControl1->setCurrentWidget(e.TS_IO_Options);
    plat::TGrid* io = e.ACG_IO_Options;
    QVERIFY(!io->Row_Hidden(ioRowPin4));
    QCOMPARE(io->Cells(ioMnemonic, ioRowPin4), std::string("M0"));

    ruletest::Click_Cell(io, ioMnemonic, ioRowPin4);
    QCOMPARE(io->Row(), ioRowPin4);
    type("M3");
    QVERIFY(io->indexWidget(io->Cell_Index(ioMnemonic, ioRowPin4)) != nullptr);

    // The click on the channel grid commits M3; IO-Link hides the pin-4 row.
    QVERIFY(ruletest::Mouse_Pick_Cell(ch, ccPin4Mode, 3, "IO-Link"));
    QCOMPARE(e.State.Channels[2].Pin4Mode, std::string("IO-Link"));
    QCOMPARE(e.State.Channels[2].Pin4_Mne, std::string("M3"));
    QVERIFY(io->Row_Hidden(ioRowPin4));
    QVERIFY(io->currentIndex().isValid());
    QVERIFY(!io->Row_Hidden(io->Row()) && !io->Column_Hidden(io->Col()));

    // Below the last shown row: no cell there, the current cell stays.
    int last = io->RowCount() - 1;
    while (io->Row_Hidden(last)) --last;
    const QRect below = io->visualRect(io->Cell_Index(ioMnemonic, last));
    const QPoint empty(below.center().x(), below.bottom() + below.height());
    QVERIFY(empty.y() < io->viewport()->height());
    QVERIFY(!io->indexAt(empty).isValid());
    QTest::mouseClick(io->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    type("QQ");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The current cell moved to Pin 2's Mnemonic, the nearest shown cell,
    // which took QQ; Enter ended its editor and left the window open.
    QTRY_COMPARE(e.State.Channels[2].Pin2_Mne, std::string("QQ"));
    QCOMPARE(e.State.Channels[2].Pin4_Mne, std::string("M3"));
    QCOMPARE(io->Row(), int(ioRowPin2));
    QCOMPARE(io->Col(), int(ioMnemonic));
    QVERIFY(e.isVisible());

    e.Btn_OK->click();
    QVERIFY2(e.isHidden(), rec.count() ? rec.messages.front().text.c_str() : "still open");
    pugi::xml_document doc;
    QVERIFY(doc.load_string(s.project.Channel_File().c_str()));
    pugi::xml_node file;
    int k = 0;
    for (pugi::xml_node c : doc.child("IO-Link").child("IO-Link_Channels").children("Channel"))
      if (++k == 3) file = c.child("IODD_File");
    QVERIFY(file);
    QCOMPARE(std::string(file.attribute("Pin4Mode").value()), std::string("IO-Link"));
    QCOMPARE(std::string(file.attribute("Pin4Mne").value()), std::string("M3"));
    QCOMPARE(std::string(file.attribute("Pin2Mne").value()), std::string("QQ"));
  }

  // Shown again after OK was clicked, the editor has the keys in its channel
  // grid: with the table option on, Enter moves to the next cell and the
  // editor stays open, asking nothing.
  void shown_again_after_ok_enter_stays_in_the_grid() {
    Plain_Editor s;
    TFIO_Link_Set_Access& e = s.e;
    plat::Message_Recorder rec;
    const ruletest::Enter_Jump_On option;
    for (int showing = 1; showing <= 2; ++showing) {
      e.show();
      QVERIFY(QTest::qWaitForWindowActive(&e));
      plat::TGrid* ch = e.ACG_IODD;
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ch));
      const int col = ch->Col();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QVERIFY(e.isVisible());
      QCOMPARE(ch->Row(), 1);
      QVERIFY(ch->Col() != col);
      QCOMPARE(rec.count(), size_t(0));
      // OK with the mouse: the button has the focus as the editor closes.
      QTest::mouseClick(e.Btn_OK, Qt::LeftButton);
      QVERIFY(e.isHidden());
      QCOMPARE(e.result(), int(QDialog::Accepted));
      QCOMPARE(e.focusWidget(), static_cast<QWidget*>(e.Btn_OK));
    }
  }

  void device_picture_follows_the_editor() {
    ARBOLYN_QNEED_SHARED_FIXTURES();
    Editor_Setup s(dmXFamily);
    s.project.Write_ParGen({{"Select_Device_Select_Device", "GW52X8MK"}});
    QImage png(166, 573, QImage::Format_RGB32);
    png.fill(Qt::darkGray);
    QVERIFY(png.save(QString::fromStdString(Image_Folder + "GW52X8MK.png")));
    plat::Message_Recorder rec;
    s.Show();
    TFIO_Link_Set_Access& e = *s.editor;
    TFViewDevice& v = *s.view;
    e.Btn_ViewDeviceClick();
    QVERIFY(v.isVisible());
    QVERIFY(!v.isModal());
    QVERIFY(v.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(v.width(), 184);
    QCOMPARE(v.height(), 594);
    QCOMPARE(v.windowTitle(), QString("View Device"));
    QVERIFY(!v.ImageZiverira->pixmap().isNull());
    QCOMPARE(v.ShapeCh[0]->geometry(), QRect(22, 112, 59, 57));
    QCOMPARE(v.ShapeChSelect[0]->geometry(), QRect(28, 118, 46, 46));
    QCOMPARE(v.ShapeCh[7]->geometry(), QRect(103, 339, 59, 57));
    QCOMPARE(v.ShapeChSelect[7]->geometry(), QRect(109, 344, 46, 46));
    for (int n = 0; n < 8; ++n) QVERIFY(v.ShapeCh[n]->isVisible());
    QVERIFY(v.ShapeChSelect[0]->isVisible());  // row 1 is selected

    // A click on port 3 selects row 3 and moves the mark.
    QTest::mouseClick(v.ShapeCh[2], Qt::LeftButton);
    QCOMPARE(e.Selected_Row(), 3);
    QVERIFY(v.ShapeChSelect[2]->isVisible());
    QVERIFY(!v.ShapeChSelect[0]->isVisible());
    // And a click on a channel row moves it too.
    ruletest::Click_Cell(e.ACG_IODD, ccVendor, 5);
    QVERIFY(v.ShapeChSelect[4]->isVisible());
    QVERIFY(!v.ShapeChSelect[2]->isVisible());

    // A four-port variant without its picture: no message, frames 5..8 hidden, 1..4 placed.
    v.hide();
    v.IndexDeviceZiverira = 6;
    v.show();
    for (int n = 4; n < 8; ++n) QVERIFY(!v.ShapeCh[n]->isVisible());
    QCOMPARE(v.ShapeCh[2]->geometry(), QRect(22, 187, 59, 57));
    QCOMPARE(rec.count(), size_t(0));

    // Closing the editor hides the picture.
    e.reject();
    QVERIFY(!v.isVisible());
  }

  // As the program shows it: the editor modal, the picture opened from it
  // takes the mouse and the keyboard, and the port clicked is the channel the
  // next Insert IODD binds.
  void device_picture_beside_the_modal_editor() {
    ARBOLYN_QNEED_SHARED_FIXTURES();
    Editor_Setup s(dmXFamily);
    s.project.Write_ParGen({{"Select_Device_Select_Device", "GW52X8MK"}});
    plat::Message_Recorder rec;
    TFIO_Link_Set_Access& e = *s.editor;
    TFViewDevice& v = *s.view;
    e.setWindowModality(Qt::ApplicationModal);
    s.Show();
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&e));
    QTest::mouseClick(e.Btn_ViewDevice, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QVERIFY(v.isWindow());
    QCOMPARE(v.parentWidget(), static_cast<QWidget*>(&e));
    QVERIFY((v.windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
    QVERIFY(v.windowFlags() & Qt::WindowCloseButtonHint);
    // Centred on the screen.
    const QRect screen = e.screen()->availableGeometry();
    QVERIFY2((v.frameGeometry().center() - screen.center()).manhattanLength() <= 4,
             qPrintable(QString("%1,%2").arg(v.frameGeometry().center().x()).arg(v.frameGeometry().center().y())));

    // The pointer enters the picture beside the ports (as the window system
    // tells a window); moved over port 4 (through the window system, where a
    // modal window blocks the others) it draws the port's yellow outline, and
    // leaving the port hides it again.
    auto outline = [&v](int port) {
      return v.ShapeCh[port - 1]->grab().toImage().pixelColor(2, 28) == QColor(255, 255, 0);
    };
    auto port_point = [&v](int port) { return v.ShapeCh[port - 1]->geometry().center(); };
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), v.mapToGlobal(QPointF(4, 4)));
    QCoreApplication::sendEvent(v.windowHandle(), &enter);
    QVERIFY(!outline(4));
    QTest::mouseMove(v.windowHandle(), port_point(4));
    QTRY_VERIFY(outline(4));
    QTest::mouseMove(v.windowHandle(), port_point(1));
    QTRY_VERIFY(!outline(4));
    QVERIFY(outline(1));

    // A click on port 4 selects channel 4; Insert IODD binds the device there.
    QCOMPARE(e.Selected_Row(), 1);
    QTest::mouseClick(v.windowHandle(), Qt::LeftButton, {}, port_point(4));
    QCOMPARE(e.Selected_Row(), 4);
    QVERIFY(v.ShapeChSelect[3]->isVisible() && !v.ShapeChSelect[0]->isVisible());
    QTest::mouseClick(e.Btn_InsIODD, Qt::LeftButton);
    QCOMPARE(e.ACG_IODD->Cells(ccFileName, 4), std::string(kSimple));
    QCOMPARE(e.ACG_IODD->Cells(ccFileName, 1), std::string());
    QCOMPARE(e.State.Channels[3].IODD_File, std::string(kSimple));

    // The keyboard in the channel list: the channel reached is shown in the
    // tabs and marked in the picture.
    QVERIFY(!e.L_DevIde_VenName->text().isEmpty());
    e.ACG_IODD->setFocus();
    QTest::keyClick(e.ACG_IODD, Qt::Key_Up);
    QCOMPARE(e.Selected_Row(), 3);
    QVERIFY(v.ShapeChSelect[2]->isVisible() && !v.ShapeChSelect[3]->isVisible());
    QVERIFY(e.L_DevIde_VenName->text().isEmpty());
    QTest::keyClick(e.ACG_IODD, Qt::Key_Down);
    QCOMPARE(e.Selected_Row(), 4);
    QVERIFY(v.ShapeChSelect[3]->isVisible());
    QVERIFY(!e.L_DevIde_VenName->text().isEmpty());

    // Escape closes the picture; the editor stays open and opens it again.
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QTest::keyClick(&v, Qt::Key_Escape);
    QVERIFY(!v.isVisible());
    QVERIFY(e.isVisible());
    s.Activate();
    QTest::mouseClick(e.Btn_ViewDevice, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QVERIFY(v.ShapeChSelect[3]->isVisible());
    QCOMPARE(rec.count(), size_t(0));
    e.reject();
    QVERIFY(!v.isVisible());
  }

  // Without the standard definitions the devices still bind; the missing
  // file is named in one warning for the whole run.
  void missing_standard_definitions_warned_once() {
    ARBOLYN_QNEED_SHARED_FIXTURES();
    Editor_Setup s(dmJ1939);
    s.project.Write_ParGen({{"IOLink_SelectDevice", "GW52422-A1-2A-2B"}});
    testsupport::Temp_Dir stadef;
    IOLink_StaDef_Folder = stadef.path() + "/";
    Reset_StandardDef_Warnings();
    plat::Message_Recorder rec;
    s.Show();
    TFIO_Link_Set_Access& e = *s.editor;
    QCOMPARE(rec.count(), size_t(0));
    for (int row : {3, 4}) {
      ruletest::Click_Cell(e.ACG_IODD, ccVendor, row);
      e.Btn_InsIODD->click();
      s.Activate();
      QCOMPARE(e.ACG_IODD->Cells(ccVendor, row), std::string("IO-Link Community"));
    }
    QCOMPARE(rec.count(), size_t(1));
    const plat::Message m = rec.messages[0];
    QCOMPARE(m.kind, plat::Msg_Kind::Warning);
    QCOMPARE(m.caption, std::string("Warning"));
    QVERIFY2(m.text.find("IODD-StandardDefinitions1.1.xml is missing from the folder " + stadef.path() + " ") !=
                 std::string::npos,
             m.text.c_str());
    // Saved and shown again, both channels are decoded again: no new warning.
    e.Btn_OK->click();
    QVERIFY(e.isHidden());
    s.Show();
    QCOMPARE(e.ACG_IODD->Cells(ccFileName, 4), std::string(kSimple));
    QCOMPARE(rec.count(), size_t(1));
    e.reject();
    Reset_StandardDef_Warnings();
  }

  void damaged_channel_file_opens_the_window_with_one_message() {
    ARBOLYN_QNEED_SHARED_FIXTURES();
    Editor_Setup s(dmJ1939);
    s.project.Write_ParGen({{"IOLink_SelectDevice", "GW52422-A1-2A-2B"}});
    s.project.Write_Channel_File("<IOLink_SetAccess><Channel");
    plat::Message_Recorder rec;
    s.Show();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(s.editor->ACG_IODD->RowCount(), 5);
    s.editor->reject();
  }
};

ARBOLYN_QTEST_MAIN(Tst_Channel_Editor)
#include "tst_channel_editor.moc"
