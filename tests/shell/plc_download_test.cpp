// The PLC software download against an HTTPS server on 127.0.0.1 with a test
// CA: the questions, the file chosen, and that a failure never leaves half a
// file or spoils an existing one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Http_Client.h"
#include "platform/Messages.h"
#include "common/ULanguage.h"
#include "shell/UMain_Exports.h"
#include "shell/UPLC_Download.h"
#include "support/Http_Test_Server.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using plat::Msg_Answer;
using plat::Msg_Kind;
using testsupport::Http_Test_Server;
using testsupport::Temp_Dir;
using testsupport::Test_Reply;

namespace {

// The path every test routes on its server; the complete-transfer test checks that the download's
// one GET names exactly this path.
const char* const Package_Path = "/download/Setup_QVX_PLC.zip";

// Gives n bytes of a fixed pattern so a saved file can be compared byte for byte: byte i is
// (i*131+17) mod 256, so i=0 gives 17, i=1 gives 148 and i=2 gives 23. Because 131 is odd, each
// run of 256 bytes holds every value, zero included.
std::string Body(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 17) & 0xFF);
  return s;
}

// Gives the bare names in a folder, in directory order; the folder must exist, since
// directory_iterator throws otherwise. Callers compare against zero or one name, so the order
// never matters.
std::vector<std::string> Files_In(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

// The windows as seen by the download: records what it was asked to do.
struct Fake_View {
  // The returned path decides where the download saves, and an empty one behaves as a cancelled
  // save dialog.
  std::string chosen;             // what the "user" picks ("" = cancel)
  std::vector<std::string> asked;  // file names proposed
  // Counts of show_progress and close_progress calls; tests check that the progress window opens
  // once and closes once per transfer.
  int shown = 0, closed = 0;
  // Every progress report in arrival order; tests read the last one for the final length and
  // encoding.
  std::vector<plat::Http_Progress> progress;
  // The callbacks capture this, so the Fake_View must outlive the run that uses them; each call
  // only records, and choose_file answers with chosen.
  PLC_Download_View View() {
    PLC_Download_View v;
    v.choose_file = [this](const std::string& name) {
      asked.push_back(name);
      return chosen;
    };
    v.show_progress = [this] { ++shown; };
    v.progress = [this](const plat::Http_Progress& p) { progress.push_back(p); };
    v.close_progress = [this] { ++closed; };
    return v;
  }
};

class PLC_Download : public ::testing::Test {
 protected:
  // Fills the texts once for the suite because messages are compared by their English wording. The
  // certificates are made once in a temporary folder and are deleted before that folder in
  // TearDownTestSuite.
  static void SetUpTestSuite() {
    Fill_Texts_Part1();
    Fill_Texts_Part2();
    Fill_Texts_Part3();
    certs_dir_ = new Temp_Dir();
    certs_ = new testsupport::Test_Certificates(testsupport::Make_Test_Certificates(certs_dir_->path()));
  }
  static void TearDownTestSuite() {
    delete certs_;
    delete certs_dir_;
  }
  // Each test gets a fresh server trusted through the test CA and made the download's host. By
  // default the choice is the package's own name in the test's folder.
  void SetUp() override {
    server_ = std::make_unique<Http_Test_Server>(certs_->server_cert, certs_->server_key);
    plat::Set_Http_CA_File(certs_->ca_file);
    Set_Maker_Host_For_Run(server_->Host());
    view_.chosen = dir_.file("Setup_QVX_PLC.zip");
  }
  // Clears the host and CA file so that no later test inherits this test's server.
  void TearDown() override {
    Set_Maker_Host_For_Run("");
    plat::Set_Http_CA_File("");
  }
  static Temp_Dir* certs_dir_;
  static testsupport::Test_Certificates* certs_;
  Temp_Dir dir_;
  std::unique_ptr<Http_Test_Server> server_;
  Fake_View view_;
};
Temp_Dir* PLC_Download::certs_dir_ = nullptr;
testsupport::Test_Certificates* PLC_Download::certs_ = nullptr;

}  // namespace

