// Pictures of the OPC UA windows: the client editor (both variable tables),
// the scan limits dialog, the scan window waiting for a stub search program
// and with its list, and the server window by authorization:
//   opcua_pictures <folder>
// writes opcua_client_editor.png, opcua_client_editor_write.png,
// opcua_scan_limits.png, opcua_scan_waiting.png, opcua_scan_list.png,
// opcua_server_anon.png and opcua_server_user.png into <folder>. Not a test:
// it checks nothing.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "iiot/TFOPC_UA_Add_Server.h"
#include "iiot/TFOPC_UA_Client_Access.h"
#include "iiot/TFOPC_UA_Scan_Server.h"
#include "iiot/TFOPC_UA_Scan_Server_Min_Max_Vars.h"
#include "platform/Messages.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "support/Test_Support.h"

namespace {

// Save clears this flag and lets main go on, so every picture is still attempted and the exit code
// reports any that failed.
bool saved_all = true;

// Processing events first lets layout and painting catch up with the last change, such as a tab
// switch or typed text, before the grab.
void Save(QWidget& w, const QString& file) {
  QCoreApplication::processEvents();
  if (!w.grab().save(file)) {
    std::fprintf(stderr, "%s could not be written\n", file.toLocal8Bit().constData());
    saved_all = false;
  }
}

// False when the window system never exposes the window; main then ends with 1.
bool Shown(QWidget& w) {
  w.show();
  return QTest::qWaitForWindowExposed(&w);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  ruletest::Builtin_Texts();
  SW_Code = "CF52422";
  plat::Message_Recorder rec;  // no message box waits for a click

  // The folder is declared before both window blocks, so it outlives every window that uses
  // Program_Folder and OPC_UA_Client_File, which point into it.
  testsupport::Temp_Dir dir;
  Program_Folder = dir.path();
  OPC_UA_Client_File = dir.file("OPC_UA_Client.xml");
  const std::string stub = dir.file("search_program.exe");
  // The temporary ofstream closes at the end of this statement, so the script is complete before
  // its permissions change. It writes its three lines to search.txt in its working directory.
  std::ofstream(stub) << "#!/bin/sh\n"
                         "echo 'Name: Level Type: Int16 Value: 7 NodeId: ns=2;i=42 Access: 1' > search.txt\n"
                         "echo 'Name: Speed Type: Float Value: 1.5 NodeId: ns=2;s=Line1.Speed Access: 3' >> search.txt\n"
                         "echo 'Name: Cmd Type: Boolean Value: 0 NodeId: ns=2;i=77 Access: 2' >> search.txt\n";
  // owner_all includes execute, so the stub can be run as a program.
  std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
  // The file is written before any window exists. It holds two servers: an enabled one with one
  // read variable, and a disabled one with user and password authorization.
  testsupport::Write_Text(
      OPC_UA_Client_File,
      "<OPC_UA_Client><OPC_UA_Server_List>"
      "<OPC_UA_Server Enable=\"1\" ServerAddress=\"opc.tcp://192.0.2.10:4840\" Authorization=\"Anonymous\" "
      "UserName=\"\" Password=\"\" Certificate=\"\" PrivateKey=\"\" SecurityType=\"None\" "
      "SecurityPolicy=\"Basic 256\" Mnemonic=\"Line 1\"><OPC_UA_Variables><OPC_UA_Read_Var>"
      "<Variable Enable=\"1\" DisplayName=\"Level\" NodeType=\"Numeric\" NodeID=\"42\" VarType=\"Int16\" "
      "NameSpaceIndex=\"0\" VarArray=\"Variable\" Start=\"0\" Length=\"0\" Time=\"1000\" Position=\"10\" "
      "StartBit=\"0\" Mnemonic=\"tank\"/></OPC_UA_Read_Var><OPC_UA_Write_Var/></OPC_UA_Variables>"
      "</OPC_UA_Server><OPC_UA_Server Enable=\"0\" ServerAddress=\"opc.tcp://192.0.2.11:4840\" "
      "Authorization=\"Username and Password\" UserName=\"op\" Password=\"pw-test-only\" Certificate=\"\" "
      "PrivateKey=\"\" SecurityType=\"Sign\" SecurityPolicy=\"Basic 256 SHA 256\" Mnemonic=\"\">"
      "<OPC_UA_Variables><OPC_UA_Read_Var/><OPC_UA_Write_Var/></OPC_UA_Variables></OPC_UA_Server>"
      "</OPC_UA_Server_List></OPC_UA_Client>");

  {
    TFOPC_UA_Client_Access w;
    if (!Shown(w)) return 1;
    Save(w, out + "/opcua_client_editor.png");
    // The second tab of the variable tables, for the write-table picture.
    w.PC_OPC_UA_Vars->setCurrentIndex(1);
    Save(w, out + "/opcua_client_editor_write.png");
    TFOPC_UA_Scan_Server_Min_Max_Vars d;
    if (!Shown(d)) return 1;
    Save(d, out + "/opcua_scan_limits.png");
    TFOPC_UA_Scan_Server s;
    s.Folder = dir.path();
    s.Server = {"opc.tcp://192.0.2.10:4840", 3, 6};
    if (!Shown(s)) return 1;
    // The stub may finish before this check, in which case no waiting picture is taken.
    if (s.Waiting()) Save(s, out + "/opcua_scan_waiting.png");
    // Waits at most Hang_Guard_Ms for the scan to finish, then gives up with 1.
    if (!QTest::qWaitFor([&] { return !s.Waiting(); }, testsupport::Hang_Guard_Ms)) {
      std::fprintf(stderr, "the stub search program never ended\n");
      return 1;
    }
    Save(s, out + "/opcua_scan_list.png");
    s.reject();
  }
  {
    TFOPC_UA_Add_Server w;
    if (!Shown(w)) return 1;
    w.E_Server_Add->setText("opc.tcp://192.0.2.10:4840");
    Save(w, out + "/opcua_server_anon.png");
    // The second authorization entry, with user, password and security type filled in, gives the
    // second server picture.
    w.CB_Auth->setCurrentIndex(1);
    w.E_User->setText("op");
    w.E_Pass->setText("pw-test-only");
    w.CB_Sec_Type->setCurrentIndex(1);
    Save(w, out + "/opcua_server_user.png");
  }
  // Messages caught by the recorder go to stderr, so any box that would have shown can still be
  // seen.
  for (const auto& m : rec.messages) std::fprintf(stderr, "message: %s\n", m.text.c_str());
  return saved_all ? 0 : 1;
}
