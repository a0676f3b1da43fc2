// The IODD catalog window, offscreen: listing, importing and picking.
#include <QHeaderView>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "support/Qt_Test_Main.h"
#include "iolink/TFIOLink_IODD_Catalog.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "platform/Modal_Window.h"
#include "rules/support/Grid_Typing.h"
#include "common/UComon.h"
#include "common/ULanguage.h"
#include "support/Test_Support.h"

using testsupport::Fixture;
using testsupport::Read_Text;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

// Each test gets fresh catalog and source folders and a new window from init, and cleanup destroys
// the window and clears the open-dialog hook, so no test sees another's files or hook.
class Tst_IODD_Catalog : public QObject {
  Q_OBJECT

 private:
  // The catalog folder the window lists and imports into; its path is put into IODD_Catalog_Folder
  // in init.
  std::unique_ptr<Temp_Dir> cat_;
  // A folder outside the catalog, standing for the place the user imports from.
  std::unique_ptr<Temp_Dir> src_;
  std::unique_ptr<TFIOLink_IODD_Catalog> w_;

  // Copies a fixture into the catalog under a chosen name, so one fixture can appear under several
  // names and sort positions.
  void Put(const std::string& fixture, const std::string& name) {
    Write_Text(cat_->file(name), Read_Text(Fixture("iodd/" + fixture)));
  }

 private slots:
  // Runs once before the first init, so its texts are in place before any window is built.
  void initTestCase() { Fill_Texts_Part1(); }

  void init() {
    cat_ = std::make_unique<Temp_Dir>();
    src_ = std::make_unique<Temp_Dir>();
    // The folder globals are set before the window is made, so the window works on this test's
    // folder.
    IODD_Catalog_Folder = cat_->path();
    IOLink_StaDef_Folder = Fixture("iodd/stadef") + "/";
    w_ = std::make_unique<TFIOLink_IODD_Catalog>();
    // Cleared so a hook left by an earlier test cannot stay in effect.
    TFIOLink_IODD_Catalog::Open_Dialog_Hook = nullptr;
  }

  void cleanup() {
    // The window goes first; the temporary folders live on until the next init replaces them.
    w_.reset();
    TFIOLink_IODD_Catalog::Open_Dialog_Hook = nullptr;
  }

  void texts() {
    QCOMPARE(w_->windowTitle(), QStringLiteral("IO-Link IODD Catalog"));
    QCOMPARE(w_->Btn_Add_IODD->text(), QStringLiteral("Add IODD"));
    QCOMPARE(w_->Btn_OK->toolTip(), QStringLiteral("Confirm the IO-Link Device to use"));
    w_->Form_Show();
    // Cells takes column then row; row 0 is the caption row.
    QCOMPARE(w_->Cells(0, 0), std::string("Vendor"));
    QCOMPARE(w_->Cells(1, 0), std::string("Device Name"));
    QCOMPARE(w_->Cells(2, 0), std::string("FileName"));
    // Three columns without row numbers, the last one filling the window.
    plat::TGrid* g = w_->ASG_IODD_Cat;
    QCOMPARE(g->ColCount(), 3);
    QVERIFY(!g->Has_Fixed_Column());
    QVERIFY(g->verticalHeader()->isHidden());
    QCOMPARE(g->Column_Width(0), 200);
    QCOMPARE(g->Column_Width(1), 260);
    QVERIFY(g->horizontalHeader()->stretchLastSection());
    for (int c = 0; c < 3; ++c) QVERIFY(g->Read_Only(c, 1));
  }

  // Of four files only the two readable device descriptions are listed: the malformed file and the
  // external-texts file are dropped, giving the caption row plus two, with A_UPPER.XML first.
  void listsValidFilesOnly() {
    Put("edge_device.xml", "b_valid.xml");
    Put("menus_device.xml", "A_UPPER.XML");
    Put("not_well_formed.xml", "broken.xml");
    Put("external_texts.xml", "texts-DE.xml");
    w_->show();  // showing reads the folder
    QCOMPARE(w_->Row_Count(), 3);
    QCOMPARE(w_->Cells(0, 1), std::string("Menu Vendor"));
    QCOMPARE(w_->Cells(1, 1), std::string("Menu Device"));
    QCOMPARE(w_->Cells(2, 1), std::string("A_UPPER.XML"));
    QCOMPARE(w_->Cells(0, 2), std::string("Test Vendor"));
    QCOMPARE(w_->Cells(1, 2), std::string("Edge Device"));
    QCOMPARE(w_->Cells(2, 2), std::string("b_valid.xml"));
    w_->hide();
  }

