// The OPC UA server scan without a window: the answer file's lines, the
// limits, the arguments and the job with a stub search program.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "iiot/OPC_UA_Scan.h"
#include "support/Test_Support.h"

using namespace iiot;
using testsupport::Temp_Dir;

namespace {

struct Line_Case {
  const char* line;
  bool ok;
  const char* name, *node_type, *node_id, *type;
  int ns, access;
};

TEST(OPC_UA_Scan, Answer_Lines) {
  const Line_Case cases[] = {
      {"Name: Level Type: Int16 Value: 7 NodeId: ns=2;i=42 Access: 1", true, "Level", "Numeric", "42", "Int16", 2, 1},
      {"Name: Temp Type: float Value: 1.5 NodeId: ns=0;i=4294967295", true, "Temp", "Numeric", "4294967295", "Float", 0, 3},
      {"Name: Tag Type: String Value: abc NodeId: ns=3;s=Line1.Tag Access: 2", true, "Tag", "String", "Line1.Tag", "String", 3, 2},
      {"Name: G Type: Guid Value: x NodeId: ns=1;g=00010203-0405-0607-0a0b-0c0d0e0f1011", true, "G", "Guid",
       "00010203-0405-0607-0A0B-0C0D0E0F1011", "Guid", 1, 3},
      {"  Name: B Type: ByteString Value:  NodeId: ns=65535;b=AQID\r", true, "B", "ByteString", "AQID", "ByteString", 65535, 3},
      // Unreadable lines.
      {"", false, "", "", "", "", 0, 0},
      {"Name: Level Type: Int16 Value: 7", false, "", "", "", "", 0, 0},                       // no node
      {"Type: Int16 Name: Level Value: 7 NodeId: ns=2;i=42", false, "", "", "", "", 0, 0},    // order
      {"Name: L Type: Int16 Value: 7 NodeId: ns=65536;i=1", false, "", "", "", "", 0, 0},     // namespace
      {"Name: L Type: Int16 Value: 7 NodeId: ns=1;i=4294967296", false, "", "", "", "", 0, 0},
      {"Name: L Type: Int16 Value: 7 NodeId: ns=1;i=-1", false, "", "", "", "", 0, 0},
      {"Name: L Type: Int16 Value: 7 NodeId: ns=1;g=1-2", false, "", "", "", "", 0, 0},
      {"Name: L Type: Int16 Value: 7 NodeId: ns=1;x=1", false, "", "", "", "", 0, 0},
      {"Name: L Type: Int16 Value: 7 NodeId: i=1", false, "", "", "", "", 0, 0},
      {"Name: L Type: Complex Value: 7 NodeId: ns=1;i=1", false, "", "", "", "", 0, 0},       // type
      {"Name: L Type: Int16 Value: 7 NodeId: ns=1;i=1 Access: 4", false, "", "", "", "", 0, 0},
      {"Name:  Type: Int16 Value: 7 NodeId: ns=1;i=1", false, "", "", "", "", 0, 0},          // no name
  };
  for (const Line_Case& c : cases) {
    SCOPED_TRACE(c.line);
    OPC_UA_Found_Var f;
    ASSERT_EQ(Parse_Search_Line(c.line, f), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(f.node.DispalyName, c.name);
    EXPECT_EQ(f.node.NodeType(), c.node_type);
    EXPECT_EQ(f.node.NodeID(), c.node_id);
    EXPECT_EQ(f.node.VarType(), c.type);
    EXPECT_EQ(f.node.nameSpaceIndex, c.ns);
    EXPECT_EQ(f.access, c.access);
  }
}

TEST(OPC_UA_Scan, Answer_Keeps_Readable_Lines_Up_To_The_Table_Size) {
  std::string text = "garbage\n\x01\x02\xff\nName: A Type: Int16 Value: 1 NodeId: ns=1;i=1\n";
  for (int i = 0; i < 1100; ++i)
    text += "Name: V" + std::to_string(i) + " Type: Boolean Value: 0 NodeId: ns=1;i=" + std::to_string(i) + "\n";
  const auto found = Parse_Search_Result(text);
  ASSERT_EQ(found.size(), static_cast<size_t>(OPC_UA_Max_Vars));
  EXPECT_EQ(found[0].node.DispalyName, "A");
  EXPECT_EQ(found[1].node.DispalyName, "V0");
  EXPECT_TRUE(Parse_Search_Result("").empty());
  EXPECT_TRUE(Parse_Search_Result("Name: X Type: Int16 Value: 0").empty());
}

TEST(OPC_UA_Scan, Table_Row_Of_A_Found_Variable) {
  OPC_UA_Found_Var f;
  ASSERT_TRUE(Parse_Search_Line("Name: Level Type: Int16 Value: 7 NodeId: ns=2;i=42 Access: 1", f));
  EXPECT_EQ(Scan_Row_Cells(f, 1),
            (std::vector<std::string>{"1", "Y", "N", "Level", "Numeric", "42", "Int16", "2", "Read"}));
  f.access = 2;
  EXPECT_EQ(Scan_Row_Cells(f, 3)[1], "N");
  EXPECT_EQ(Scan_Row_Cells(f, 3)[2], "Y");
  EXPECT_EQ(Scan_Row_Cells(f, 3)[8], "Write");
  f.access = 0;  // no access level: both ticked
  EXPECT_EQ(Scan_Row_Cells(f, 3)[1], "Y");
  EXPECT_EQ(Scan_Row_Cells(f, 3)[2], "Y");
  EXPECT_EQ(Scan_Row_Cells(f, 3)[8], "Read/Write");
}

TEST(OPC_UA_Scan, Limits_Dialog_Check) {
  struct {
    const char *min, *max;
    int text;
  } cases[] = {{"3", "6", 0},     {"1", "1024", 0},  {" 5 ", "5", 0}, {"0", "6", 4610}, {"1025", "6", 4610},
               {"x", "6", 4610},  {"", "6", 4610},   {"3", "0", 4611}, {"3", "1025", 4611}, {"3", "", 4611},
               {"5", "4", 4612}};
  for (const auto& c : cases) EXPECT_EQ(Check_Scan_Limits(c.min, c.max), c.text) << c.min << " " << c.max;
  EXPECT_EQ(Scan_Limit_Value("7", 3), 7);
  EXPECT_EQ(Scan_Limit_Value("seven", 3), 3);
}

TEST(OPC_UA_Scan, Arguments_Cut_The_Address_To_255_Bytes_On_A_Character) {
  EXPECT_EQ(Search_Arguments("opc.tcp://h:4840", 3, 6), (std::vector<std::string>{"opc.tcp://h:4840", "3", "6"}));
  const std::string long_ascii(300, 'a');
  EXPECT_EQ(Search_Arguments(long_ascii, 1, 2)[0].size(), 255u);
  // 254 ASCII bytes, then a two-byte character across the cut.
  const std::string mixed = std::string(254, 'a') + "\xC3\xA9" + "zz";
  EXPECT_EQ(Search_Arguments(mixed, 1, 2)[0], std::string(254, 'a'));
}

// ---- The job with a stub program -----------------------------------------------

// Fast timing: passes of 3 steps of 5 ms.
OPC_UA_Scan_Timing Fast() {
  OPC_UA_Scan_Timing t;
  t.start_ms = 0;
  t.step_ms = 5;
  t.steps_per_pass = 3;
  t.max_passes = 400;
  return t;
}

void Write_Stub(const Temp_Dir& dir, const std::string& body) {
  const std::string path = dir.file(Search_Program_Name);
  std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\n" << body;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Processes whose parent is this one (running or not yet reaped).
int Children() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(e.path() / "stat");
    std::string line;
    if (!std::getline(in, line)) continue;
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 4 > line.size()) continue;
    if (std::strtol(line.c_str() + close + 4, nullptr, 10) == ::getpid()) ++n;
  }
  return n;
}

