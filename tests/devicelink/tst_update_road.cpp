// From a new project to an updated gateway, offscreen, for model 12: New
// project, Set Communication with OK, Update. The gateway is the loopback
// address and the updater a small script of the test's own.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "support/Qt_Test_Main.h"
#include "devicelink/TFBoot.h"
#include "devicelink/UUpdate_Job.h"
#include "parameters/TFParGen.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "shell/TFArbolyneFirmWare.h"
#include "shell/TFNew_Project.h"
#include "common/UComon.h"
#include "shell/ui/Window_Registry.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using namespace testsupport;

// Drives the main window's steps; each dialog that would run modally goes to the runner below.
class Tst_Update_Road : public QObject {
  Q_OBJECT
 private slots:
  void model_12_new_project_communication_update() {
    Temp_Dir dir;
    // The model and program folder are set before the main window and the other windows are
    // created.
    Device_Model = 12;
    Set_Program_Folder_For_Run(dir.path());
    auto w = std::make_unique<TFArbolyneFirmWare>();
    w->show();
    Create_Other_Windows();
    QVERIFY(FBoot && FParGen && FNew_Project);
    // The updater is a shell script under the expected name: it appends its working folder to
    // runs.txt and copies the job it finds. chmod makes it executable.
    Write_Text(dir.file("Ethernet_Update.exe"), "#!/bin/sh\npwd >> runs.txt\ncp Ethernet_Update.xml job_seen.xml\n");
    chmod(dir.file("Ethernet_Update.exe").c_str(), 0755);

    std::vector<std::string> shown;
    int boot_messages = -1;
    // Each dialog is recorded by class name and preset to Rejected, so a dialog that a click did
    // not close returns Rejected.
    Modal_Runner prev = Set_Modal_Runner([&](QDialog* d) -> int {
      shown.push_back(d->metaObject()->className());
      d->setResult(QDialog::Rejected);
      if (auto* n = qobject_cast<TFNew_Project*>(d)) {
        n->show();
        n->E_New_Proj->setText("Line1");
        // Return in the name box submits the new project name.
        QTest::keyClick(n->E_New_Proj, Qt::Key_Return);
        if (!n->isHidden()) n->reject();
        return n->result();
      }
      if (auto* p = qobject_cast<TFParGen*>(d)) {
        p->show();
        p->Btn_OK->click();
        if (!p->isHidden()) p->reject();
        return p->result();
      }
      if (auto* b = qobject_cast<TFBoot*>(d)) {
        b->show();
        b->E_IP1->setText("127");
        b->E_IP2->setText("0");
        b->E_IP3->setText("0");
        b->E_IP4->setText("1");
        // This recorder exists only around the update click, so it counts only the messages from
        // the update itself.
        plat::Message_Recorder rec;
        b->Btn_Update->click();
        boot_messages = static_cast<int>(rec.count());
        b->Btn_Cancel->click();
        return b->result();
      }
      return int(QDialog::Rejected);
    });
    plat::Message_Recorder rec;
    w->Button(Step_Ctl::Btn_New)->click();
    QCOMPARE(Project_Name, std::string("Line1"));
    w->Button(Step_Ctl::Btn_Prm_Gen)->click();
    QVERIFY2(fs::exists(ParGen_File), rec.last().c_str());
    w->Button(Step_Ctl::Btn_CreateBin)->click();
    Set_Modal_Runner(prev);
    QCOMPARE(rec.count(), size_t(0));
    // The order shows that each step opened exactly its one dialog.
    QCOMPARE(shown, (std::vector<std::string>{"TFNew_Project", "TFParGen", "TFBoot"}));
    // A ping result of 0 is taken to mean this machine cannot open the socket, so the update's
    // messages are not judged.
    if (FBoot->ping_res == 0) ARBOLYN_QSKIP("this machine allows no ICMP socket");
    QCOMPARE(boot_messages, 0);

    // The bank files of model 12 are in the project's bin folder.
    std::vector<std::string> in_bin;
    for (const auto& e : fs::directory_iterator(Project_Path + "/bin")) in_bin.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before the comparison.
    std::sort(in_bin.begin(), in_bin.end());
    QCOMPARE(in_bin, (std::vector<std::string>{"bank1.bin", "bank2.bin", "bank3.bin"}));

    // The job names bank 1 and 2 of them (bank 3 of model 12 is always empty).
    pugi::xml_document doc;
    QVERIFY(plat::Xml_Load(doc, dir.file("Ethernet_Update.xml")));
    std::vector<std::string> banks;
    // Operations of bank type 2 are the bank files; bank3.bin exists in bin but is not named.
    for (pugi::xpath_node n : doc.select_nodes("//Operation[Ope_Bank_Type='2']/Ope_FileName"))
      banks.push_back(n.node().child_value());
    QCOMPARE(banks, (std::vector<std::string>{Project_Path + "/bin/bank1.bin", Project_Path + "/bin/bank2.bin"}));
    for (const std::string& b : banks) QVERIFY(fs::file_size(b) > 0);
    QCOMPARE(std::string(plat::Xml_Root(doc).child_value("IP_Address_Dev")), std::string("127.0.0.1"));

    // The updater ran once, from the program folder, with the job in place.
    QCOMPARE(Read_Text(dir.file("runs.txt")), fs::canonical(dir.path()).string() + "\n");
    QVERIFY(fs::exists(dir.file("job_seen.xml")));
    QCOMPARE(Last_IP_Address, std::string("127.0.0.1"));
  }
};

ARBOLYN_QTEST_MAIN(Tst_Update_Road)
#include "tst_update_road.moc"