TEST_F(PLC_Download, Declined_Or_Cancelled_Does_Nothing) {
  server_->Route(Package_Path, {Test_Reply::Kind::Body, 200, "PK"});
  // No or Cancel to the first question ends the run after that single message, before the save
  // dialog.
  for (Msg_Answer a : {Msg_Answer::No, Msg_Answer::Cancel}) {
    plat::Message_Recorder rec;
    rec.answers = {a};
    Run_PLC_Download(view_.View());
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.messages[0].kind, Msg_Kind::Question);
    EXPECT_EQ(rec.messages[0].text, "Do you really want to download the PLC Software?");
  }
  EXPECT_TRUE(view_.asked.empty());
  // A cancelled save dialog.
  view_.chosen.clear();
  // The save dialog is reached here, and its empty answer stops everything: no request, no file
  // and no progress window.
  plat::Message_Recorder rec;
  Run_PLC_Download(view_.View());
  EXPECT_EQ(rec.count(), 1u);
  EXPECT_EQ(view_.asked, std::vector<std::string>{"Setup_QVX_PLC.zip"});
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_TRUE(Files_In(dir_.path()).empty());
  EXPECT_EQ(view_.shown, 0);
}

TEST_F(PLC_Download, Existing_File_Kept_When_Not_Confirmed_Or_Not_Replaceable) {
  server_->Route(Package_Path, {Test_Reply::Kind::Body, 200, "PK-new"});
  testsupport::Write_Text(view_.chosen, "old");
  for (Msg_Answer a : {Msg_Answer::No, Msg_Answer::Cancel}) {
    plat::Message_Recorder rec;
    // Yes to the download, then No or Cancel to the overwrite question; in both cases the old
    // content must survive.
    rec.answers = {Msg_Answer::Yes, a};
    Run_PLC_Download(view_.View());
    ASSERT_EQ(rec.count(), 2u);
    EXPECT_EQ(rec.messages[1].text, "The File already exists, do you want to overwritten?");
    EXPECT_EQ(testsupport::Read_Text(view_.chosen), "old");
  }
  EXPECT_TRUE(server_->Requests().empty());

  // A folder of that name cannot be replaced: 1508 before any transfer.
  view_.chosen = dir_.file("folder.zip");
  fs::create_directory(view_.chosen);
  plat::Message_Recorder rec;
  Run_PLC_Download(view_.View());
  // The messages are the question, the overwrite question and an error, all before any request
  // goes out.
  ASSERT_EQ(rec.count(), 3u);
  EXPECT_EQ(rec.messages[2].kind, Msg_Kind::Error);
  EXPECT_EQ(rec.messages[2].text, "Error! Not able to delete the file");
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_EQ(view_.shown, 0);
}

