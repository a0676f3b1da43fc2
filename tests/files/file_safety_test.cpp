// Every writer of the program against a project folder that someone else
// prepared: symbolic links and foreign files at every name a writer might
// use beside its target (the fixed "<target>.tmp~" of earlier versions
// included) and at the target itself. Nothing outside is written through a
// link, and every target ends as a regular file with the new content and its
// mode. Then every reader of the shared loader against a project file that is
// a folder, and against files damaged in their last byte.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "devicelink/ULiveView_Config.h"
#include "devicelink/ULive_View.h"
#include "devicelink/UUpdate_Job.h"
#include "fieldbus/CANopen_EDS.h"
#include "fieldbus/Modbus_Rules.h"
#include "fieldbus/UBACnet_EDE_File.h"
#include "fieldbus/UProfinetXML.h"
#include "iiot/EtherCAT_ESI.h"
#include "iiot/EtherCAT_Import.h"
#include "iiot/OPC_UA_Client_Model.h"
#include "iiot/SNMP_MIB.h"
#include "image/USaveBincc.h"
#include "iolink/IOLink_Channel_File.h"
#include "iolink/UIODD_Catalog.h"
#include "iolink/UIOLink_IODD_Decode.h"
#include "iolink/UIO_Link_Set_Access.h"
#include "iolink/UIO_Set_Access.h"
#include "parameters/Form_State.h"
#include "parameters/ParGen_Certificates.h"
#include "parameters/ParGen_File.h"
#include "parameters/ParGen_Read.h"
#include "platform/Http_Client.h"
#include "platform/Messages.h"
#include "platform/Xml_File.h"
#include "rules/support/Rule_Test.h"
#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "common/UProject.h"
#include "common/USettings.h"
#include "support/Http_Test_Server.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using testsupport::Read_Text;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