OPC_UA_Scan_Job::State Drive(OPC_UA_Scan_Job& job, int max_steps = 100000) {
  while (job.Current() == OPC_UA_Scan_Job::State::Waiting && max_steps-- > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(job.Timing().step_ms));
    job.Step();
  }
  return job.Current();
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(OPC_UA_Scan_Job, Program_Gets_The_Address_As_One_Argument_And_Its_Answer_Is_Read) {
  Temp_Dir dir;
  // The answer appears whole (by a rename): the job reads it as soon as it is there.
  Write_Stub(dir, "echo 'Name: Level Type: Int16 Value: 7 NodeId: ns=2;i=42 Access: 1' > search.tmp\n"
                  "mv search.tmp search.txt\n");
  // A stale answer of an earlier scan must not be read.
  testsupport::Write_Text(dir.file(Search_Result_Name), "Name: Old Type: Int16 Value: 7 NodeId: ns=2;i=1\n");
  OPC_UA_Scan_Job job(dir.path(), Fast());
  const std::string address = "opc.tcp://h:4840/$(touch p); x";
  ASSERT_EQ(job.Start(address, 3, 6), OPC_UA_Scan_Job::State::Waiting) << job.Error();
  // The passes are counted by the steps: the answer is there before they can run out.
  ASSERT_TRUE(testsupport::Wait_Until([&] { return std::filesystem::exists(dir.file(Search_Result_Name)); }));
  ASSERT_EQ(Drive(job), OPC_UA_Scan_Job::State::Done) << job.Error();
  EXPECT_EQ(Lines(dir.file("args.txt")), (std::vector<std::string>{address, "3", "6"}));
  EXPECT_FALSE(std::filesystem::exists(dir.file("p")));
  ASSERT_EQ(job.Found().size(), 1u);
  EXPECT_EQ(Scan_Row_Cells(job.Found()[0], 1),
            (std::vector<std::string>{"1", "Y", "N", "Level", "Numeric", "42", "Int16", "2", "Read"}));
}

