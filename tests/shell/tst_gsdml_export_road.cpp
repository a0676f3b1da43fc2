// From a new project to the PROFINET GSDML file, offscreen, for the PROFINET
// converter: New project, Set Communication, one IO-Link channel bound to a
// real device, Update Device, then "PROFINET XML" twice.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <pugixml.hpp>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFBoot.h"
#include "fieldbus/TFProfinetFileName.h"
#include "iolink/TFIOLink_IODD_Catalog.h"
#include "iolink/TFIO_Link_Set_Access.h"
#include "iolink/UIO_Link_View.h"
#include "parameters/TFParGen.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFNew_Project.h"
#include "common/UComon.h"
#include "common/ULocal_Time.h"
#include "shell/ui/Window_Registry.h"
#include "../fieldbus/support/Gsdml_Check.h"
#include "support/Main_Window_Start.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// The device description copied into the catalog folder; the catalog hook looks for it in column
// 2, and the project's IODD folder must hold a copy after the insert.
const char* kSimple = "IO-Link-16-SimpleProcessDataDevice-20240824-IODD1.1.xml";

// The user picks `text` in the drop-down cell (col, row).
bool Pick(plat::TGrid* g, int col, int row, const QString& text) {
  g->Set_Current(col, row);
  // The view's model rows sit one below the grid's rows, so grid row 1 is model row 0.
  g->edit(g->model()->index(row - 1, col));
  // The drop-down exists only while the cell is being edited; with no editor open the pick fails.
  auto* cb = g->findChild<QComboBox*>();
  if (!cb) return false;
  // If `text` is not in the list, findText gives -1 and the box ends with nothing chosen.
  cb->setCurrentIndex(cb->findText(text));
  QTest::keyClick(cb, Qt::Key_Return);
  // Return commits the pick and closes the editor; the wait is bounded by Hang_Guard_Ms and
  // returns false if the editor stays open.
  return QTest::qWaitFor([g] { return g->findChild<QComboBox*>() == nullptr; }, testsupport::Hang_Guard_Ms);
}

}  // namespace