TEST_F(PLC_Download, Complete_Transfer_Saves_Exactly_The_Body) {
  // The body is 1<<20 = 1048576 bytes, large enough to need many reads and progress reports.
  const std::string body = Body(1 << 20);
  server_->Route(Package_Path, {Test_Reply::Kind::Body, 200, body});
  plat::Message_Recorder rec;
  Run_PLC_Download(view_.View());
  ASSERT_EQ(server_->Requests().size(), 1u);
  EXPECT_EQ(server_->Requests()[0].request_line, "GET /download/Setup_QVX_PLC.zip HTTP/1.1");
  EXPECT_EQ(testsupport::Read_Text(view_.chosen), body);
  // Only the final name is present, so no temporary or partial file is left beside it.
  EXPECT_EQ(Files_In(dir_.path()), std::vector<std::string>{"Setup_QVX_PLC.zip"});
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_EQ(rec.messages[1].kind, Msg_Kind::Information);
  EXPECT_EQ(rec.messages[1].text, "Download Terminated!");
  EXPECT_EQ(view_.shown, 1);
  EXPECT_EQ(view_.closed, 1);
  ASSERT_FALSE(view_.progress.empty());
  EXPECT_EQ(view_.progress.back().content_length, static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(view_.progress.back().received, static_cast<std::int64_t>(body.size()));

  // Chunked: no length, the file is complete all the same; it replaces the
  // old one after Yes to 1507.
  server_->Route(Package_Path, {Test_Reply::Kind::Chunked, 200, body + "tail"});
  // Clears the progress and messages so the counts cover this run only; the file from the first
  // run now exists, which brings in the overwrite question and makes three messages.
  view_.progress.clear();
  rec.clear();
  Run_PLC_Download(view_.View());
  EXPECT_EQ(testsupport::Read_Text(view_.chosen), body + "tail");
  ASSERT_EQ(rec.count(), 3u);
  EXPECT_EQ(rec.last(), "Download Terminated!");
  ASSERT_FALSE(view_.progress.empty());
  EXPECT_EQ(view_.progress.back().transfer_encoding, "chunked");
  // With chunked encoding there is no declared length, reported as -1, yet the saved file is still
  // complete.
  EXPECT_EQ(view_.progress.back().content_length, -1);
}

TEST_F(PLC_Download, Failures_Leave_No_File_And_Keep_An_Old_One) {
  // 300000 bytes, of which the reply of kind Cut delivers only part after a 200 status.
  const std::string body = Body(300000);
  struct Case {
    const char* what;
    Test_Reply reply;
  } cases[] = {
      {"404", {Test_Reply::Kind::Body, 404, "missing"}},
      {"cut", {Test_Reply::Kind::Cut, 200, body}},
  };
  for (const Case& c : cases) {
    server_->Route(Package_Path, c.reply);
    plat::Message_Recorder rec;
    // Reset for each case, so every failing run must close its own progress window exactly once.
    view_.closed = 0;
    Run_PLC_Download(view_.View());
    ASSERT_EQ(rec.count(), 2u) << c.what;
    EXPECT_EQ(rec.messages[1].kind, Msg_Kind::Error) << c.what;
    // rfind at position 0 tests that the text begins with "Error! ".
    EXPECT_EQ(rec.messages[1].text.rfind("Error! ", 0), 0u) << rec.messages[1].text;
    EXPECT_EQ(view_.closed, 1) << c.what;
    // A failed transfer leaves nothing behind, not even a partial file.
    EXPECT_TRUE(Files_In(dir_.path()).empty()) << c.what;
  }
  // Yes to 1507 and then a failure: the old file is intact.
  testsupport::Write_Text(view_.chosen, "old package");
  // The route from the last case, the cut reply, is still active, so this run fails after the
  // overwrite is confirmed.
  plat::Message_Recorder rec;
  Run_PLC_Download(view_.View());
  ASSERT_EQ(rec.count(), 3u);
  EXPECT_EQ(rec.messages[2].kind, Msg_Kind::Error);
  EXPECT_EQ(testsupport::Read_Text(view_.chosen), "old package");
  // The old package stays the only entry, untouched.
  EXPECT_EQ(Files_In(dir_.path()), std::vector<std::string>{"Setup_QVX_PLC.zip"});
}

TEST_F(PLC_Download, Untrusted_Server_Gets_No_Request_And_No_File) {
  // This certificate is not issued by the test CA, so the client must reject the server.
  Http_Test_Server untrusted(certs_->untrusted_cert, certs_->untrusted_key);
  untrusted.Route(Package_Path, {Test_Reply::Kind::Body, 200, "PK-evil"});
  Set_Maker_Host_For_Run(untrusted.Host());
  plat::Message_Recorder rec;
  Run_PLC_Download(view_.View());
  ASSERT_EQ(rec.count(), 2u);
  EXPECT_EQ(rec.messages[1].kind, Msg_Kind::Error);
  // The TLS check fails before any HTTP request is sent.
  EXPECT_TRUE(untrusted.Requests().empty());
  EXPECT_TRUE(Files_In(dir_.path()).empty());
}
