// The BACnet object and broadcast editor windows offscreen: sizes, tabs and
// texts, rows per grid from ParGen.xml at each showing, and objects typed
// through the cell editors, saved by OK and shown again. With
// ARBOLYN_SHOT_DIR set, both windows are saved as pictures there.

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "support/Qt_Test_Main.h"
#include "fieldbus/TFBACnetSlaveSetAccess.h"
#include "fieldbus/TFBACnet_BDT.h"
#include "fieldbus/TFBACnet_Eng_Unit.h"
#include "fieldbus/BACnet_Units.h"
#include "platform/Modal_Window.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

using namespace testsupport;
using namespace ruletest;

namespace {
// Saves a grab of `w` as `name`.png only when ARBOLYN_SHOT_DIR is set and not empty; otherwise the
// call does nothing.
void Shot(QWidget& w, const char* name) {
  const QByteArray dir = qgetenv("ARBOLYN_SHOT_DIR");
  if (!dir.isEmpty()) w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}
// Picks category `category`, unit `unit` (from 0) and presses "Select Engineering Unit".
void Select_Unit(TFBACnet_Eng_Unit& d, const QString& category, int unit) {
  // setCurrentIndex alone does not emit QComboBox::activated, which Qt sends only for user
  // choices, so the next line emits it by hand to make the unit list follow the category.
  d.CB_Select_Type->setCurrentIndex(d.CB_Select_Type->findText(category));
  d.CB_Select_Type->activated(d.CB_Select_Type->currentIndex());
  // `unit` counts from 0 within the list the category just filled.
  d.CB_Select_Unit->setCurrentIndex(unit);
  d.Btn_Select_Eng_Unit->click();
}
}  // namespace

// Every slot shares the file globals pointed into the temporary folder by initTestCase, so files
// saved by one slot can still be present for the next.
class Tst_BACnet_Editor_Windows : public QObject {
  Q_OBJECT
  std::unique_ptr<Temp_Dir> dir_;

 private slots:
  // Runs once before the slots; the file globals point into `dir_`, which lives until the object
  // dies, so no window writes outside the temporary folder.
  void initTestCase() {
    Builtin_Texts();
    SW_Code = "CF52415";
    dir_ = std::make_unique<Temp_Dir>();
    ParGen_File = dir_->file("ParGen.xml");
    BACnet_Slave_SetAccess_File = dir_->file("BACnet_Slave_SetAccess.xml");
    BACnet_BDT_File = dir_->file("BACnet_BDT.xml");
  }

  void sizes_tabs_and_texts() {
    TFBACnetSlaveSetAccess w;
    QCOMPARE(w.width(), 920);
    QCOMPARE(w.height(), 337);
    QCOMPARE(w.windowTitle(), QString("BACnet Set Access"));
    QCOMPARE(w.PageControl1->tabText(0), QString("BACnet in Read"));
    QCOMPARE(w.PageControl1->tabText(1), QString("BACnet in Write"));
    // Cells takes column first, then row; row 0 holds the headers.
    QCOMPARE(w.Grid(0)->ColCount(), 9);
    QCOMPARE(w.Grid(0)->Cells(7, 0), std::string("Swap Word"));
    // The Data Type column offers 13 choices in the read grid but only 10 in the write grid.
    QCOMPARE(static_cast<int>(w.Grid(0)->Combo_Items(1).size()), 13);
    QCOMPARE(static_cast<int>(w.Grid(1)->Combo_Items(1).size()), 10);
    TFBACnet_BDT b;
    QCOMPARE(b.width(), 824);
    QCOMPARE(b.height(), 337);
    QCOMPARE(b.windowTitle(), QString("Broadcast Distribution Table Access"));
    // 11 rows: the header row plus 10 entries.
    QCOMPARE(b.Grid(0)->RowCount(), 11);
    QCOMPARE(b.Grid(0)->Cells(2, 0), std::string("IP Address"));
  }

  void rows_follow_the_name_length_at_each_showing() {
    // The name length is a key of the BACnet slave's Set Communication.
    const int saved_model = Device_Model;
    // Device_Model is a global, so it is saved first and put back at the end of the slot.
    Device_Model = 5;
    TFBACnetSlaveSetAccess w;
    Write_Text(ParGen_File, "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>");
    w.show();
    // With a name length of 1 each grid gets 1001 rows: the header plus 1000.
    QCOMPARE(w.Grid(0)->RowCount(), 1001);
    QCOMPARE(w.Grid(1)->RowCount(), 1001);
    w.hide();
    // Malformed XML counts as no ParGen.xml, which gives 2001 rows; the count is worked out again
    // at every show.
    Write_Text(ParGen_File, "<ParGen>");  // unreadable: as missing
    w.show();
    QCOMPARE(w.Grid(0)->RowCount(), 2001);
    w.hide();
    Device_Model = saved_model;
  }

