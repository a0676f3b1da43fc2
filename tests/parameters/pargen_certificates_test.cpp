// Certificate and key files copied into the project's Certificates folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "parameters/ParGen_Certificates.h"
#include "platform/Messages.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using namespace pargen;
using testsupport::Read_Text;
using testsupport::Temp_Dir;
using testsupport::Write_Text;

namespace {

// The question text must match exactly; Same_Name_From_Elsewhere_Asks_Before_Overwriting compares
// it in full.
const char Question[] = "This file is already present in Certificates folder. Do you want to overwrite?";

// Members are initialised in declaration order, so dir exists before path, certs and outside are
// built from it; certs itself is not created here, so tests can see whether Pick_Certificate
// creates it.
struct Project {
  Temp_Dir dir;
  std::string path = dir.file("Proj");
  std::string certs = path + "/Certificates";
  std::string outside = dir.file("outside");
  Project() {
    fs::create_directories(path);
    fs::create_directories(outside);
  }
};

// Even when the chooser returns an empty path, the Certificates folder must exist afterwards, and
// no message is shown.
TEST(Certificates, Cancelled_Dialog_Still_Creates_The_Folder) {
  Project p;
  plat::Message_Recorder rec;
  Cert_Result r = Pick_Certificate(p.path, [] { return std::string(); });
  EXPECT_EQ(r.outcome, Cert_Outcome::Cancelled);
  EXPECT_FALSE(r.Fills_Field());
  EXPECT_TRUE(fs::is_directory(p.certs));
  EXPECT_EQ(rec.count(), 0u);
}

TEST(Certificates, New_File_Is_Copied_Without_Asking) {
  Project p;
  Write_Text(p.outside + "/ca.pem", "CA DATA");
  plat::Message_Recorder rec;
  Cert_Result r = Pick_Certificate(p.path, [&] { return p.outside + "/ca.pem"; });
  EXPECT_EQ(r.outcome, Cert_Outcome::Copied);
  EXPECT_EQ(r.name, "ca.pem");
  EXPECT_EQ(Read_Text(p.certs + "/ca.pem"), "CA DATA");
  EXPECT_EQ(rec.count(), 0u);
}

// A file chosen from inside Certificates is neither copied nor questioned and keeps its content.
TEST(Certificates, File_Already_In_The_Folder_Is_Taken_As_It_Is) {
  Project p;
  fs::create_directories(p.certs);
  Write_Text(p.certs + "/client.crt", "IN FOLDER");
  plat::Message_Recorder rec;
  Cert_Result r = Pick_Certificate(p.path, [&] { return p.certs + "/client.crt"; });
  EXPECT_EQ(r.outcome, Cert_Outcome::Same_File);
  EXPECT_EQ(r.name, "client.crt");
  EXPECT_EQ(Read_Text(p.certs + "/client.crt"), "IN FOLDER");
  EXPECT_EQ(rec.count(), 0u);
}

// The same file chosen as certs/./client.crt or through a symbolic link to the project must still
// count as Same_File; where links cannot be made the test is skipped.
TEST(Certificates, The_Copy_In_The_Folder_Is_Recognised_Under_Another_Spelling) {
  Project p;
  fs::create_directories(p.certs);
  Write_Text(p.certs + "/client.crt", "IN FOLDER");
  const std::string link = p.dir.file("link_to_project");
  std::error_code ec;
  fs::create_directory_symlink(p.path, link, ec);
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  for (const std::string& chosen : {p.certs + "/./client.crt", link + "/Certificates/client.crt"}) {
    plat::Message_Recorder rec;
    Cert_Result r = Pick_Certificate(p.path, [&] { return chosen; });
    EXPECT_EQ(r.outcome, Cert_Outcome::Same_File) << chosen;
    EXPECT_EQ(r.name, "client.crt") << chosen;
    EXPECT_EQ(rec.count(), 0u) << chosen;
    EXPECT_EQ(Read_Text(p.certs + "/client.crt"), "IN FOLDER");
  }
}

TEST(Certificates, Same_Name_From_Elsewhere_Asks_Before_Overwriting) {
  struct C {
    plat::Msg_Answer answer;
    bool replaced;
  };
  // One run per answer, each with a fresh project: Yes copies NEW over OLD, No and Cancel keep OLD
  // and give Declined.
  for (const C& c : {C{plat::Msg_Answer::Yes, true}, C{plat::Msg_Answer::No, false},
                     C{plat::Msg_Answer::Cancel, false}}) {
    Project p;
    fs::create_directories(p.certs);
    Write_Text(p.certs + "/key.pem", "OLD");
    Write_Text(p.outside + "/key.pem", "NEW");
    plat::Message_Recorder rec;
    rec.answers.push_back(c.answer);
    Cert_Result r = Pick_Certificate(p.path, [&] { return p.outside + "/key.pem"; });
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.messages[0].kind, plat::Msg_Kind::Question);
    EXPECT_EQ(rec.messages[0].text, Question);
    EXPECT_EQ(r.Fills_Field(), c.replaced);
    EXPECT_EQ(r.outcome, c.replaced ? Cert_Outcome::Copied : Cert_Outcome::Declined);
    EXPECT_EQ(Read_Text(p.certs + "/key.pem"), c.replaced ? "NEW" : "OLD");
    if (c.replaced) {
      EXPECT_EQ(r.name, "key.pem");
    }
  }
}

