// Step 3 of a model-12 project as a new user takes it: a new project, the
// gateway variant in step 2, then the IO-Link channel editor with a real
// device from the catalog, a parameter set and saved, and the editor opened
// again on the same file.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <pugixml.hpp>

#include "support/Qt_Test_Main.h"
#include "iolink/TFIOLink_IODD_Catalog.h"
#include "iolink/TFIO_Link_Set_Access.h"
#include "iolink/UIO_Link_View.h"
#include "parameters/TFParGen.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "rules/support/Grid_Typing.h"
#include "shell/TFNew_Project.h"
#include "support/Main_Window_Start.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const char* kSimple = "IO-Link-16-SimpleProcessDataDevice-20240824-IODD1.1.xml";

// Runs every modal window of the road: new project, step 2 (through
// `on_settings`, else the variant GW52422-A1-2A-2B and OK), the catalog and
// the channel editor (through `on_editor`).
struct Road {
  std::function<void(TFParGen&)> on_settings;
  std::function<void(TFIO_Link_Set_Access&)> on_editor;
  Road() {
    previous_ = Set_Modal_Runner([this](QDialog* d) -> int {
      d->setResult(QDialog::Rejected);
      if (qobject_cast<TFNew_Project*>(d)) return New_Project_Typing("Line1")(d);
      if (auto* p = qobject_cast<TFParGen*>(d)) {
        p->show();
        if (on_settings) {
          on_settings(*p);
        } else {
          if (auto* cb = qobject_cast<QComboBox*>(p->Control("CB_IOLink_SelectDevice")))
            cb->setCurrentIndex(cb->findText("GW52422-A1-2A-2B"));
          p->Btn_OK->click();
        }
        if (!p->isHidden()) p->reject();
        return p->result();
      }
      if (auto* e = qobject_cast<TFIO_Link_Set_Access*>(d)) {
        e->Run_Catalog_Modal = [](QDialog* c) {
          auto* cat = static_cast<TFIOLink_IODD_Catalog*>(c);
          cat->show();
          for (int r = 1; r < cat->Row_Count(); ++r)
            if (cat->Cells(2, r) == kSimple) cat->Select_Row(r);
          cat->Btn_OKClick();
          if (!cat->isHidden()) cat->reject();
          return cat->result();
        };
        e->show();
        if (on_editor) on_editor(*e);
        if (!e->isHidden()) e->reject();
        return e->result();
      }
      return int(QDialog::Rejected);
    });
  }
  ~Road() { Set_Modal_Runner(previous_); }

 private:
  plat::Modal_Runner previous_;
};

// The main window of `model` and its other windows on the program folder
// `dir`, with the standard definitions and the real device in the catalog.
std::unique_ptr<TFArbolyneFirmWare> Start_With_Catalog(const Temp_Dir& dir, int model) {
  for (const auto& f : fs::directory_iterator(Shared_Fixture("iodd/stadef")))
    if (f.is_regular_file()) {
      fs::create_directories(dir.path() + "/IOLink_StaDef");
      fs::copy_file(f.path(), dir.path() + "/IOLink_StaDef/" + f.path().filename().string());
    }
  auto w = Start_Main_Window(dir, model);
  Create_Other_Windows();
  fs::copy_file(Shared_Fixture("iodd/devices/") + kSimple, dir.path() + "/IODD_Catalog/" + kSimple);
  return w;
}

}  // namespace