  // An empty folder still leaves the caption row and one blank row, so Row_Count is 2, and OK on
  // it accepts with no file.
  void emptyFolderGivesOneEmptyRowAndOk() {
    w_->Form_Show();
    QCOMPARE(w_->Row_Count(), 2);
    QCOMPARE(w_->Cells(2, 1), std::string());
    w_->Btn_OKClick();
    QCOMPARE(w_->result(), int(QDialog::Accepted));
    QCOMPARE(w_->Selected_File(), std::string());
  }

  // After dev.xml is deleted, Read_Catalog must blank the old row instead of keeping it, and the
  // selection then yields no file.
  void rereadClearsStaleRow() {
    Put("edge_device.xml", "dev.xml");
    w_->Form_Show();
    QCOMPARE(w_->Cells(2, 1), std::string("dev.xml"));
    std::filesystem::remove(cat_->file("dev.xml"));
    w_->Read_Catalog();
    QCOMPARE(w_->Row_Count(), 2);
    QCOMPARE(w_->Cells(2, 1), std::string());
    QCOMPARE(w_->Selected_File(), std::string());
  }

  // Grid row 2 holds b.xml, the second file in sort order.
  void picksTheSelectedRow() {
    Put("edge_device.xml", "a.xml");
    Put("menus_device.xml", "b.xml");
    w_->Form_Show();
    w_->Select_Row(2);
    w_->Btn_OKClick();
    QCOMPARE(w_->result(), int(QDialog::Accepted));
    QCOMPARE(w_->Selected_File(), std::string("b.xml"));
  }

  void doubleClickOnHeaderTakesSelectedRow() {
    Put("edge_device.xml", "a.xml");
    Put("menus_device.xml", "b.xml");
    w_->show();
    w_->Select_Row(1);
    // Set to Rejected first, so Accepted afterwards can only come from the double click.
    w_->setResult(QDialog::Rejected);
    // A double click on the caption of column 2 takes the row already selected (row 1, a.xml), not
    // a row under the mouse.
    ruletest::Double_Click_Caption(w_->ASG_IODD_Cat, 2);
    QCOMPARE(w_->result(), int(QDialog::Accepted));
    QCOMPARE(w_->Selected_File(), std::string("a.xml"));
  }

  // With the mouse: a click selects the whole row, a double click on a
  // cell takes its row, as OK does.
  void mousePicksARow() {
    Put("edge_device.xml", "a.xml");
    Put("menus_device.xml", "b.xml");
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    plat::TGrid* g = w_->ASG_IODD_Cat;
    ruletest::Click_Cell(g, 1, 2);
    // Grid row 2 is model row 1 in the selection model, because the caption row is not a model
    // row.
    QCOMPARE(g->Row(), 2);
    QVERIFY(g->selectionModel()->isRowSelected(1));
    QCOMPARE(w_->Selected_File(), std::string("b.xml"));
    QTest::mouseClick(w_->Btn_OK, Qt::LeftButton);
    QCOMPARE(w_->result(), int(QDialog::Accepted));
    QCOMPARE(w_->Selected_File(), std::string("b.xml"));

    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    // Row 2 is selected before the double click on row 1, to show the double click takes its own
    // row, a.xml, and closes the window.
    ruletest::Click_Cell(g, 0, 2);
    w_->setResult(QDialog::Rejected);
    ruletest::Double_Click_Cell(g, 0, 1);
    QCOMPARE(w_->result(), int(QDialog::Accepted));
    QCOMPARE(w_->Selected_File(), std::string("a.xml"));
    QVERIFY(w_->isHidden());
  }

  // Enter on the list takes the selected row, whatever the table option says.
  void enterTakesTheSelectedRow() {
    Put("edge_device.xml", "a.xml");
    Put("menus_device.xml", "b.xml");
    // Held for the whole test, so the Return below is sent while this table option is on.
    const ruletest::Enter_Jump_On option;
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    w_->Select_Row(2);
    w_->ASG_IODD_Cat->setFocus();
    w_->setResult(QDialog::Rejected);
    QTest::keyClick(w_->ASG_IODD_Cat, Qt::Key_Return);
    QCOMPARE(w_->result(), int(QDialog::Accepted));
    QCOMPARE(w_->Selected_File(), std::string("b.xml"));
  }

