// A new project of every model with an image recipe, and of the
// multi-protocol family, its partner edition and the I/O hub with every
// protocol choice their lists offer, through the real "Set Communication"
// window offscreen: OK passes with nothing changed but the choice, and an
// Update before Set Communication was ever confirmed (no ParGen.xml) writes
// the same bank files, update job and exports as an Update after OK.

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/Qt_Test_Main.h"
#include "devicelink/UUpdate_Job.h"
#include "fieldbus/CANopen_EDS.h"
#include "fieldbus/UBACnet_EDE_File.h"
#include "fieldbus/UProfinetXML.h"
#include "iiot/EtherCAT_ESI.h"
#include "iiot/SNMP_MIB.h"
#include "image/Image_Recipes.h"
#include "image/USaveBincc.h"
#include "parameters/ParGen_Lists.h"
#include "parameters/TFParGen.h"
#include "platform/Messages.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/ULanguage.h"
#include "common/ULocal_Time.h"
#include "shell/UMain_Steps.h"
#include "common/UProject.h"
#include "shell/ui/Main_ParGen_Read.h"
#include "support/MIB_Tools.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using testsupport::Temp_Dir;

namespace {

// File name -> content.
using Files = std::map<std::string, std::string>;

Files Folder_Files(const std::string& folder) {
  Files files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file()) files[e.path().filename().string()] = testsupport::Read_Text(e.path().string());
  return files;
}

// Whether a step of the model's main window offers `c` for some protocol
// choice.
bool Offered(Step_Ctl c) {
  for (int slave = 0; slave <= 4; ++slave)
    for (int iiot = 0; iiot <= 3; ++iiot)
      if (Main_Step_Layout(Device_Model, slave, iiot)[c].visible) return true;
  return false;
}

// Update Device without its dialog: the images of the active project, the
// update job that names them, then every export that the model's steps
// offer. Messages shown on the way are appended to `messages`.
Files Update_And_Export(const std::string& out, std::vector<std::string>& messages) {
  plat::Message_Recorder rec;
  std::error_code ec;
  fs::remove_all(Project_Path + "/bin", ec);
  fs::create_directories(Project_Path + "/bin");
  fs::remove_all(out, ec);
  fs::create_directories(out);
  Files files;
  if (!Create_Bin_Memory() || !Save_Bin_Files()) messages.push_back("the images were not built");
  for (const auto& [name, bytes] : Folder_Files(Project_Path + "/bin")) files["bin/" + name] = bytes;

  auto offered = [](Step_Ctl c) { return Offered(c); };
  std::string error;
  if (offered(Step_Ctl::Btn_PROFINET_XML) &&
      !fieldbus::Write_PROFINET_XML(Device_Model, out + "/gsdml.xml", error))
    messages.push_back(error);
  if (offered(Step_Ctl::Btn_BACnet_EDE_File)) fieldbus::Create_EDE_File(out + "/objects.csv");
  if (offered(Step_Ctl::Btn_CANopen_EDS)) fieldbus::Write_EDS_File(out + "/gateway.eds");
  if (offered(Step_Ctl::Btn_SNMP_MIB)) {
    if (!iiot::Export_SNMP_MIB(Device_Model, out + "/gateway.mib", error)) messages.push_back(error);
    if (testsupport::Smilint(out + "/gateway.mib") != "") messages.push_back("smilint: the MIB is not clean");
    const testsupport::Tool_Output oids = testsupport::Standard_OID_Beside(out + "/gateway.mib");
    if (oids.out != testsupport::Standard_SysDescr_Twice)
      messages.push_back("the MIB moves the standard tree: " + oids.out + oids.err);
  }
  if (offered(Step_Ctl::Btn_EtherCAT_ESI_File) &&
      !iiot::Build_ESI_File(Device_Model, out + "/esi.xml", error))
    messages.push_back(error);
  for (const auto& [name, text] : Folder_Files(out)) files["export/" + name] = text;

  // The update job as the update dialog writes it after the images.
  Update_Job_Settings job;
  job.model = Device_Model;
  job.ip_address = "192.168.2.205";
  job.bacnet_type = Read_Type_BACnet(ParGen_File, Device_Model);
  job.master_folder = Project_Path + "/MASTER";
  job.project_path = Project_Path;
  if (Is_Protocol_Choice_Model(Device_Model)) {
    const Project_Verdict verdict = Judge_Active_Project(Device_Model);
    if (!(Is_IO_Hub(Device_Model) ? Read_Configuration_HUB(verdict, Device_Model, job.device_variant, job.slave_protocol,
                                                           job.iiot_protocol, &error)
                                  : Read_Configuration_52X(verdict, Device_Model, job.device_variant, job.slave_protocol,
                                                           job.iiot_protocol, &error)))
      messages.push_back(error);
  }
  files["Ethernet_Update.xml"] = Update_Job_Text(job);
  for (const plat::Message& m : rec.messages) messages.push_back(m.text);
  return files;
}

// Picks `text` in the list `name` as a user does (the window follows the
// pick); false when the list has no such item.
bool Pick(TFParGen& w, const char* name, const QString& text) {
  auto* b = qobject_cast<QComboBox*>(w.Control(name));
  if (!b) return false;
  const int i = b->findText(text);
  if (i < 0) return false;
  b->setCurrentIndex(i);
  emit b->activated(i);
  return b->currentText() == text;
}