// fs::is_empty throws on a missing path, so this also checks that the folder is created when the
// chosen file does not exist.
TEST(Certificates, Missing_File_Changes_Nothing) {
  Project p;
  plat::Message_Recorder rec;
  Cert_Result r = Pick_Certificate(p.path, [&] { return p.outside + "/nothing.pem"; });
  EXPECT_EQ(r.outcome, Cert_Outcome::Not_Found);
  EXPECT_FALSE(r.Fills_Field());
  EXPECT_TRUE(fs::is_empty(p.certs));
}

TEST(Certificates, Failed_Copy_Is_Reported_And_Fills_Nothing) {
  Project p;
  // A folder under the target name makes the copy fail after the user answers Yes to the overwrite
  // question.
  fs::create_directories(p.certs + "/server.pem");  // a folder where the copy should go
  Write_Text(p.outside + "/server.pem", "SERVER");
  plat::Message_Recorder rec;
  rec.answers.push_back(plat::Msg_Answer::Yes);
  Cert_Result r = Pick_Certificate(p.path, [&] { return p.outside + "/server.pem"; });
  EXPECT_EQ(r.outcome, Cert_Outcome::Copy_Failed);
  EXPECT_FALSE(r.Fills_Field());
  // Two messages: the overwrite question first, then the error naming the file.
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_EQ(rec.messages[1].kind, plat::Msg_Kind::Error);
  EXPECT_NE(rec.messages[1].text.find("server.pem"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(p.certs + "/server.pem"));
}

// With an empty project path the chooser is never called, one message is shown and the outcome is
// No_Folder.
TEST(Certificates, Without_A_Project_Nothing_Is_Created) {
  plat::Message_Recorder rec;
  bool asked = false;
  Cert_Result r = Pick_Certificate("", [&] {
    asked = true;
    return std::string("/tmp/x.pem");
  });
  EXPECT_EQ(r.outcome, Cert_Outcome::No_Folder);
  EXPECT_FALSE(asked);
  EXPECT_EQ(rec.count(), 1u);
}

TEST(Certificates, Same_File_For_Two_Fields_Keeps_One_Copy) {
  Project p;
  Write_Text(p.outside + "/both.pem", "X");
  plat::Message_Recorder rec;
  Cert_Result a = Pick_Certificate(p.path, [&] { return p.outside + "/both.pem"; });
  // The first pick copies without a question; the second finds the same name, so its Yes is queued
  // only now.
  rec.answers.push_back(plat::Msg_Answer::Yes);
  Cert_Result b = Pick_Certificate(p.path, [&] { return p.outside + "/both.pem"; });
  EXPECT_EQ(a.name, "both.pem");
  EXPECT_EQ(b.name, "both.pem");
  size_t files = 0;
  // Counts every entry in Certificates; a single entry shows both picks share one copy.
  for (auto& e : fs::directory_iterator(p.certs)) (void)e, ++files;
  EXPECT_EQ(files, 1u);
}

}  // namespace