  // What the channel editor and the live data view get: the file of the
  // row picked, nothing when the user cancels.
  void chooseFileGivesThePickedFile() {
    Put("edge_device.xml", "a.xml");
    Put("menus_device.xml", "b.xml");
    // Stands in for the modal loop: it rejects any dialog but this window, otherwise clicks column
    // 2 of row 2 and presses OK.
    const plat::Modal_Runner pick_second = [this](QDialog* d) {
      if (d != w_.get()) return int(QDialog::Rejected);
      w_->show();
      ruletest::Click_Cell(w_->ASG_IODD_Cat, 2, 2);
      QTest::mouseClick(w_->Btn_OK, Qt::LeftButton);
      return w_->result();
    };
    const plat::Modal_Runner cancel = [this](QDialog*) {
      w_->show();
      QTest::mouseClick(w_->Btn_Cancel, Qt::LeftButton);
      return w_->result();
    };
    QCOMPARE(w_->Choose_File(pick_second), std::string("b.xml"));
    QCOMPARE(w_->Choose_File(cancel), std::string());
    // Without a runner of its own, as every window is shown.
    const plat::Modal_Runner before = plat::Set_Modal_Runner(pick_second);
    const std::string chosen = w_->Choose_File();
    plat::Set_Modal_Runner(before);
    QCOMPARE(chosen, std::string("b.xml"));
  }

  void cancelRejects() {
    w_->Form_Show();
    QTest::mouseClick(w_->Btn_Cancel, Qt::LeftButton);
    QCOMPARE(w_->result(), int(QDialog::Rejected));
  }

  // The chosen file lies outside the catalog, so it is copied in without a question, and the list
  // then shows it as its only row.
  void importNewFile() {
    Write_Text(src_->file("new.xml"), Read_Text(Fixture("iodd/edge_device.xml")));
    w_->Form_Show();
    plat::Message_Recorder rec;
    TFIOLink_IODD_Catalog::Open_Dialog_Hook = [&](QWidget*) { return src_->file("new.xml"); };
    QTest::mouseClick(w_->Btn_Add_IODD, Qt::LeftButton);
    QCOMPARE(rec.count(), size_t(0));
    QVERIFY(std::filesystem::exists(cat_->file("new.xml")));
    QCOMPARE(w_->Row_Count(), 2);
    QCOMPARE(w_->Cells(2, 1), std::string("new.xml"));
  }

  void importAsksBeforeReplacing_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    // Only Yes replaces; No and Cancel both keep the file already in the catalog.
    QTest::newRow("yes") << int(plat::Msg_Answer::Yes) << true;
    QTest::newRow("no") << int(plat::Msg_Answer::No) << false;
    QTest::newRow("cancel") << int(plat::Msg_Answer::Cancel) << false;
  }

  void importAsksBeforeReplacing() {
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    Put("edge_device.xml", "dev.xml");
    // Same name, other content: the catalog's dev.xml reads Test Vendor, the source's reads Menu
    // Vendor, so column 0 of row 1 shows which one was kept.
    Write_Text(src_->file("dev.xml"), Read_Text(Fixture("iodd/menus_device.xml")));
    w_->Form_Show();
    plat::Message_Recorder rec;
    rec.answers.push_back(static_cast<plat::Msg_Answer>(answer));
    TFIOLink_IODD_Catalog::Open_Dialog_Hook = [&](QWidget*) { return src_->file("dev.xml"); };
    w_->Btn_Add_IODDClick();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Question);
    QCOMPARE(rec.messages[0].text, std::string("IODD File already exists in Catalog, Do you want to overwrite file?"));
    QCOMPARE(w_->Cells(0, 1), std::string(replaced ? "Menu Vendor" : "Test Vendor"));
  }

  // The file appears only after the list was read; a hook returning an empty path stands for a
  // cancelled dialog, and the list must still be read again to show later.xml.
  void cancelledDialogRereadsTheList() {
    w_->Form_Show();
    QCOMPARE(w_->Cells(2, 1), std::string());
    Put("edge_device.xml", "later.xml");
    plat::Message_Recorder rec;
    TFIOLink_IODD_Catalog::Open_Dialog_Hook = [](QWidget*) { return std::string(); };
    w_->Btn_Add_IODDClick();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(w_->Cells(2, 1), std::string("later.xml"));
  }

  void failedCopyIsReported() {
    w_->Form_Show();
    plat::Message_Recorder rec;
    // The file is never written, so the copy fails; one error starting with "Error! " must be
    // shown and nothing appear in the catalog.
    TFIOLink_IODD_Catalog::Open_Dialog_Hook = [&](QWidget*) { return src_->file("vanished.xml"); };
    w_->Btn_Add_IODDClick();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Error);
    QVERIFY(rec.last().rfind("Error! ", 0) == 0);
    QVERIFY(!std::filesystem::exists(cat_->file("vanished.xml")));
  }
};

// Runs the test object under the shared Qt test main.
ARBOLYN_QTEST_MAIN(Tst_IODD_Catalog)
#include "tst_iodd_catalog.moc"