QStringList Items(TFParGen& w, const char* name) {
  QStringList v;
  if (auto* b = qobject_cast<QComboBox*>(w.Control(name)))
    for (int i = 0; i < b->count(); ++i) v << b->itemText(i);
  return v;
}

}  // namespace

class Tst_New_Project_Road : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    Fill_Texts_Part1();
    Fill_Texts_Part2();
    Fill_Texts_Part3();
    Set_Local_Clock([] { return Local_Time{2024, 5, 6, 7, 8, 9}; });
  }
  void cleanupTestCase() { Set_Local_Clock(nullptr); }

  void ok_passes_and_update_before_and_after_ok_agree_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("variant");   // "" = the window's first
    QTest::addColumn<QString>("fieldbus");  // "" = as the variant's list offers first
    QTest::addColumn<QString>("iiot");      // "" = "None"
    size_t row = 0;  // this run's rows where ctest runs the program in parts
    for (int model : Model_Table) {
      if (!image::Has_Recipe(model)) continue;
      if (!Is_Protocol_Choice_Model(model)) {
        if (testsupport::In_Shard(row++))
          QTest::addRow("model %d", model) << model << QString() << QString() << QString();
        continue;
      }
      // The Ethernet-fieldbus variants offer PROFINET, EtherNet/IP and Modbus
      // TCP; the EtherCAT variants (not on the I/O hub) only EtherCAT.
      std::vector<std::pair<QString, QString>> fieldbus = {
          {"", "PROFINET Slave"}, {"", "EtherNet/IP Slave"}, {"", "Modbus TCP Slave"}};
      for (const std::string& v : pargen::Select_Device_List(model)) {
        std::vector<std::string> offered;
        bool enabled = true;
        if (pargen::Protocol_List_For_Variant(v, offered, enabled) &&
            offered == std::vector<std::string>{"EtherCAT Slave"}) {
          fieldbus.push_back({QString::fromStdString(v), "EtherCAT Slave"});
          break;
        }
      }
      for (const auto& [variant, fb] : fieldbus)
        for (const char* io : {"None", "MQTT", "OPC UA Client", "OPC UA Server"})
          if (testsupport::In_Shard(row++))
            QTest::addRow("model %d %s %s", model, qPrintable(fb), io) << model << variant << fb << QString(io);
    }
  }

  void ok_passes_and_update_before_and_after_ok_agree() {
    QFETCH(int, model);
    QFETCH(QString, variant);
    QFETCH(QString, fieldbus);
    QFETCH(QString, iiot);
    Temp_Dir dir, out;
    Device_Model = model;
    Project_Name = "Line1";
    Project_Path = dir.file("Line1");
    fs::create_directories(Project_Path + "/bin");
    Set_Files();

    // The project as New leaves it: Update without Set Communication.
    std::vector<std::string> before_messages;
    const Files before = Update_And_Export(out.file("before"), before_messages);
    QVERIFY(before.count("bin/bank1.bin"));
    if (Offered(Step_Ctl::Btn_EtherCAT_ESI_File)) QVERIFY(before.count("export/esi.xml"));
    QCOMPARE(before_messages, std::vector<std::string>{});
    QVERIFY(!fs::exists(ParGen_File));

    // Set Communication: nothing changed but the protocol choice, then OK.
    auto w = std::make_unique<TFParGen>();
    plat::Message_Recorder rec;
    w->show();
    bool unchanged = true;
    if (Is_Protocol_Choice_Model(model)) {
      if (!variant.isEmpty()) {
        QVERIFY2(Pick(*w, "CB_Select_Device", variant), qPrintable(variant));
        unchanged = false;
      }
      QVERIFY2(Items(*w, "CB_Select_Protocol").contains(fieldbus), qPrintable(Items(*w, "CB_Select_Protocol").join(",")));
      unchanged = unchanged && Items(*w, "CB_Select_Protocol").indexOf(fieldbus) == 0 && iiot == "None";
      QVERIFY(Pick(*w, "CB_Select_Protocol", fieldbus));
      QVERIFY(Pick(*w, "CB_Select_IIoT_Protocol", iiot));
    }
    w->Btn_OK->click();
    QVERIFY2(rec.count() == 0, rec.last().c_str());
    QVERIFY2(w->isHidden() && w->result() == QDialog::Accepted, "OK left the window open");
    QVERIFY(fs::exists(ParGen_File));

    // Update after OK: the same images and exports when nothing was changed.
    std::vector<std::string> after_messages;
    const Files after = Update_And_Export(out.file("after"), after_messages);
    QCOMPARE(after_messages, std::vector<std::string>{});
    if (!unchanged) return;
    QCOMPARE(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
      const auto it = after.find(name);
      QVERIFY2(it != after.end(), qPrintable(QString::fromStdString(name) + " is missing after OK"));
      QVERIFY2(it->second == bytes, qPrintable(QString::fromStdString(name) + " differs before and after OK"));
    }
  }
};

ARBOLYN_QTEST_MAIN(Tst_New_Project_Road)
#include "tst_new_project_road.moc"