TEST(OPC_UA_Scan_Job, Stale_Answer_Is_Deleted_Before_A_Program_That_Gives_None) {
  Temp_Dir dir;
  Write_Stub(dir, "exit 0\n");
  testsupport::Write_Text(dir.file(Search_Result_Name), "Name: Old Type: Int16 Value: 7 NodeId: ns=2;i=1\n");
  OPC_UA_Scan_Job job(dir.path(), Fast());
  job.Start("opc.tcp://h", 1, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.file(Search_Result_Name)));
  EXPECT_EQ(Drive(job), OPC_UA_Scan_Job::State::Done);
  EXPECT_TRUE(job.Found().empty());
  EXPECT_FALSE(job.Timed_Out());
}

TEST(OPC_UA_Scan_Job, No_Program_Gives_An_Empty_List_At_Once) {
  Temp_Dir dir;
  testsupport::Write_Text(dir.file(Search_Result_Name), "Name: Old Type: Int16 Value: 7 NodeId: ns=2;i=1\n");
  OPC_UA_Scan_Job job(dir.path(), Fast());
  EXPECT_EQ(job.Start("opc.tcp://h", 3, 6), OPC_UA_Scan_Job::State::Done);
  EXPECT_TRUE(job.Found().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file(Search_Result_Name)));
  EXPECT_FALSE(Search_Program_Present(dir.path()));
}

TEST(OPC_UA_Scan_Job, Cancel_Stops_A_Sleeping_Program_At_Once) {
  Temp_Dir dir;
  // A Cancel that waited for the program would hang the test.
  Write_Stub(dir, "echo $$ > pid.tmp\nmv pid.tmp pid.txt\nsleep 600\n"
                  "echo 'Name: Late Type: Int16 Value: 7 NodeId: ns=2;i=1' > search.txt\n");
  OPC_UA_Scan_Job job(dir.path());  // the real timing: about 307 s
  ASSERT_EQ(job.Start("opc.tcp://h", 3, 6), OPC_UA_Scan_Job::State::Waiting);
  ASSERT_TRUE(testsupport::Wait_Until([&] {
    job.Step();
    return std::filesystem::exists(dir.file("pid.txt"));
  }));
  int pid = 0;
  std::ifstream(dir.file("pid.txt")) >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_EQ(job.Current(), OPC_UA_Scan_Job::State::Waiting);
  job.Cancel();
  EXPECT_EQ(job.Current(), OPC_UA_Scan_Job::State::Cancelled);
  EXPECT_NE(::kill(pid, 0), 0);  // gone, and reaped
  EXPECT_TRUE(job.Found().empty());
  EXPECT_EQ(job.Step(), OPC_UA_Scan_Job::State::Cancelled);
}

TEST(OPC_UA_Scan_Job, Gives_Up_After_The_Bound_And_Stops_The_Program) {
  Temp_Dir dir;
  Write_Stub(dir, "echo $$ > pid.tmp\nmv pid.tmp pid.txt\nsleep 60\n");
  OPC_UA_Scan_Timing t = Fast();
  t.max_passes = 4;
  OPC_UA_Scan_Job job(dir.path(), t);
  ASSERT_EQ(job.Start("opc.tcp://h", 3, 6), OPC_UA_Scan_Job::State::Waiting);
  // The passes are counted by the steps, not by the time: the program has
  // surely started when they run out, however slow the machine is.
  ASSERT_TRUE(testsupport::Wait_Until([&] { return std::filesystem::exists(dir.file("pid.txt")); }));
  EXPECT_EQ(Drive(job), OPC_UA_Scan_Job::State::Done);
  EXPECT_TRUE(job.Timed_Out());
  EXPECT_TRUE(job.Found().empty());
  int pid = 0;
  std::ifstream(dir.file("pid.txt")) >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0);  // gone, and reaped
}

TEST(OPC_UA_Scan_Job, An_Answer_That_Is_No_File_Ends_The_Scan_With_A_Message) {
  Temp_Dir dir;
  Write_Stub(dir, "mkdir search.txt\nsleep 5\n");
  OPC_UA_Scan_Job job(dir.path(), Fast());
  ASSERT_EQ(job.Start("opc.tcp://h", 3, 6), OPC_UA_Scan_Job::State::Waiting);
  // The answer is there before the job's passes can run out.
  ASSERT_TRUE(testsupport::Wait_Until([&] { return std::filesystem::exists(dir.file("search.txt")); }));
  EXPECT_EQ(Drive(job), OPC_UA_Scan_Job::State::Failed);
  EXPECT_NE(job.Error().find("search.txt cannot be read"), std::string::npos) << job.Error();
  EXPECT_TRUE(job.Found().empty());
  // The next scan cannot delete that answer either: it does not start.
  OPC_UA_Scan_Job next(dir.path(), Fast());
  testsupport::Write_Text(dir.file("search.txt/x"), "keep");
  std::filesystem::remove(dir.file("args.txt"));
  EXPECT_EQ(next.Start("opc.tcp://h", 3, 6), OPC_UA_Scan_Job::State::Failed);
  EXPECT_NE(next.Error().find("cannot be deleted"), std::string::npos) << next.Error();
  // A program it had started would be a child of this process until stopped.
  EXPECT_EQ(Children(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("args.txt")));
}

}  // namespace