  void typed_objects_are_saved_and_shown_again() {
    // Without ParGen.xml the grid has the 2001 rows of the missing-file case.
    std::filesystem::remove(ParGen_File);
    TFBACnetSlaveSetAccess w;
    w.show();
    plat::TGrid* r = w.Grid(0);
    QCOMPARE(static_cast<int>(r->Combo_Items(3).size()), 1440);
    QVERIFY(Pick_Cell(r, 1, 1, "Analog Input"));
    // Picking a type in the read grid leaves Length blank; the write grid fills it instead (see
    // below).
    QCOMPARE(r->Cells(5, 1), std::string(""));  // the read grid enters no length
    // Eng. Unit through the picker: "Temperature", first unit, Select, OK.
    TFBACnet_Eng_Unit picker;
    // Routes the grid's Eng. Unit double-click to Ask_BACnet_Eng_Unit on the local picker, so the
    // runner below can drive that picker.
    fieldbus::Set_Eng_Unit_Picker([&](const std::string& c) { return Ask_BACnet_Eng_Unit(picker, c); });
    QString label_shown;
    // The runner stands in for the dialog's modal loop: it records the label, picks the first
    // Temperature unit and accepts; the runner it replaces is kept so it can be put back.
    const plat::Modal_Runner old_runner = plat::Set_Modal_Runner([&](QDialog*) {
      label_shown = picker.Label5->text();
      Select_Unit(picker, "Temperature", 0);
      return int(QDialog::Accepted);
    });
    Double_Click_Cell(r, 2, 1);
    // Both hooks are put back before the checks, so a failing check cannot leave them pointing at
    // the local picker.
    plat::Set_Modal_Runner(old_runner);
    fieldbus::Set_Eng_Unit_Picker(nullptr);
    // The cell was empty when the picker opened, so the picker showed no unit name.
    QCOMPARE(label_shown, QString("-> unknown"));
    // 62 is the code of the first Temperature unit (degrees-Celsius in unit_picker); QTRY_COMPARE
    // keeps polling until the cell is updated.
    QTRY_COMPARE(r->Cells(2, 1), std::string("62"));
    QVERIFY(Pick_Cell(r, 3, 1, "0"));
    QVERIFY(Type_Cell(r, 5, 1, "4"));
    QVERIFY(Type_Cell(r, 8, 1, "Temp_Room"));
    // Row 2 is left without a Bit in column 4, so the first OK must refuse it.
    QVERIFY(Pick_Cell(r, 1, 2, "Binary Input"));
    QVERIFY(Type_Cell(r, 2, 2, "95"));
    QVERIFY(Pick_Cell(r, 3, 2, "10"));
    QVERIFY(Type_Cell(r, 8, 2, "Door"));
    w.PageControl1->setCurrentIndex(1);
    plat::TGrid* wr = w.Grid(1);
    // The Length typed here is replaced when a type is picked: 8 for Large Analog Value, then 4
    // for Analog Value.
    QVERIFY(Type_Cell(wr, 5, 1, "2"));
    QVERIFY(Pick_Cell(wr, 1, 1, "Large Analog Value"));
    QCOMPARE(wr->Cells(5, 1), std::string("8"));  // the length on selection, over the typed one
    QVERIFY(Pick_Cell(wr, 1, 1, "Analog Value"));
    QCOMPARE(wr->Cells(5, 1), std::string("4"));
    QVERIFY(Type_Cell(wr, 2, 1, "98"));
    QVERIFY(Pick_Cell(wr, 3, 1, "0"));
    QVERIFY(Tick_Cell(wr, 6, 1));
    QVERIFY(Type_Cell(wr, 8, 1, "SetP"));
    Shot(w, "bacnet_objects");
    // The recorder keeps the messages instead of showing boxes, and it counts every message sent
    // while it exists.
    plat::Message_Recorder rec;
    w.Btn_OK->click();  // a binary input without Start Bit
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.last(), std::string("Error row 2!! [BACnet in Read] Bit must be between 0 and 7"));
    // A refused OK keeps the window open and saves nothing.
    QVERIFY(w.isVisible());
    QVERIFY(Pick_Cell(r, 4, 2, "3"));
    w.Btn_OK->click();
    QCOMPARE(rec.count(), size_t(1));
    // The recorder still holds one message, so this OK raised none and closed the window.
    QVERIFY(w.isHidden());
    w.show();
    // Showing again reloads from the saved file and opens on the first tab.
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    // Row_Texts gives columns 1 to 8; the Bit of 3 sits in column 4 and Length stays blank for a
    // binary input.
    QCOMPARE(Row_Texts(*w.Grid(0), 2),
             (std::vector<std::string>{"Binary Input", "95", "10", "3", "", "", "", "Door"}));
    QCOMPARE(Row_Texts(*w.Grid(1), 1),
             (std::vector<std::string>{"Analog Value", "98", "0", "", "4", "Y", "", "SetP"}));
    w.hide();