namespace {

// What lstat sees at a path.
struct Entry {
  bool exists = false;
  bool link = false;
  std::string link_to;  // links
  std::string bytes;    // regular files
  unsigned mode = 0;
  bool operator==(const Entry&) const = default;
};

Entry Look(const std::string& path) {
  Entry e;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return e;
  e.exists = true;
  e.mode = st.st_mode & 07777;
  if (S_ISLNK(st.st_mode)) {
    e.link = true;
    e.link_to = fs::read_symlink(path).string();
  } else if (S_ISREG(st.st_mode)) {
    e.bytes = Read_Text(path);
  }
  return e;
}

void Write_File(const std::string& path, const std::string& bytes, unsigned mode) {
  Write_Text(path, bytes);
  ::chmod(path.c_str(), mode);
}

std::set<std::string> Names_In(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The globals a writer or reader uses, put back at the end.
class Globals_Guard {
 public:
  Globals_Guard() : model_(Device_Model), project_(Project_Path), program_(Program_Folder) {}
  ~Globals_Guard() {
    Device_Model = model_;
    Project_Path = project_;
    Set_Files();
    Set_Program_Folders(program_);
    plat::Set_Http_CA_File("");
  }

 private:
  int model_;
  std::string project_, program_;
};

// Makes `folder` the active project of `model`, with its bin folder.
void Use_Project(int model, const std::string& folder) {
  Device_Model = model;
  Project_Path = folder;
  Set_Files();
  fs::create_directories(folder + "/bin");
}

bool Starts(const std::string& bytes, const std::string& head) { return bytes.rfind(head, 0) == 0; }

std::string Download(const std::string& target, bool tls) {
  static const std::string body = [] {
    std::string b;
    for (int i = 0; i < 50000; ++i) b += static_cast<char>('A' + i % 26);
    return b;
  }();
  const testsupport::Test_Certificates& certs = testsupport::Program_Test_Certificates();
  std::unique_ptr<testsupport::Http_Test_Server> server =
      tls ? std::make_unique<testsupport::Http_Test_Server>(certs.server_cert, certs.server_key)
          : std::make_unique<testsupport::Http_Test_Server>();
  server->Route("/firmware.bin", {testsupport::Test_Reply::Kind::Body, 200, body});
  plat::Set_Http_CA_File(tls ? certs.ca_file : "");
  plat::Http_Request r;
  r.url = std::string(tls ? "https://" : "http://") + server->Host() + "/firmware.bin";
  r.total_timeout_ms = 20000;
  const plat::Http_Result res = plat::Http_Get_To_File(r, target);
  EXPECT_TRUE(res.ok) << res.error;
  return res.ok ? body : std::string("(failed)");
}

// One writer of the program: its target (relative to the project folder),
// the mode it gives, and how to run it in `project`. Run returns the content
// the target must hold afterwards, or checks it through `content_ok`.
struct Writer {
  const char* name;
  std::string target;
  unsigned mode;
  // False for a writer that never replaces an existing target of its own
  // (a .bak copy goes to the next free name instead).
  bool replaces;
  std::function<bool(const std::string& project, const std::string& target)> run;
  std::function<bool(const std::string& bytes)> content_ok;
};

const std::string Foreign = "someone else's file\n";

std::vector<Writer> Writers() {
  const auto same = [](std::string expected) {
    return [expected](const std::string& bytes) { return bytes == expected; };
  };
  const auto starts = [](std::string head) {
    return [head](const std::string& bytes) { return Starts(bytes, head) && bytes.find('\n') == std::string::npos; };
  };
  const auto any_new = [](const std::string& bytes) { return !bytes.empty() && bytes != Foreign; };
  static std::string downloaded;
  return {
      {"parameter file", "ParGen.xml", 0600, true,
       [](const std::string& project, const std::string& target) {
         Use_Project(12, project);
         Plain_Form_State form;
         pargen::Apply_New_Project(form, Device_Model);
         std::string error;
         const bool ok = pargen::Save_ParGen(form, target, &error);
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       starts("<Par_Gen>")},
      {"bank file", "bin/bank1.bin", 0600, true,
       [](const std::string& project, const std::string&) {
         Use_Project(12, project);
         plat::Message_Recorder rec;
         const bool ok = Create_Bin_Memory() && Save_Bin_Files();
         EXPECT_TRUE(ok) << rec.last();
         return ok;
       },
       [](const std::string& bytes) { return bytes.size() == 2048; }},
      {"rule file", "ModbusM_SetAccess.xml", 0644, true,
       [](const std::string& project, const std::string& target) {
         Use_Project(0, project);
         const rules::Editor_Def& def = fieldbus::ModbusM_Def();
         std::string error;
         const bool ok = rules::Save_Rule_File(def, std::vector<rules::Rule_Rows>(def.tables.size()), target, &error);
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       [](const std::string& bytes) { return bytes.size() > 2 && bytes.front() == '<' && bytes != Foreign; }},
      {"channel file", "IOLink_SetAccess.xml", 0644, true,
       [](const std::string& project, const std::string&) {
         Use_Project(12, project);
         plat::Message_Recorder rec;
         TIOLink_Set_Access editor;
         editor.Prepare_Channels();
         const bool ok = editor.Save_Configuration();
         EXPECT_TRUE(ok) << rec.last();
         return ok;
       },
       starts("<IO-Link>")},
      {"hub file", "IO_Configuration.xml", 0644, true,
       [](const std::string& project, const std::string& target) {
         Use_Project(20000, project);
         std::string error;
         const bool ok = Save_Configuration(TConfHW(), target, &error);
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       starts("<IO_Set_Access>")},
      {"OPC UA client file", "OPC_UA_Client.xml", 0600, true,
       [](const std::string& project, const std::string& target) {
         Use_Project(10000, project);
         iiot::TOPC_UA_Server server;
         server.ServerAddress = "opc.tcp://192.0.2.1:4840";
         server.Authorization = "Username and Password";
         server.Password = "pw-test-only";
         std::string error;
         const bool ok = iiot::Save_OPC_UA_Client(target, std::vector<iiot::TOPC_UA_Server>{server}, &error);
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       [](const std::string& bytes) {
         return Starts(bytes, "<OPC_UA_Client>") && bytes.find("pw-test-only") != std::string::npos;
       }},
      {"settings", "Arbolyn.xml", 0644, true,
       [](const std::string& project, const std::string&) {
         Set_Program_Folders(project);
         Project_Name = "Plant";
         std::string error;
         const bool ok = Save_Setting(&error);
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       starts("<Conf_Settings>")},
      {"update job", "Ethernet_Update.xml", 0644, true,
       [](const std::string& project, const std::string& target) {
         Update_Job_Settings s;
         s.ip_address = "192.168.2.205";
         s.project_path = project;
         std::string error;
         const bool ok = Write_Update_Job(target, s, &error);
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       starts("<Ethernet_Update>")},
      {"EDE export", "Export.csv", 0644, true,
       [](const std::string& project, const std::string& target) {
         Use_Project(5, project);
         plat::Message_Recorder rec;
         const bool ok = fieldbus::Create_EDE_File(target);
         EXPECT_TRUE(ok) << rec.last();
         return ok;
       },
       any_new},
      {"EDS export", "Export.eds", 0644, true,
       [](const std::string& project, const std::string& target) {
         Use_Project(7, project);
         plat::Message_Recorder rec;
         const bool ok = fieldbus::Write_EDS_File(target);
         EXPECT_TRUE(ok) << rec.last();
         return ok;
       },
       any_new},
      {"GSDML export", "GSDML.xml", 0644, true,
       [](const std::string& project, const std::string& target) {
         Use_Project(16, project);
         std::string error;
         const bool ok = fieldbus::Write_PROFINET_XML(16, target, error);
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       any_new},
      {"ESI export", "ESI.xml", 0644, true,
       [](const std::string& project, const std::string& target) {
         Use_Project(19, project);
         std::string error;
         const bool ok = iiot::Build_ESI_File(19, target, error);
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       any_new},
      {"MIB export", "Gateway.mib", 0644, true,
       [](const std::string& project, const std::string& target) {
         Use_Project(18, project);
         std::string error;
         const bool ok = iiot::Export_SNMP_MIB(18, target, error);
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       any_new},
      {"IODD catalog copy", "IODD/Device.xml", 0644, true,
       [](const std::string& project, const std::string& target) {
         const std::string source = project + "/../Device.xml";
         Write_Text(source, "<IODevice>catalog</IODevice>");
         std::string error;
         const bool ok = Import_IODD(source, fs::path(target).parent_path().string(), [] { return true; }, &error) ==
                         TImport_Result::Copied;
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       same("<IODevice>catalog</IODevice>")},
      {"certificate copy", "Certificates/client.key", 0600, true,
       [](const std::string& project, const std::string&) {
         const std::string chosen = project + "/../client.key";
         Write_Text(chosen, "-----BEGIN PRIVATE KEY-----\n");
         plat::Message_Recorder rec;  // the overwrite question is answered Yes
         const bool ok = pargen::Take_Certificate(project, chosen).outcome == pargen::Cert_Outcome::Copied;
         EXPECT_TRUE(ok) << rec.last();
         return ok;
       },
       same("-----BEGIN PRIVATE KEY-----\n")},
      {".bak copy", "Damaged.xml.bak", 0600, false,
       [](const std::string& project, const std::string&) {
         Write_Text(project + "/Damaged.xml", "<Damaged><row");
         std::string error;
         const bool ok = plat::Keep_Unreadable_File(project + "/Damaged.xml", &error);
         EXPECT_TRUE(ok) << error;
         return ok;
       },
       same("<Damaged><row")},
      {"download (HTTP)", "firmware.bin", 0644, true,
       [](const std::string&, const std::string& target) {
         downloaded = Download(target, false);
         return true;
       },
       [](const std::string& bytes) { return bytes == downloaded; }},
      {"download (HTTPS)", "firmware.bin", 0644, true,
       [](const std::string&, const std::string& target) {
         downloaded = Download(target, true);
         return true;
       },
       [](const std::string& bytes) { return bytes == downloaded; }},
  };
}

// Names beside the target `name` that a writer might take: the fixed name
// of earlier versions and other likely patterns. Links to an existing file
// outside, dangling links to a place outside, and someone else's files.
const char* const Link_Names[] = {"%.tmp~", ".%.tmp~", "%.tmp", ".%.XXXXXX", "%~", "%.new", ".%"};
const char* const Dangling_Names[] = {".%.tmp", "%.part", ".%.000000", "%.swp", "%.bak.tmp~"};
const char* const Foreign_Names[] = {"%.old", ".%.tmp.0", "%.temp", ".%.swx"};

std::string Named(const char* pattern, const std::string& name) {
  std::string s = pattern;
  return s.replace(s.find('%'), 1, name);
}

}  // namespace

TEST(File_Safety, No_Writer_Writes_Through_A_Prepared_Name) {
  Globals_Guard guard;
  for (const bool target_is_link : {false, true}) {
    for (const Writer& w : Writers()) {
      SCOPED_TRACE(std::string(w.name) + (target_is_link ? ", target a link" : ", target a regular file"));
      Temp_Dir base;
      const std::string project = base.file("project"), outside = base.file("outside");
      fs::create_directories(project);
      fs::create_directories(outside);
      const std::string target = project + "/" + w.target;
      const std::string folder = fs::path(target).parent_path().string();
      const std::string name = fs::path(target).filename().string();
      fs::create_directories(folder);

      // Someone else's file outside, reached by the links.
      const std::string victim = outside + "/victim";
      Write_File(victim, Foreign, 0640);
      std::map<std::string, Entry> before;  // every planted path and the outside files
      int n = 0;
      for (const char* p : Link_Names) fs::create_symlink(victim, folder + "/" + Named(p, name));
      for (const char* p : Dangling_Names)
        fs::create_symlink(outside + "/absent" + std::to_string(n++), folder + "/" + Named(p, name));
      for (const char* p : Foreign_Names) Write_File(folder + "/" + Named(p, name), Foreign, 0640);
      std::string target_link_to;
      if (target_is_link) {
        target_link_to = outside + "/linked_target";
        Write_File(target_link_to, Foreign, 0640);
        fs::create_symlink(target_link_to, target);
      } else if (w.replaces) {
        Write_File(target, Foreign, 0640);
      }
      for (const std::string& f : Names_In(folder))
        if (folder + "/" + f != target) before[folder + "/" + f] = Look(folder + "/" + f);
      for (const std::string& f : Names_In(outside)) before[outside + "/" + f] = Look(outside + "/" + f);
      for (int i = 0; i < n; ++i) before[outside + "/absent" + std::to_string(i)] = Entry{};

      if (!w.run(project, target)) {
        ADD_FAILURE() << "the write failed";
        continue;
      }

      for (const auto& [path, entry] : before) EXPECT_EQ(Look(path), entry) << "changed: " << path;
      const Entry written = Look(target);
      EXPECT_TRUE(written.exists && !written.link) << "the target is not a regular file";
      EXPECT_EQ(written.mode, w.mode) << std::oct << written.mode;
      EXPECT_TRUE(w.content_ok(written.bytes)) << written.bytes.substr(0, 200);
      // No temporary file is left beside the target.
      for (const std::string& f : Names_In(folder))
        if (folder + "/" + f != target && !before.count(folder + "/" + f))
          EXPECT_NE(f.front(), '.') << "left behind: " << f;
    }
  }
}

TEST(File_Safety, Every_Reader_Names_A_Project_File_That_Is_A_Folder) {
  struct Reader {
    const char* name;
    int model;
    const char* file;  // made a folder in the project
    std::vector<std::pair<const char*, const char*>> pargen;  // ParGen.xml keys, when it is no folder
    std::function<std::string(const std::string& project, const std::string& path)> run;
  };
  const auto image_build = [](const std::string&, const std::string&) {
    plat::Message_Recorder rec;
    EXPECT_FALSE(Create_Bin_Memory());
    return rec.last();
  };
  const std::vector<Reader> readers = {
      {"rule editor", 0, "ModbusM_SetAccess.xml", {},
       [](const std::string&, const std::string& path) {
         ruletest::Builtin_Texts();
         ruletest::Headless_Editor editor(fieldbus::ModbusM_Def());
         plat::Message_Recorder rec;
         editor.Editor().Show(path);
         return rec.last();
       }},
      {"communication parameters editor", 12, "ParGen.xml", {},
       [](const std::string&, const std::string& path) {
         Plain_Form_State form;
         std::string error;
         EXPECT_EQ(pargen::Load_ParGen(path, form, &error), pargen::Load_Status::Unreadable);
         return error;
       }},
      {"parameter key reader", 12, "ParGen.xml", {},
       [](const std::string&, const std::string& path) {
         ParGen_Reader reader;
         std::string reason;
         EXPECT_FALSE(reader.Load_Or_New_Project(path, 12, &reason));
         return reason;
       }},
      {"IO-Link channel editor", 12, "IOLink_SetAccess.xml", {},
       [](const std::string&, const std::string&) {
         plat::Message_Recorder rec;
         TIOLink_Set_Access editor;
         editor.Prepare_Channels();
         editor.Load_Configuration();
         return rec.last();
       }},
      {"I/O hub editor", 20000, "IO_Configuration.xml", {},
       [](const std::string&, const std::string& path) {
         TConfHW conf;
         std::string error;
         EXPECT_EQ(Load_Configuration(path, conf, &error), Conf_Load_Status::Unreadable);
         return error;
       }},
      {"OPC UA client editor", 10000, "OPC_UA_Client.xml", {},
       [](const std::string&, const std::string& path) {
         std::vector<iiot::TOPC_UA_Server> servers;
         return iiot::Load_OPC_UA_Client(path, servers).error;
       }},
      {"settings", 12, "Arbolyn.xml", {},
       [](const std::string& project, const std::string&) {
         Set_Program_Folders(project);
         std::string error;
         Read_Setting(&error);
         EXPECT_EQ(Language, "English");  // the defaults
         return error;
       }},
      {"image: parameter file", 12, "ParGen.xml", {}, image_build},
      {"image: rule file", 0, "ModbusM_SetAccess.xml", {}, image_build},
      {"image: channel file", 12, "IOLink_SetAccess.xml", {}, image_build},
      {"image: hub file", 20000, "IO_Configuration.xml", {}, image_build},
      {"image: OPC UA server file", 10000, "OPC_UA_Server.xml",
       {{"Select_Protocol_Select_Protocol", ""}, {"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Server"}},
       image_build},
      {"image: OPC UA client file", 10000, "OPC_UA_Client.xml",
       {{"Select_Protocol_Select_Protocol", ""}, {"Select_IIoT_Protocol_Select_IIoT_Protocol", "OPC UA Client"}},
       image_build},
      {"EDE export", 5, "BACnet_Slave_SetAccess.xml", {},
       [](const std::string& project, const std::string&) {
         plat::Message_Recorder rec;
         EXPECT_FALSE(fieldbus::Create_EDE_File(project + "/out.csv"));
         return rec.last();
       }},
      {"EDS export", 7, "PDO_CANopen.xml", {},
       [](const std::string& project, const std::string&) {
         plat::Message_Recorder rec;
         EXPECT_FALSE(fieldbus::Write_EDS_File(project + "/out.eds"));
         return rec.last();
       }},
      {"GSDML export", 16, "ParGen.xml", {},
       [](const std::string& project, const std::string&) {
         std::string error;
         EXPECT_FALSE(fieldbus::Write_PROFINET_XML(16, project + "/out.xml", error));
         return error;
       }},
      {"ESI export", 19, "EtherCAT_Slave.xml", {},
       [](const std::string& project, const std::string&) {
         std::string error;
         EXPECT_FALSE(iiot::Build_ESI_File(19, project + "/out.xml", error));
         return error;
       }},
      {"MIB export", 18, "SNMP_Trap.xml", {},
       [](const std::string& project, const std::string&) {
         std::string error;
         EXPECT_FALSE(iiot::Export_SNMP_MIB(18, project + "/out.mib", error));
         return error;
       }},
      {"EtherCAT import", 19, "IOLink_SetAccess.xml", {},
       [](const std::string&, const std::string&) { return iiot::Import_IO_Link_Rows(19).error; }},
      {"live view", 12, "IOLink_SetAccess.xml", {},
       [](const std::string&, const std::string& path) {
         std::vector<TIOChannel> channels;
         std::string error;
         EXPECT_FALSE(Load_Live_View_Channels(path, 4, '.', channels, &error));
         return error;
       }},
      {"update job", 10000, "ParGen.xml", {},
       [](const std::string&, const std::string&) {
         int device = 0, protocol = 0, iiot = 0;
         std::string error;
         EXPECT_FALSE(
             Read_Configuration_52X(Judge_Active_Project(dmXFamily), dmXFamily, device, protocol, iiot, &error));
         return error;
       }},
  };
  Globals_Guard guard;
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.name);
    Temp_Dir project;
    Use_Project(r.model, project.path());
    if (!r.pargen.empty()) {
      std::string xml = "<Par_Gen>";
      for (const auto& [k, v] : r.pargen) xml += std::string("<") + k + ">" + v + "</" + k + ">";
      Write_Text(ParGen_File, xml + "</Par_Gen>");
    }
    const std::string path = project.file(r.file);
    fs::create_directories(path);
    const std::string message = r.run(project.path(), path);
    EXPECT_TRUE(Starts(message, plat::Not_Regular_File_Message(path))) << message;
    EXPECT_TRUE(fs::is_directory(path));
  }
}

// Text after the root element in a file's last byte, and a zero byte where
// the end of a tag belongs: each reader refuses such a file as the string
// reader refuses the same bytes, and says why in the string reader's words.
// The same documents without that byte load, so a refusal is that byte's.
TEST(File_Safety, Every_Reader_Sees_The_Last_Byte_Of_A_File) {
  struct Outcome {
    bool refused;
    std::string message;  // what the reader shows or keeps as its reason
  };
  struct Reader {
    const char* name;
    int model;
    const char* file;
    const char* root;
    std::string inner;  // the root's content that the reader needs to load
    std::function<Outcome(const std::string& project, const std::string& path)> run;
    bool says_why = true;
  };
  const std::string device = "<ProfileBody><DeviceIdentity vendorId=\"42\" deviceId=\"257\"/></ProfileBody>";
  const std::string modbus = "<Modbus_Read/><Modbus_Write/>";
  const auto image_build = [](const std::string&, const std::string& path) {
    plat::Message_Recorder rec;
    Create_Bin_Memory();
    const std::string message = rec.last();
    return Outcome{Starts(message, "The project file \"" + path + "\" cannot be read: "), message};
  };
  const std::vector<Reader> readers = {
      {"shared loader", 12, "any.xml", "R", "",
       [](const std::string&, const std::string& path) {
         pugi::xml_document doc;
         std::string reason;
         return Outcome{!plat::Xml_Load(doc, path, &reason), reason};
       }},
      {"rule editor", 0, "ModbusM_SetAccess.xml", "ModbusM_SetAccess", modbus,
       [](const std::string&, const std::string& path) {
         ruletest::Builtin_Texts();
         ruletest::Headless_Editor editor(fieldbus::ModbusM_Def());
         plat::Message_Recorder rec;
         editor.Editor().Show(path);
         return Outcome{rec.count() > 0, rec.last()};
       }},
      {"image: rule file", 0, "ModbusM_SetAccess.xml", "ModbusM_SetAccess", modbus, image_build},
      {"IO-Link channel editor", 12, "IOLink_SetAccess.xml", "IO-Link", "",
       [](const std::string&, const std::string&) {
         plat::Message_Recorder rec;
         TIOLink_Set_Access editor;
         editor.Prepare_Channels();
         editor.Load_Configuration();
         return Outcome{rec.count() > 0, rec.last()};
       }},
      {"channel file reader", 12, "IOLink_SetAccess.xml", "IO-Link", "",
       [](const std::string& project, const std::string& path) {
         const iolink_file::Channel_File file = iolink_file::Channel_File::Read(path, project);
         return Outcome{file.Unreadable(), file.Read_Error()};
       }},
      {"image: channel file", 12, "IOLink_SetAccess.xml", "IO-Link", "", image_build},
      {"I/O hub editor", 20000, "IO_Configuration.xml", "IO_Configuration", "",
       [](const std::string&, const std::string& path) {
         TConfHW conf;
         std::string error;
         return Outcome{Load_Configuration(path, conf, &error) == Conf_Load_Status::Unreadable, error};
       }},
      {"image: hub file", 20000, "IO_Configuration.xml", "IO_Configuration", "", image_build},
      {"settings", 12, "Arbolyn.xml", "Conf_Settings", "<lastlang><language>Deutsch</language></lastlang>",
       [](const std::string& project, const std::string&) {
         Set_Program_Folders(project);
         Read_Setting();
         const bool refused = Language != "Deutsch";
         Language = "English";
         return Outcome{refused, ""};
       },
       false},
      {"IODD", 12, "device.xml", "IODevice", device,
       [](const std::string&, const std::string& path) {
         TIODD iodd;
         iodd.Decode_IODD(path, true, false);
         return Outcome{!iodd.Well_Formed(), iodd.Decode_Error()};
       }},
      {"standard definitions", 12, "IODD-StandardDefinitions1.1.xml", "IODDStandardDefinitions", "",
       [](const std::string& project, const std::string&) {
         TIODD iodd;
         iodd.StandardDef_Path = project + "/";
         iodd.Decode_IODD(testsupport::Fixture("iodd/edge_device.xml"), false, false);
         return Outcome{iodd.StandardDef_Missing(), iodd.StandardDef_Error()};
       }},
      {"live view identity", 12, "device.xml", "IODevice", device,
       [](const std::string&, const std::string& path) {
         return Outcome{!CheckIODDwithVendorDevice(path, 42, 257), ""};
       },
       false},
  };
  struct Case {
    const char* name;
    std::string damaged, whole;
  };
  const auto cases = [](const std::string& root, const std::string& inner) {
    const std::string open = "<" + root + ">" + inner, close = "</" + root + ">";
    const std::string alone = inner.empty() ? "<" + root + "/>" : open + close;
    return std::vector<Case>{
        {"text after the root", alone + "x", alone},
        {"text after a line feed", alone + "\nx", alone + "\n"},
        {"text after an end tag", open + "<a/>" + close + "z", open + "<a/>" + close},
        {"a zero byte in the end tag", open + "</" + root + std::string(1, '\0') + "junk>", open + close},
    };
  };
  Globals_Guard guard;
  for (const Reader& r : readers) {
    for (const Case& c : cases(r.root, r.inner)) {
      SCOPED_TRACE(std::string(r.name) + ", " + c.name);
      Temp_Dir project;
      Use_Project(r.model, project.path());
      const std::string path = project.file(r.file);

      pugi::xml_document doc;
      std::string reason;
      ASSERT_FALSE(plat::Xml_Load_String(doc, c.damaged, &reason));
      Write_Text(path, c.damaged);
      const Outcome damaged = r.run(project.path(), path);
      EXPECT_TRUE(damaged.refused) << damaged.message;
      if (r.says_why) EXPECT_NE(damaged.message.find(reason), std::string::npos) << damaged.message << "\n" << reason;
      EXPECT_EQ(Read_Text(path), c.damaged);

      ASSERT_TRUE(plat::Xml_Load_String(doc, c.whole, &reason)) << reason;
      Write_Text(path, c.whole);
      const Outcome whole = r.run(project.path(), path);
      EXPECT_FALSE(whole.refused) << whole.message;
    }
  }
}