class Tst_IOLink_Road : public QObject {
  Q_OBJECT
 private slots:
  void model_12_binds_a_device_and_saves_it() {
    ARBOLYN_QNEED_SHARED_FIXTURES();
    Temp_Dir dir;
    auto w = Start_With_Catalog(dir, 12);
    Road road;
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QCOMPARE(rec.count(), size_t(0));

    std::string first_file;
    road.on_editor = [&](TFIO_Link_Set_Access& e) {
      QCOMPARE(e.width(), 1270);
      QCOMPARE(e.height(), 700);
      const QStringList tabs{"Process Data", "Device Function - Variables", "I/O Options", "Events",
                             "Device Identity", "Transport Layers"};
      for (int i = 0; i < tabs.size(); ++i) QCOMPARE(e.PageControl1->tabText(i), tabs[i]);
      plat::TGrid* ch = e.ACG_IODD;
      QCOMPARE(ch->RowCount(), 5);
      for (int r = 1; r <= 4; ++r) QCOMPARE(ch->Cells(0, r), "Channel #0" + std::to_string(r));
      QVERIFY(ch->Read_Only(ccReadPin2, 1) && ch->Read_Only(ccReadPin2, 2));
      QCOMPARE(ch->Cells(1, 0), std::string("Pin 4 Mode"));

      ruletest::Click_Cell(ch, ccVendor, 3);
      QVERIFY(ruletest::Pick_Cell(ch, ccPin4Mode, 3, "IO-Link"));
      e.Btn_InsIODD->click();
      QVERIFY(Project_Path.ends_with("Line1"));
      QVERIFY(fs::exists(Project_Path + "/IODD/" + kSimple));
      QCOMPARE(ch->Cells(ccVendor, 3), std::string("IO-Link Community"));
      QCOMPARE(ch->Cells(ccDevice, 3), std::string("Simple Process Data Device"));
      QCOMPARE(e.ACG_ProcessDataIn->Cells(PD_Col::Position, 1) + "/" + e.ACG_ProcessDataIn->Cells(PD_Col::Bit, 1),
               std::string("2/0"));
      QCOMPARE(e.ACG_ProcessDataOut->Cells(PD_Col::Position, 1) + "/" + e.ACG_ProcessDataOut->Cells(PD_Col::Bit, 1),
               std::string("0/0"));
      const int ev = ruletest::Row_Of(*e.ACG_Events, ecCode, "20496");
      QVERIFY(ev > 0);
      QCOMPARE(e.ACG_Events->Cells(ecPosition, ev) + "/" + e.ACG_Events->Cells(ecBit, ev), std::string("4/0"));

      e.PageControl1->setCurrentWidget(e.TS_Variables);
      const int v = ruletest::Row_Of(*e.ASG_Var, vcIndex, "80");
      QVERIFY(v > 0);
      ruletest::Click_Cell(e.ASG_Var, vcEnable, v);
      QVERIFY(ruletest::Type_Cell(e.ASG_Var, vcValue, v, "1"));
      e.Btn_OK->click();
      QVERIFY(e.isHidden());
    };
    w->Button(Step_Ctl::Btn_IOLink_Set_Access)->click();
    QCOMPARE(rec.count(), size_t(0));
    first_file = Read_Text(IOLink_SetAccess_File);
    pugi::xml_document doc;
    QVERIFY(doc.load_string(first_file.c_str()));
    const pugi::xml_node var = doc.find_node([](const pugi::xml_node& n) {
      return std::string(n.name()) == "Variable" && std::string(n.attribute("Index").value()) == "80";
    });
    QVERIFY(var);
    QCOMPARE(std::string(var.attribute("Enable").value()), std::string("True"));
    QCOMPARE(std::string(var.attribute("Value").value()), std::string("1"));

    // Step 3 again: the same cells, and OK writes the same bytes.
    road.on_editor = [&](TFIO_Link_Set_Access& e) {
      plat::TGrid* ch = e.ACG_IODD;
      QCOMPARE(ch->Cells(ccPin4Mode, 3), std::string("IO-Link"));
      QCOMPARE(ch->Cells(ccVendor, 3), std::string("IO-Link Community"));
      ruletest::Click_Cell(ch, ccVendor, 3);
      QCOMPARE(e.ACG_ProcessDataIn->Cells(PD_Col::Position, 1), std::string("2"));
      const int v = ruletest::Row_Of(*e.ASG_Var, vcIndex, "80");
      QVERIFY(v > 0);
      QCOMPARE(e.ASG_Var->Cells(vcEnable, v), std::string("Y"));
      QCOMPARE(e.ASG_Var->Cells(vcValue, v), std::string("1"));
      e.Btn_OK->click();
      QVERIFY(e.isHidden());
    };
    w->Button(Step_Ctl::Btn_IOLink_Set_Access)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(Read_Text(IOLink_SetAccess_File), first_file);
  }