class Tst_Gsdml_Export_Road : public QObject {
  Q_OBJECT
 private slots:
  void model_16_project_to_gsdml() {
    ARBOLYN_QNEED_SHARED_FIXTURES();
    Temp_Dir dir, out_dir, catalog;
    Device_Model = 16;
    Local_Time created;
    created.year = 2026;
    created.month = 1;
    created.day = 9;
    // The clock hands back `created` by reference, so the later change to its day shows at the
    // next read.
    Set_Local_Clock([&] { return created; });
    Set_Program_Folder_For_Run(dir.path());
    auto w = std::make_unique<TFArbolyneFirmWare>();
    w->show();
    IODD_Catalog_Folder = catalog.path();
    fs::copy_file(Shared_Fixture("iodd/devices/") + kSimple, catalog.file(kSimple));
    IOLink_StaDef_Folder = Shared_Fixture("iodd/stadef") + "/";
    // The windows are built after the clock is set, so the file-name dialog takes its day from
    // `created` as set above; the suffix checked below depends on this order.
    Create_Other_Windows();
    // A later day: the name keeps the day the dialog was created.
    created.day = 20;
    QVERIFY(FProfinetFileName && FParGen && FIO_Link_Set_Access);
    QCOMPARE(FProfinetFileName->width(), 540);
    QCOMPARE(FProfinetFileName->height(), 205);
    QCOMPARE(FProfinetFileName->L_XML_Fix1->text(), QString("GSDML-V2.31-Qalvex-GW52426"));
    QCOMPARE(FProfinetFileName->L_XML_Fix2->text(), QString("-20260109.xml"));

    // Scans the catalog from row 1; the last row naming kSimple is chosen, and with no match the
    // insert is refused.
    FIO_Link_Set_Access->Run_Catalog_Modal = [](QDialog* d) {
      auto* c = static_cast<TFIOLink_IODD_Catalog*>(d);
      c->show();
      int r = -1;
      for (int k = 1; k < c->Row_Count(); ++k)
        if (c->Cells(2, k) == kSimple) r = k;
      c->hide();
      if (r < 0) return int(QDialog::Rejected);
      c->Select_Row(r);
      return int(QDialog::Accepted);
    };
    QString user_seen;
    std::string user_typed = "plant3";
    // Each branch shows its dialog, acts as the user, then rejects it if it is still open; with
    // the result preset to Rejected, only a dialog that accepted itself reports Accepted.
    Modal_Runner prev = Set_Modal_Runner([&](QDialog* d) -> int {
      d->setResult(QDialog::Rejected);
      if (auto* n = qobject_cast<TFNew_Project*>(d)) {
        n->show();
        n->E_New_Proj->setText("Line1");
        QTest::keyClick(n->E_New_Proj, Qt::Key_Return);
        if (!n->isHidden()) n->reject();
        return n->result();
      }
      if (auto* p = qobject_cast<TFParGen*>(d)) {
        p->show();
        auto* station = p->findChild<QLineEdit*>("E_PROFINET_NameStation");
        auto* diag = p->findChild<QCheckBox*>("CB_PROFINET_Diagnostic");
        auto* type = p->findChild<QComboBox*>("CB_PROFINET_Diagnostic_Type");
        // If a control is missing, only OK is clicked, and the station-name check on the exported
        // file then fails.
        if (station && diag && type) {
          station->setText("plc-io");
          diag->setChecked(true);
          type->setCurrentIndex(type->findText("Extended"));
        }
        p->Btn_OK->click();
        if (!p->isHidden()) p->reject();
        return p->result();
      }
      if (auto* e = qobject_cast<TFIO_Link_Set_Access*>(d)) {
        e->show();
        if (!QTest::qWaitForWindowExposed(e)) return int(QDialog::Rejected);
        // Port 1 must be in IO-Link mode before the insert button runs the catalog hook.
        Pick(e->ACG_IODD, ccPin4Mode, 1, "IO-Link");
        e->Btn_InsIODD->click();
        e->Btn_OK->click();
        if (!e->isHidden()) e->reject();
        return e->result();
      }
      if (auto* f = qobject_cast<TFProfinetFileName*>(d)) {
        f->show();
        // Records what the dialog shows on opening, before the test types its part.
        user_seen = f->E_XML_User->text();
        f->E_XML_User->setText(QString::fromStdString(user_typed));
        f->Btn_OK->click();
        if (!f->isHidden()) f->reject();
        return f->result();
      }
      return int(QDialog::Rejected);
    });
    std::vector<Save_Dialog_Spec> asked;
    // Every save request is recorded; the returned other.xml only sets the folder, since the
    // export is checked to write its composed name there instead.
    Save_File_Chooser prev_chooser = Set_Save_File_Chooser([&](const Save_Dialog_Spec& s) {
      asked.push_back(s);
      return out_dir.file("other.xml");
    });

    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    QCOMPARE(Project_Name, std::string("Line1"));
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    w->Button(Step_Ctl::Btn_IOLink_Set_Access)->click();
    // Any recorded message becomes the failure text.
    QVERIFY2(fs::exists(IOLink_SetAccess_File), rec.count() ? rec.last().c_str() : "");
    QVERIFY(fs::exists(Project_Path + "/IODD/" + kSimple));
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    QCOMPARE(rec.count(), size_t(0));

    // The saved positions of port 1 and the cyclic sizes of the image.
    pugi::xml_document ch;
    QVERIFY(ch.load_file(IOLink_SetAccess_File.c_str()));
    const pugi::xml_node port1 = ch.document_element().child("IO-Link_Channels").first_child();
    // as_int(-9) stands in for a missing attribute, which then cannot match the image.
    const int in_pos = port1.child("ProcessData").child("ProcessDataIn").first_child().attribute("Position").as_int(-9);
    const int out_pos = port1.child("ProcessData").child("ProcessDataOut").first_child().attribute("Position").as_int(-9);
    const std::string bank1 = Read_Text(Project_Path + "/bin/bank1.bin");
    // Both 4-byte reads must fit: 0x078 + 4 = 0x7C.
    QVERIFY(bank1.size() > 0x7C);
    // The image holds each saved position plus one, e.g. position 2 is stored as 3.
    QCOMPARE(U32_At(bank1, 0x074), uint32_t(in_pos + 1));
    QCOMPARE(U32_At(bank1, 0x078), uint32_t(out_pos + 1));

    // PROFINET XML: the composed name in the chosen folder; the typed name is ignored.
    w->Button(Step_Ctl::Btn_PROFINET_XML)->click();
    QCOMPARE(rec.count(), size_t(0));
    // No user part is shown on the first export.
    QCOMPARE(user_seen, QString());
    QCOMPARE(asked.size(), size_t(1));
    const std::string name = "GSDML-V2.31-Qalvex-GW52426_plant3-20260109.xml";
    QCOMPARE(asked[0].name, std::string("SaveGSDML"));
    // The filter offers only the composed name.
    QCOMPARE(asked[0].filter, "PROFINET XML (" + name + ")");
    QCOMPARE(asked[0].file_name, name);
    QCOMPARE(asked[0].start_folder, Project_Path);
    QVERIFY(!fs::exists(out_dir.file("other.xml")));
    const std::string file = out_dir.file(name);
    QVERIFY(fs::exists(file));
    pugi::xml_document doc;
    // An empty string means the file passed every check.
    QCOMPARE(gsdmltest::Gsdml_Problems(file, "road_16", doc), std::string());
    // A path that matches nothing yields an empty string.
    auto attr = [&](const char* xpath, const char* a) {
      return std::string(doc.select_node(xpath).node().attribute(a).value());
    };
    QCOMPARE(attr("//DeviceIdentity", "DeviceID"), std::string("0x01F8"));
    QCOMPARE(attr("//Family", "ProductFamily"), std::string("GW52426"));
    QCOMPARE(attr("//DeviceAccessPointItem", "DNS_CompatibleName"), std::string("plc-io"));
    QCOMPARE(attr("//DeviceAccessPointItem", "PhysicalSlots"), std::string("0..9"));
    QCOMPARE(attr("//ModuleItemRef[@ModuleItemTarget='IDM_1']", "FixedInSlots"), std::string("1"));
    QCOMPARE(attr("//ModuleItem[@ID='IDM_1']//Input/DataItem", "Length"), std::string("1"));
    QCOMPARE(attr("//ModuleItem[@ID='IDM_1']//Output/DataItem", "Length"), std::string("1"));
    QCOMPARE(attr("//ModuleItemRef[@ModuleItemTarget='IDM_D']", "FixedInSlots"), std::string("9"));
    QCOMPARE(attr("//ModuleItem[@ID='IDM_D']//Input/DataItem", "Length"), std::string("8"));
    // Only the port-1 module and the slot-9 module are referenced.
    QCOMPARE(doc.select_nodes("//ModuleItemRef").size(), size_t(2));

    // Again: the user part is kept; "No" leaves the file, "Yes" replaces it.
    Write_Text(file, "kept");
    // The queued answer goes to the question about the existing file.
    rec.answers = {plat::Msg_Answer::No};
    w->Button(Step_Ctl::Btn_PROFINET_XML)->click();
    // The second export shows the user part typed the first time.
    QCOMPARE(user_seen, QString("plant3"));
    QCOMPARE(Read_Text(file), std::string("kept"));
    QCOMPARE(rec.count(), size_t(1));
    rec.answers = {plat::Msg_Answer::Yes};
    w->Button(Step_Ctl::Btn_PROFINET_XML)->click();
    QCOMPARE(rec.count(), size_t(2));
    // Starts-with test: the replaced file begins with the UTF-8 byte-order mark and the XML
    // declaration.
    QVERIFY(Read_Text(file).rfind("\xEF\xBB\xBF<?xml", 0) == 0);

    // Puts back the hooks set above so later tests get the previous chooser, runner and clock.
    Set_Save_File_Chooser(prev_chooser);
    Set_Modal_Runner(prev);
    Set_Local_Clock(nullptr);
  }
};

ARBOLYN_QTEST_MAIN(Tst_Gsdml_Export_Road)
#include "tst_gsdml_export_road.moc"