    TFBACnet_BDT b;
    b.show();
    QCOMPARE(b.Grid(0)->Column_Max_Chars(2), 15);
    // The IP column holds at most 15 characters, so Type_Cell reports false and the text is cut to
    // its first 15 characters.
    QVERIFY(!Type_Cell(b.Grid(0), 2, 1, "192.168.200.200.1"));  // the cell takes 15 characters
    QCOMPARE(b.Grid(0)->Cells(2, 1), std::string("192.168.200.200"));
    QVERIFY(Type_Cell(b.Grid(0), 2, 1, "192.168.2.20"));
    QVERIFY(Type_Cell(b.Grid(0), 3, 1, "255.255.255.0"));
    QVERIFY(Type_Cell(b.Grid(0), 4, 1, "47808"));
    Shot(b, "bacnet_bdt");
    b.Btn_OK->click();
    QVERIFY(b.isHidden());
    b.show();
    // The saved row reads back with "Y" in its first column, a column the test never typed into.
    QCOMPARE(Row_Texts(*b.Grid(0), 1), (std::vector<std::string>{"Y", "192.168.2.20", "255.255.255.0", "47808", ""}));
    b.hide();
  }

  // Values a hand-edited file holds that the image refuses are refused at
  // OK too, with the row and the column; nothing is saved until they are mended.
  void values_the_image_refuses_are_refused_at_ok() {
    std::filesystem::remove(ParGen_File);
    // The file is written by hand: row 1 has Bit "abc" and row 2 has Data Type "Foo", values the
    // grid editors would not produce.
    const std::string objects =
        "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"10\" "
        "Bit=\"abc\" Length=\"\" Mnemonic=\"Door\"/><row Data_Type=\"Foo\" Eng_Unit=\"1\" Position=\"0\" "
        "Bit=\"\" Length=\"1\" Mnemonic=\"\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>";
    Write_Text(BACnet_Slave_SetAccess_File, objects);
    TFBACnetSlaveSetAccess w;
    w.show();
    plat::Message_Recorder rec;
    w.Btn_OK->click();
    // Each OK reports only the first refused value, in row order; row 2 is reported only after row
    // 1 is mended.
    QCOMPARE(rec.last(), std::string("Error row 1!! [BACnet in Read] Bit must be between 0 and 7"));
    QVERIFY(w.isVisible());
    QVERIFY(Pick_Cell(w.Grid(0), 4, 1, "3"));
    w.Btn_OK->click();
    // rfind at position 0 is a prefix test, because the message goes on to list every allowed
    // type.
    QVERIFY(rec.last().rfind("Error row 2!! [BACnet in Read] Data Type must be one of Analog Input, Analog Out, ", 0) == 0);
    QVERIFY(w.isVisible());
    // While any value is refused the file on disk stays byte for byte as written.
    QCOMPARE(Read_Text(BACnet_Slave_SetAccess_File), objects);
    QVERIFY(Pick_Cell(w.Grid(0), 1, 2, "Analog Value"));
    w.Btn_OK->click();
    // Two messages in all: the two refusals; the third OK was accepted in silence.
    QCOMPARE(rec.count(), size_t(2));
    QVERIFY(w.isHidden());

    TFBACnet_BDT b;
    b.show();
    plat::TGrid* g = b.Grid(0);
    // 300 is not a valid octet, so the IP address is refused first, before the bad port.
    QVERIFY(Type_Cell(g, 2, 1, "10.0.0.300"));
    QVERIFY(Type_Cell(g, 3, 1, "255.255.255.0"));
    QVERIFY(Type_Cell(g, 4, 1, "abc"));
    b.Btn_OK->click();
    QCOMPARE(rec.last(), std::string("Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"));
    QVERIFY(Type_Cell(g, 2, 1, "10.0.0.30"));
    b.Btn_OK->click();
    // "abc" is refused as a port, and 70000 is past 65535, so both get the same message.
    QCOMPARE(rec.last(), std::string("Error row 1!! Port must be between 0 and 65535"));
    QVERIFY(Type_Cell(g, 4, 1, "70000"));
    b.Btn_OK->click();
    QCOMPARE(rec.last(), std::string("Error row 1!! Port must be between 0 and 65535"));
    QVERIFY(b.isVisible());
    QVERIFY(Type_Cell(g, 4, 1, "65535"));
    b.Btn_OK->click();
    // The recorder dates from the slave window: its 2 messages plus 3 here make 5, so the last OK
    // added none.
    QCOMPARE(rec.count(), size_t(5));
    QVERIFY(b.isHidden());
    QVERIFY(Read_Text(BACnet_BDT_File).find("IP_Address=\"10.0.0.30\" SubNet_Mask=\"255.255.255.0\" Port=\"65535\"") !=
            std::string::npos);
  }

  // A fresh picker opens on the first category, Acceleration, which holds a single unit.
  void unit_picker() {
    TFBACnet_Eng_Unit d;
    QCOMPARE(d.width(), 548);
    QCOMPARE(d.height(), 306);
    QCOMPARE(d.windowTitle(), QString("Select the BACnet Engineering Unit"));
    QCOMPARE(d.Label1->text(), QString("Selected BACnet Engineering Unit"));
    QCOMPARE(d.Label2->text(), QString("Select a New BACnet Engineering Unit"));
    QCOMPARE(d.Label3->text(), QString("Select the Type"));
    QCOMPARE(d.Label4->text(), QString("Select Unit"));
    QCOMPARE(d.Btn_Select_Eng_Unit->text(), QString("Select Engineering Unit"));
    QCOMPARE(d.Btn_OK->text(), QString("OK"));
    QCOMPARE(d.Btn_Cancel->text(), QString("Cancel"));
    QCOMPARE(d.CB_Select_Type->count(), 23);
    QCOMPARE(d.CB_Select_Type->currentText(), QString("Acceleration"));
    QCOMPARE(d.CB_Select_Unit->count(), 1);
    QCOMPARE(d.CB_Select_Unit->currentText(), QString("meters-per-second-per-second"));

    Select_Unit(d, "Temperature", 0);
    QCOMPARE(d.E_Selected_EU->text(), QString("62"));
    QCOMPARE(d.Label5->text(), QString("-> degrees-Celsius"));
    // "Other" holds 59 units; index 29 gives code 207.
    Select_Unit(d, "Other", 29);
    QCOMPARE(d.CB_Select_Unit->count(), 59);
    QCOMPARE(d.E_Selected_EU->text(), QString("207"));
    QCOMPARE(d.Label5->text(), QString("-> per-mille"));

    // Opened over "abc": the label says unknown, OK returns the edit unchanged.
    QString label;
    // This runner accepts without choosing anything, so the edit keeps the text it was opened
    // with.
    const plat::Modal_Runner old_runner = plat::Set_Modal_Runner([&](QDialog*) {
      label = d.Label5->text();
      return int(QDialog::Accepted);
    });
    // A code the picker does not know is still returned unchanged on OK.
    QCOMPARE(Ask_BACnet_Eng_Unit(d, "abc"), std::optional<std::string>("abc"));
    QCOMPARE(label, QString("-> unknown"));
    // Select, then Cancel: nothing is returned.
    plat::Set_Modal_Runner([&](QDialog*) {
      Select_Unit(d, "Area", 1);
      return int(QDialog::Rejected);
    });
    // Rejecting returns an empty optional, even after a unit was selected.
    QCOMPARE(Ask_BACnet_Eng_Unit(d, "62"), std::optional<std::string>());
    plat::Set_Modal_Runner(old_runner);

    // The category chosen last is still chosen at the next showing, its first unit selected.
    d.CB_Select_Unit->setCurrentIndex(2);
    d.show();
    QCOMPARE(d.CB_Select_Type->currentText(), QString("Area"));
    QCOMPARE(d.CB_Select_Unit->currentIndex(), 0);
    QCOMPARE(d.CB_Select_Unit->currentText(), QString("square-meters"));
    Shot(d, "bacnet_eng_unit");
    d.hide();
  }
};

ARBOLYN_QTEST_MAIN(Tst_BACnet_Editor_Windows)
#include "tst_bacnet_editor_windows.moc"