  // Model 10000: devices bound on channels 1 and 6, then a 4-port variant
  // chosen in Set Communication. Its OK asks first (No: the window stays
  // open, nothing saved); the channel editor then warns once and its OK asks
  // before it writes the file without channel 6 (No: the window stays open,
  // the file keeps channel 6). Yes gives the variant, then the file with 4
  // channels.
  void x_family_asks_before_fewer_ports_drop_a_binding() {
    ARBOLYN_QNEED_SHARED_FIXTURES();
    Temp_Dir dir;
    auto w = Start_With_Catalog(dir, 10000);
    Road road;
    auto& on_settings = road.on_settings;
    auto& on_editor = road.on_editor;
    plat::Message_Recorder rec;
    auto pick_variant = [](TFParGen& p, const char* variant) {
      auto* cb = qobject_cast<QComboBox*>(p.Control("CB_Select_Device"));
      QVERIFY(cb);
      cb->setCurrentIndex(cb->findText(variant));
      QVERIFY2(cb->currentIndex() >= 0, variant);
      emit cb->activated(cb->currentIndex());
    };
    // The device of a channel in the file: "" for none or no such channel.
    auto stored_device = [](int channel) {
      pugi::xml_document doc;
      if (!doc.load_file(IOLink_SetAccess_File.c_str())) return std::string("(unreadable)");
      int k = 0;
      for (pugi::xml_node c : doc.first_child().child("IO-Link_Channels").children("Channel"))
        if (++k == channel) return std::string(c.child("IODD_File").attribute("FileName").value());
      return std::string();
    };
    auto channel_count = [] {
      pugi::xml_document doc;
      if (!doc.load_file(IOLink_SetAccess_File.c_str())) return -1;
      const auto chans = doc.first_child().child("IO-Link_Channels").children("Channel");
      return static_cast<int>(std::distance(chans.begin(), chans.end()));
    };

    w->Button(Step_Ctl::Btn_New)->click();
    on_settings = [&](TFParGen& p) {
      pick_variant(p, "GW52X8MK");
      p.Btn_OK->click();
      QVERIFY2(p.isHidden(), rec.last().c_str());
    };
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QCOMPARE(rec.count(), size_t(0));

    on_editor = [&](TFIO_Link_Set_Access& e) {
      plat::TGrid* ch = e.ACG_IODD;
      QCOMPARE(ch->RowCount(), 9);
      for (const int row : {1, 6}) {
        ruletest::Click_Cell(ch, ccVendor, row);
        QVERIFY(ruletest::Pick_Cell(ch, ccPin4Mode, row, "IO-Link"));
        e.Btn_InsIODD->click();
        QCOMPARE(ch->Cells(ccFileName, row), std::string(kSimple));
      }
      e.Btn_OK->click();
      QVERIFY2(e.isHidden(), rec.last().c_str());
    };
    w->Button(Step_Ctl::Btn_IOLink_Set_Access)->click();
    QCOMPARE(rec.count(), size_t(0));
    QCOMPARE(stored_device(1), std::string(kSimple));
    QCOMPARE(stored_device(6), std::string(kSimple));
    const std::string bound_file = Read_Text(IOLink_SetAccess_File);
    const std::string pargen_8 = Read_Text(ParGen_File);

    // Set Communication, 4 ports: OK asks; No keeps the window open and saves nothing.
    on_settings = [&](TFParGen& p) {
      pick_variant(p, "GW52X4MK");
      rec.answers.push_back(plat::Msg_Answer::No);
      p.Btn_OK->click();
      QVERIFY(!p.isHidden());
    };
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QCOMPARE(rec.count(), size_t(1));
    QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Question);
    QVERIFY2(rec.last().find("\nChannel #06: Simple Process Data Device (" + std::string(kSimple) + ")\n") !=
                 std::string::npos,
             rec.last().c_str());
    QVERIFY2(rec.last().find("Channel #01") == std::string::npos, rec.last().c_str());
    QCOMPARE(Read_Text(ParGen_File), pargen_8);
    QCOMPARE(Read_Text(IOLink_SetAccess_File), bound_file);

    // Yes: the variant is saved; the channel file is not touched.
    on_settings = [&](TFParGen& p) {
      pick_variant(p, "GW52X4MK");
      rec.answers.push_back(plat::Msg_Answer::Yes);
      p.Btn_OK->click();
      QVERIFY(p.isHidden());
    };
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QCOMPARE(rec.count(), size_t(2));
    QVERIFY(Read_Text(ParGen_File).find("<Select_Device_Select_Device>GW52X4MK<") != std::string::npos);
    QCOMPARE(Read_Text(IOLink_SetAccess_File), bound_file);
    rec.messages.clear();

    // The channel editor: 4 channels, one warning naming channel 6; OK asks,
    // No keeps the window open and the file with channel 6.
    on_editor = [&](TFIO_Link_Set_Access& e) {
      QCOMPARE(e.ACG_IODD->RowCount(), 5);
      QCOMPARE(rec.count(), size_t(1));
      QCOMPARE(rec.messages[0].kind, plat::Msg_Kind::Warning);
      QVERIFY2(rec.last().find("The field holds nothing: the device variant has 4 IO-Link channels. The window "
                               "shows nothing in its place:\nchannel 6, FileName = " +
                               std::string(kSimple) + ", device Simple Process Data Device\n") != std::string::npos,
               rec.last().c_str());
      rec.answers.push_back(plat::Msg_Answer::No);
      e.Btn_OK->click();
      QVERIFY(!e.isHidden());
      QCOMPARE(rec.count(), size_t(2));
      QCOMPARE(rec.messages[1].kind, plat::Msg_Kind::Question);
      QVERIFY2(rec.last().find("Channel #06: Simple Process Data Device") != std::string::npos, rec.last().c_str());
      QCOMPARE(Read_Text(IOLink_SetAccess_File), bound_file);
    };
    w->Button(Step_Ctl::Btn_IOLink_Set_Access)->click();
    QCOMPARE(rec.count(), size_t(2));
    QCOMPARE(Read_Text(IOLink_SetAccess_File), bound_file);
    QCOMPARE(stored_device(6), std::string(kSimple));
    rec.messages.clear();

    // Yes: the file is written with the 4 channels (channel 1 kept).
    on_editor = [&](TFIO_Link_Set_Access& e) {
      rec.answers.push_back(plat::Msg_Answer::Yes);
      e.Btn_OK->click();
      QVERIFY(e.isHidden());
    };
    w->Button(Step_Ctl::Btn_IOLink_Set_Access)->click();
    QCOMPARE(rec.count(), size_t(2));  // the warning and the question
    QCOMPARE(channel_count(), 4);
    QCOMPARE(stored_device(1), std::string(kSimple));
    rec.messages.clear();

    // Shown on its own file: nothing to warn about or ask.
    on_editor = [&](TFIO_Link_Set_Access& e) {
      e.Btn_OK->click();
      QVERIFY(e.isHidden());
    };
    w->Button(Step_Ctl::Btn_IOLink_Set_Access)->click();
    QCOMPARE(rec.count(), size_t(0));
  }
};

ARBOLYN_QTEST_MAIN(Tst_IOLink_Road)
#include "tst_iolink_road.moc"
