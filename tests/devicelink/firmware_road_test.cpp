// The firmware road of an IO-Link hub device against a loopback HTTPS server
// with a test CA, a fake pinger and a stub updater.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "devicelink/UFirmware_Road.h"
#include "platform/Http_Client.h"
#include "platform/Xml_File.h"
#include "support/Http_Test_Server.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using namespace fwroad;
using testsupport::Read_Text;
using testsupport::Temp_Dir;
using testsupport::Test_Reply;
using testsupport::Write_Text;

TEST(Firmware_Versions, Conversion_And_Comparison) {
  int64_t a = 0, b = 0;
  EXPECT_TRUE(Conv_Version(" 1 . 5 ", a, b));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 5);
  EXPECT_FALSE(Conv_Version("1.2.3", a, b));
  EXPECT_FALSE(Conv_Version("15", a, b));
  EXPECT_FALSE(Conv_Version("-1.2", a, b));
  EXPECT_FALSE(Conv_Version("1.99999999999999999999", a, b));

  struct Case {
    const char* test;
    const char* last;
    bool newer;
  } cases[] = {
      {"1.10", "1.9", true}, {"1.9", "1.10", false}, {"2.0", "2.0", false}, {"1.0", "", true},
      {"1.0", "  ", true},   {"", "", false},        {"1.2.3", "1.0", false}, {"2.0", "1.2.3", false},
      {"abc", "", true},     {"1.0", "0.65536", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Check_Version_Is_Major(c.test, c.last), c.newer) << c.test << " vs " << c.last;
}

TEST(Firmware_Versions, Newest_Entry_Of_A_List) {
  struct Case {
    std::string json;
    std::string file, version;
  } cases[] = {
      {R"({"versions":[{"file_name":"a.bin","version":"1.2"},{"file_name":"b.bin","version":"1.10"},{"file_name":"c.bin","version":"1.9"}]})",
       "b.bin", "1.10"},
      // an entry whose version is not major.minor is no entry, first or later
      {R"({"versions":[{"file_name":"a.bin","version":"1.2.3"},{"file_name":"b.bin","version":"3.1"}]})", "b.bin", "3.1"},
      {R"({"versions":[{"file_name":"a.bin","version":"1.2"},{"file_name":"b.bin","version":"1.2.3"}]})", "a.bin", "1.2"},
      {R"({"versions":[{"file_name":"a.bin","version":"abc"},{"file_name":"b.bin","version":"0.1"}]})", "b.bin", "0.1"},
      // equal highest: the earlier wins
      {R"({"versions":[{"file_name":"a.bin","version":"2.0"},{"file_name":"b.bin","version":"2.0"}]})", "a.bin", "2.0"},
      // unusable names are skipped
      {R"({"versions":[{"file_name":"../x.bin","version":"9.0"},{"file_name":"/etc/x","version":"9.0"},{"file_name":"..","version":"9.0"},{"file_name":"ok.bin","version":"1.0"}]})",
       "ok.bin", "1.0"},
      {R"({"versions":[{"file_name":"a.bin","version":3},{"file_name":"b.bin"},7,{"file_name":"c.bin","version":"1.1"}]})", "c.bin", "1.1"},
      {"not json", "", ""},
      {"", "", ""},
      {R"([{"file_name":"a.bin","version":"1.0"}])", "", ""},
      {R"({"versions":{"file_name":"a.bin","version":"1.0"}})", "", ""},
      {R"({"versions":[]})", "", ""},
      {"\xEF\xBB\xBF" R"({"versions":[{"file_name":"a.bin","version":"1.0"}]})", "a.bin", "1.0"},
  };
  for (const auto& c : cases) {
    const Firm_Version v = Find_Last_Version(c.json);
    EXPECT_EQ(v.file_name, c.file) << c.json;
    EXPECT_EQ(v.version, c.version) << c.json;
  }
  // UTF-16 little endian with its mark
  const std::string utf8 = R"({"versions":[{"file_name":"u.bin","version":"3.4"}]})";
  std::string utf16 = "\xFF\xFE";
  for (char ch : utf8) {
    utf16 += ch;
    utf16 += '\0';
  }
  EXPECT_EQ(Find_Last_Version(utf16).file_name, "u.bin");
}

// What a list gives when it gives no entry, and keys given twice (the last
// one counts) or at other depths.
TEST(Firmware_Versions, Why_A_List_Gives_No_Entry) {
  const struct Case {
    std::string json;
    std::string file, reason;
  } cases[] = {
      {"not json", "", "it is not valid JSON"},
      {"", "", "it is not valid JSON"},
      {R"({"versions":[{"file_name":"a.bin","version":"1.0"}]} x)", "", "it is not valid JSON"},
      {R"([{"versions":[{"file_name":"a.bin","version":"1.0"}]}])", "", "it has no array \"versions\""},
      {R"({"other":{"versions":[{"file_name":"a.bin","version":"1.0"}]}})", "", "it has no array \"versions\""},
      {R"({"versions":[{"file_name":"a.bin","version":"1.0"}],"versions":7})", "", "it has no array \"versions\""},
      {R"({"versions":[],"versions":[{"file_name":"b.bin","version":"1.0"}]})", "b.bin", ""},
      {R"({"versions":[{"file_name":"a.bin","version":"9.0"}],"versions":[{"file_name":"b.bin","version":"1.0"}]})",
       "b.bin", ""},
      {R"({"versions":[]})", "", "it names no usable firmware"},
      {R"({"versions":[{"file_name":"a.bin","version":""}]})", "",
       "it names no usable firmware (entry 1: its version is not two whole numbers joined by a point)"},
      {R"({"versions":[{"file_name":{"file_name":"a.bin"},"version":"1.0"}]})", "",
       "it names no usable firmware (entry 1: its file_name is missing or not a text)"},
      {R"({"versions":[[{"file_name":"a.bin","version":"1.0"}]]})", "",
       "it names no usable firmware (entry 1: it is not an object)"},
      {R"({"versions":[{"file_name":"a.bin","file_name":5,"version":"1.0"}]})", "",
       "it names no usable firmware (entry 1: its file_name is missing or not a text)"},
      // the first entry refused is named; a later list of the same key starts afresh
      {R"({"versions":[{"file_name":"a.bin","version":"1.0","version":null},{"file_name":"a/b","version":"1.0"}]})", "",
       "it names no usable firmware (entry 1: its version is missing or not a text)"},
      {R"({"versions":[7],"versions":[{"file_name":"a.bin"},{"file_name":"a/b","version":"1.0"}]})", "",
       "it names no usable firmware (entry 1: its version is missing or not a text)"},
      {R"({"versions":[{"file_name":5,"file_name":"a.bin","version":"1.0","x":{"version":"9"}}]})", "a.bin", ""},
  };
  for (const auto& c : cases) {
    std::string reason;
    const Firm_Version v = Find_Last_Version(c.json, &reason);
    EXPECT_EQ(v.file_name, c.file) << c.json;
    EXPECT_EQ(reason, c.reason) << c.json;
    EXPECT_EQ(v.version, c.file.empty() ? "" : "1.0") << c.json;
  }
}

TEST(Firmware_Versions, Plain_File_Names) {
  for (const char* ok : {"hub_1_5.bin", "versions.json", "A-1.0.bin", "..x"}) EXPECT_TRUE(Is_Plain_File_Name(ok)) << ok;
  for (const char* bad : {"", ".", "..", "../x.bin", "a/b", "a\\b", "a b", "x\n"}) EXPECT_FALSE(Is_Plain_File_Name(bad)) << bad;
}

// An entry's version must be two whole numbers joined by a point, at most 32
// characters, and its file not the list itself; the reason of an unusable
// entry carries nothing of its text.
TEST(Firmware_Versions, A_Version_Is_Two_Numbers_And_The_List_Is_No_Firmware) {
  const std::string not_numbers = "its version is not two whole numbers joined by a point";
  const std::string too_long = "its version is longer than 32 characters";
  const struct Case {
    std::string file, version;
    std::string why;  // "" usable
  } cases[] = {
      {"a.bin", "1.5", ""},
      {"a.bin", " 1 . 5 ", ""},
      {"a.bin", "1.5\\r\\n", ""},  // blanks around the numbers, as Conv_Version reads them
      {"a.bin", std::string(14, ' ') + "1.5" + std::string(15, ' '), ""},  // 32 characters
      {"a.bin", std::string(15, ' ') + "1.5" + std::string(15, ' '), too_long},
      {"a.bin", "2." + std::string(1 << 20, '0'), too_long},
      {"a.bin", "2.0\\r\\nStart Firmware Update", not_numbers},
      {"a.bin", "1.2.3", not_numbers},
      {"a.bin", "15", not_numbers},
      {"a.bin", "", not_numbers},
      {"a.bin", "a.b", not_numbers},
      {"a.bin", "1.-2", not_numbers},
      {"a.bin", "1.1234567890", not_numbers},
      {"versions.json", "2.0", "its file_name is the name of the list itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version.substr(0, 40));
    const std::string entry = R"({"file_name":")" + c.file + R"(","version":")" + c.version + R"("})";
    std::string reason;
    const Firm_Version v = Find_Last_Version(R"({"versions":[)" + entry + "]}", &reason);
    if (c.why.empty()) {
      EXPECT_EQ(v.file_name, c.file);
      EXPECT_FALSE(v.version.empty());
      EXPECT_EQ(reason, "");
      continue;
    }
    EXPECT_EQ(v.file_name, "");
    EXPECT_EQ(v.version, "");
    EXPECT_EQ(reason, std::string(No_Usable_Firmware) + " (entry 1: " + c.why + ")");
    // an unusable entry is skipped: a usable one after it is taken
    const Firm_Version next =
        Find_Last_Version(R"({"versions":[)" + entry + R"(,{"file_name":"b.bin","version":"0.1"}]})", &reason);
    EXPECT_EQ(next.file_name, "b.bin");
    EXPECT_EQ(next.version, "0.1");
  }
}

TEST(Firmware_Versions, Download_Percent) {
  EXPECT_EQ(Download_Percent("", 100, 57), 57);
  EXPECT_EQ(Download_Percent("", 3, 2), 66);
  EXPECT_EQ(Download_Percent("Chunked", 100, 57), -1);
  EXPECT_EQ(Download_Percent("", 0, 57), -1);
  EXPECT_EQ(Download_Percent("", -1, 57), -1);
}

namespace {

const std::string List_15 = R"({"versions":[{"file_name":"hub_1_4.bin","version":"1.4"},{"file_name":"hub_1_5.bin","version":"1.5"}]})";

class Firmware_Road : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Set_Http_CA_File(certs_->ca_file);
    server_ = std::make_unique<testsupport::Http_Test_Server>(certs_->server_cert, certs_->server_key);
    hub_ = dir_.path() + "/MASTER/Firmware/Hub/";
    fs::create_directories(hub_);
    parts_.log.clear = [this] { lines_.clear(); };
    parts_.log.add = [this](const std::string& l) {
      lines_.push_back(l);
      return static_cast<int>(lines_.size()) - 1;
    };
    parts_.log.replace = [this](int i, const std::string& l) {
      lines_.at(i) = l;
      history_.push_back(l);
    };
    parts_.pinger = [this](const std::string& address, int) {
      pinged_ = address;
      plat::Echo_Result r;
      r.status = internet_ ? plat::Echo_Status::Reply : plat::Echo_Status::No_Reply;
      return r;
    };
    parts_.base_url = "https://" + server_->Host() + Hub_Firmware_Server_Path;
    parts_.ask = [this](const std::string& q) {
      questions_.push_back(q);
      plat::Msg_Answer a = answers_.empty() ? plat::Msg_Answer::Yes : answers_.front();
      if (!answers_.empty()) answers_.erase(answers_.begin());
      return a;
    };
    parts_.show_error = [this](const std::string& e) { errors_.push_back(e); };
    parts_.hub_folder = hub_;
    parts_.program_folder = dir_.path();
    parts_.ip_address = "127.0.0.1";
    parts_.channel = 3;
    parts_.model = 12;
    Stub_Updater("Ethernet_Update.exe");
  }
  void TearDown() override { plat::Set_Http_CA_File(""); }

  void Stub_Updater(const std::string& name) {
    const std::string path = dir_.file(name);
    Write_Text(path, "#!/bin/sh\necho run >> runs.txt\n");
    chmod(path.c_str(), 0755);
  }
  int Runs() const {
    if (!fs::exists(dir_.file("runs.txt"))) return 0;
    const std::string t = Read_Text(dir_.file("runs.txt"));
    return static_cast<int>(std::count(t.begin(), t.end(), '\n'));
  }
  void Route(const std::string& name, const Test_Reply& r) { server_->Route(std::string(Hub_Firmware_Server_Path) + name, r); }
  bool Job_Exists() const { return fs::exists(dir_.file("Ethernet_Update.xml")); }

  const testsupport::Test_Certificates* certs_ = &testsupport::Program_Test_Certificates();
  std::unique_ptr<testsupport::Http_Test_Server> server_;
  Temp_Dir dir_;
  std::string hub_;
  Firmware_Road_Parts parts_;
  std::vector<std::string> lines_, history_, questions_, errors_;
  std::vector<plat::Msg_Answer> answers_;
  std::string pinged_;
  bool internet_ = true;
};

}  // namespace

TEST_F(Firmware_Road, Newest_Already_Present_Offline_Starts_The_Update) {
  Route("versions.json", {Test_Reply::Kind::Body, 200, List_15});
  Write_Text(hub_ + "hub_1_5.bin", "old image");
  const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_, (std::vector<std::string>{"Firmware Update Start...", "Check Internet Connection...OK",
                                              "Check for new version online...1.5",
                                              "Current firmware version of device...1.4",
                                              "Firmware Version 1.5 already present offline", "Start Firmware Update"}));
  EXPECT_EQ(pinged_, Internet_Test_Address);
  EXPECT_TRUE(questions_.empty());
  EXPECT_TRUE(r.job_written);
  EXPECT_EQ(Runs(), 1);
  EXPECT_EQ(Read_Text(hub_ + "hub_1_5.bin"), "old image");

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(dir_.file("Ethernet_Update.xml").c_str()));
  const auto root = doc.child("Ethernet_Update");
  EXPECT_STREQ(root.child_value("IO_Link_Update_Channel"), "3");
  EXPECT_STREQ(root.child_value("IP_Address_Dev"), "127.0.0.1");
  EXPECT_STREQ(root.child_value("Title"), "Qalvex - IO-Link Ethernet Update");
  const std::string path = hub_ + "hub_1_5.bin";
  const std::pair<pugi::xml_node, const char*> ops[] = {{root, "0x8000"},
                                                         {root.child("STM32"), "0x08040000"},
                                                         {root.child("IMXRT"), "0x70040000"}};
  for (const auto& [block, start] : ops) {
    const auto op = block.child("Operations").child("Operation");
    EXPECT_EQ(op.child_value("Ope_FileName"), path);
    EXPECT_STREQ(op.child_value("Ope_Start_Address"), start);
  }
}

TEST_F(Firmware_Road, Partner_Edition_Runs_Its_Own_Updater) {
  Stub_Updater("Ethernet_Update_Mivano.exe");
  fs::remove(dir_.file("Ethernet_Update.exe"));
  parts_.model = 11000;
  Route("versions.json", {Test_Reply::Kind::Body, 200, List_15});
  Write_Text(hub_ + "hub_1_5.bin", "image");
  const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
  EXPECT_TRUE(r.updater_started);
  EXPECT_EQ(Runs(), 1);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(dir_.file("Ethernet_Update.xml").c_str()));
  EXPECT_STREQ(doc.child("Ethernet_Update").child_value("Title"), "Mivano - IO-Link Ethernet Update");
}

TEST_F(Firmware_Road, Missing_Updater_Is_Named) {
  fs::remove(dir_.file("Ethernet_Update.exe"));
  Route("versions.json", {Test_Reply::Kind::Body, 200, List_15});
  Write_Text(hub_ + "hub_1_5.bin", "image");
  const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
  EXPECT_FALSE(r.updater_started);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("Ethernet_Update.exe"), std::string::npos);
}

TEST_F(Firmware_Road, No_Internet_And_No_Local_List) {
  internet_ = false;
  const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_, (std::vector<std::string>{"Firmware Update Start...", "Check Internet Connection...Not Available",
                                              "Check for version offline...Not Available"}));
  EXPECT_TRUE(questions_.empty());
  EXPECT_FALSE(Job_Exists());
  EXPECT_FALSE(r.internet);
  EXPECT_TRUE(server_->Requests().empty());
}

TEST_F(Firmware_Road, No_Internet_Uses_The_Local_List) {
  internet_ = false;
  Write_Text(hub_ + "versions.json", List_15);
  Write_Text(hub_ + "hub_1_5.bin", "image");
  Check_Online_Firmware(parts_, "1.0");
  EXPECT_EQ(lines_, (std::vector<std::string>{"Firmware Update Start...", "Check Internet Connection...Not Available",
                                              "Check for version offline...1.5", "Start Firmware Update"}));
  EXPECT_EQ(Runs(), 1);
}

TEST_F(Firmware_Road, Cancel_And_No_Answers) {
  Route("versions.json", {Test_Reply::Kind::Body, 200, List_15});
  answers_ = {plat::Msg_Answer::Cancel};
  Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_.back(), "Aborting Update");
  EXPECT_EQ(lines_.size(), 5u);
  EXPECT_EQ(questions_, std::vector<std::string>{"A New Main Firmware Version is Available. Do you Want to Download it?"});
  EXPECT_FALSE(Job_Exists());

  // No: the local list is consulted and may still choose a file from it
  questions_.clear();
  answers_ = {plat::Msg_Answer::No};
  Write_Text(hub_ + "versions.json", R"({"versions":[{"file_name":"hub_1_4x.bin","version":"1.45"}]})");
  Write_Text(hub_ + "hub_1_4x.bin", "image");
  Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_[4], "Aborting Download New Version of Firmware");
  EXPECT_EQ(lines_[5], "Check for version offline...1.45");
  EXPECT_EQ(lines_[6], "Start Firmware Update");
  EXPECT_EQ(Runs(), 1);
  EXPECT_EQ(server_->Requests().size(), 2u);  // the two lists, no firmware
}

TEST_F(Firmware_Road, Force_Question_When_Not_Newer) {
  Route("versions.json", {Test_Reply::Kind::Body, 200, R"({"versions":[{"file_name":"hub_2_0.bin","version":"2.0"}]})"});
  answers_ = {plat::Msg_Answer::No};
  Check_Online_Firmware(parts_, "2.0");
  EXPECT_EQ(questions_, std::vector<std::string>{"The Current Firmware Version is 2.0. The last version is 2.0. Do "
                                                 "you want to force the installation of this Firmware?"});
  EXPECT_FALSE(Job_Exists());

  // Yes with the file present: the update starts without a download
  questions_.clear();
  answers_ = {plat::Msg_Answer::Yes};
  Write_Text(hub_ + "hub_2_0.bin", "image");
  const Firmware_Road_Result r = Check_Online_Firmware(parts_, "2.0");
  EXPECT_EQ(questions_.size(), 1u);
  EXPECT_EQ(r.chosen, "hub_2_0.bin");
  EXPECT_EQ(Runs(), 1);
}

TEST_F(Firmware_Road, Download_With_Length_Shows_Percentages) {
  const std::string image(200000, 'F');
  Route("versions.json", {Test_Reply::Kind::Body, 200, List_15});
  Route("hub_1_5.bin", {Test_Reply::Kind::Body, 200, image});
  Write_Text(hub_ + "versions.json", "old list");
  const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_, (std::vector<std::string>{
                        "Firmware Update Start...", "Check Internet Connection...OK", "Check for new version online...1.5",
                        "Current firmware version of device...1.4", "Deleting file... versions.json",
                        "Download file versions.json...Finished", "Download file hub_1_5.bin...Finished",
                        "Start Firmware Update"}));
  EXPECT_EQ(Read_Text(hub_ + "hub_1_5.bin"), image);
  EXPECT_EQ(Read_Text(hub_ + "versions.json"), List_15);
  EXPECT_EQ(r.chosen, "hub_1_5.bin");
  EXPECT_EQ(Runs(), 1);
  // every intermediate line of the firmware is a percentage
  bool saw_percent = false;
  for (const auto& h : history_) {
    if (h.rfind("Download file hub_1_5.bin...", 0) != 0 || h.find("Finished") != std::string::npos) continue;
    ASSERT_EQ(h.back(), '%') << h;
    saw_percent = true;
  }
  EXPECT_TRUE(saw_percent);
  EXPECT_NE(std::find(history_.begin(), history_.end(), "Download file hub_1_5.bin...100%"), history_.end());
}

TEST_F(Firmware_Road, Chunked_Download_Shows_No_Percentage) {
  Route("versions.json", {Test_Reply::Kind::Body, 200, List_15});
  Route("hub_1_5.bin", {Test_Reply::Kind::Chunked, 200, std::string(50000, 'C')});
  Check_Online_Firmware(parts_, "1.4");
  for (const auto& h : history_) {
    if (h.find("hub_1_5.bin") != std::string::npos) {
      EXPECT_EQ(h, "Download file hub_1_5.bin...Finished");
    }
  }
  EXPECT_EQ(lines_[5], "Download file hub_1_5.bin...Finished");
  EXPECT_EQ(Read_Text(hub_ + "hub_1_5.bin"), std::string(50000, 'C'));
  EXPECT_EQ(Runs(), 1);
}

// Every way a download can fail before the file is in place ends the road
// with the download's "...Failed [reason]" line: no job, no updater.
TEST_F(Firmware_Road, Every_Failed_Download_Ends_The_Road_Without_Job_Or_Updater) {
  const Test_Reply list = {Test_Reply::Kind::Body, 200, List_15};
  const Test_Reply image = {Test_Reply::Kind::Body, 200, "image"};
  const struct Case {
    const char* what;
    Test_Reply firmware;
    std::function<void()> prepare;
    std::string device = "1.4";
    std::string reason;  // part of the failed line
  } cases[] = {
      {"folder not creatable", image,
       [this] {
         Write_Text(dir_.file("blocker"), "a file where the folder should be");
         parts_.hub_folder = dir_.file("blocker") + "/Hub/";
       },
       "1.4", "cannot be created"},
      {"a folder at the firmware file's name", image,
       [this] { fs::create_directory(hub_ + "hub_1_5.bin"); }, "1.4", "is not a file"},
      {"a pipe at the firmware file's name", image,
       [this] { ASSERT_EQ(::mkfifo((hub_ + "hub_1_5.bin").c_str(), 0644), 0); }, "1.4",
       "is not a file"},
      {"a folder at the list's name", image,
       [this] { fs::create_directory(hub_ + "versions.json"); }, "1.4", "is not a file"},
      {"firmware not found", {Test_Reply::Kind::Body, 404, "gone"}, [] {}, "1.4", "404"},
      {"firmware cut", {Test_Reply::Kind::Cut, 200, std::string(10000, 'X')}, [] {}, "1.4", ""},
      {"forced installation, firmware not found", {Test_Reply::Kind::Body, 404, "gone"}, [] {}, "1.5",
       "404"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(hub_);
    fs::create_directories(hub_);
    parts_.hub_folder = hub_;
    questions_.clear();
    answers_.clear();  // Yes to every question
    Route("versions.json", list);
    Route("hub_1_5.bin", c.firmware);
    c.prepare();
    const Firmware_Road_Result r = Check_Online_Firmware(parts_, c.device);
    ASSERT_FALSE(lines_.empty());
    EXPECT_EQ(lines_.back().rfind("Read Last Version of Main Firmware...Failed [", 0), 0u) << lines_.back();
    EXPECT_NE(lines_.back().find(c.reason), std::string::npos) << lines_.back();
    EXPECT_EQ(std::count_if(lines_.begin(), lines_.end(),
                            [](const std::string& l) { return l.find("Failed [") != std::string::npos; }),
              1);
    EXPECT_EQ(std::find(lines_.begin(), lines_.end(), "Start Firmware Update"), lines_.end());
    EXPECT_FALSE(r.job_written);
    EXPECT_FALSE(r.updater_started);
    EXPECT_FALSE(Job_Exists());
    EXPECT_EQ(Runs(), 0);
    EXPECT_TRUE(errors_.empty());
    std::error_code ec;
    if (fs::is_directory(parts_.hub_folder, ec)) {
      for (const auto& e : fs::directory_iterator(parts_.hub_folder)) {
        EXPECT_NE(e.path().filename().string().front(), '.') << "temporary file left: " << e.path();
      }
    }
    EXPECT_FALSE(fs::is_regular_file(hub_ + "hub_1_5.bin"));
  }
}

TEST_F(Firmware_Road, Failed_Download_Leaves_The_Old_File_Byte_Identical) {
  Route("versions.json", {Test_Reply::Kind::Body, 200, List_15});
  const std::string old_list = std::string("old list \0\xff bytes", 17);
  Write_Text(hub_ + "versions.json", old_list);
  // the server loses the list between the question and the download
  parts_.ask = [this](const std::string& q) {
    questions_.push_back(q);
    Route("versions.json", {Test_Reply::Kind::Body, 404, "gone"});
    return plat::Msg_Answer::Yes;
  };
  Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(Read_Text(hub_ + "versions.json"), old_list);
  EXPECT_EQ(lines_[4], "Deleting file... versions.json");
  EXPECT_EQ(lines_[5].rfind("Read Last Version of Main Firmware...Failed [", 0), 0u) << lines_[5];
  EXPECT_EQ(lines_.size(), 6u);
  EXPECT_FALSE(fs::exists(hub_ + "hub_1_5.bin"));
  EXPECT_FALSE(Job_Exists());
  EXPECT_EQ(Runs(), 0);
}

// A road whose firmware download failed leaves nothing that leads a later
// road to the missing file; a local list that names a missing file anyway
// (removed since, or never there) starts nothing either.
TEST_F(Firmware_Road, A_Later_Road_Never_Hands_A_Missing_File_To_The_Updater) {
  const std::string list_20 = R"({"versions":[{"file_name":"hub_2_0.bin","version":"2.0"}]})";
  const struct Case {
    const char* what;
    std::string local_list;  // before the first road ("" none)
    std::string offline_line;
  } cases[] = {
      {"no local list before", "", "Check for version offline...Not Available"},
      {"an older local list before", List_15, "Check for version offline...1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(hub_);
    fs::create_directories(hub_);
    if (!c.local_list.empty()) Write_Text(hub_ + "versions.json", c.local_list);
    // Online: the list names 2.0, its file is not on the server.
    internet_ = true;
    answers_.clear();
    Route("versions.json", {Test_Reply::Kind::Body, 200, list_20});
    Route("hub_2_0.bin", {Test_Reply::Kind::Body, 404, "gone"});
    Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
    EXPECT_EQ(lines_.back().rfind("Read Last Version of Main Firmware...Failed [", 0), 0u) << lines_.back();
    EXPECT_FALSE(r.job_written);
    if (c.local_list.empty())
      EXPECT_FALSE(fs::exists(hub_ + "versions.json"));
    else
      EXPECT_EQ(Read_Text(hub_ + "versions.json"), c.local_list);
    // Offline: the local list leads to no missing file.
    internet_ = false;
    r = Check_Online_Firmware(parts_, "1.4");
    EXPECT_EQ(lines_[2], c.offline_line);
    EXPECT_FALSE(r.job_written);
    EXPECT_FALSE(r.updater_started);
    EXPECT_FALSE(Job_Exists());
    EXPECT_EQ(Runs(), 0);
  }

  // A local list naming a file that is not there: a line says so, no job.
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder at the file's name" : "no file");
    fs::remove_all(hub_);
    fs::create_directories(hub_);
    Write_Text(hub_ + "versions.json", list_20);
    if (folder) fs::create_directory(hub_ + "hub_2_0.bin");
    internet_ = false;
    const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
    EXPECT_EQ(lines_, (std::vector<std::string>{"Firmware Update Start...", "Check Internet Connection...Not Available",
                                                "Check for version offline...2.0",
                                                "Firmware file " + hub_ + "hub_2_0.bin not found...Update not started"}));
    EXPECT_FALSE(r.job_written);
    EXPECT_FALSE(r.updater_started);
    EXPECT_FALSE(Job_Exists());
    EXPECT_EQ(Runs(), 0);
    EXPECT_TRUE(errors_.empty());
  }
}

// The list downloaded with its firmware is stored once the firmware is in
// place (and only then).
TEST_F(Firmware_Road, The_Downloaded_List_Is_Stored_With_Its_Firmware) {
  const std::string list_20 = R"({"versions":[{"file_name":"hub_2_0.bin","version":"2.0"}]})";
  Write_Text(hub_ + "versions.json", List_15);
  Route("versions.json", {Test_Reply::Kind::Body, 200, list_20});
  Route("hub_2_0.bin", {Test_Reply::Kind::Body, 200, "image 2.0"});
  const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.5");
  EXPECT_TRUE(r.updater_started);
  EXPECT_EQ(Read_Text(hub_ + "versions.json"), list_20);
  EXPECT_EQ(Read_Text(hub_ + "hub_2_0.bin"), "image 2.0");
  internet_ = false;
  fs::remove(dir_.file("Ethernet_Update.xml"));
  Check_Online_Firmware(parts_, "1.5");
  EXPECT_EQ(lines_.back(), "Start Firmware Update");
  EXPECT_EQ(Runs(), 2);
}

TEST_F(Firmware_Road, List_Errors) {
  // 404 on the list: error line, then the offline check
  Write_Text(hub_ + "versions.json", List_15);
  Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_[2], "Check for new version online...Error");
  EXPECT_EQ(lines_[3], "Check for version offline...1.5");
  EXPECT_TRUE(errors_.empty());

  // bad JSON online: error line too
  Route("versions.json", {Test_Reply::Kind::Body, 200, "{\"versions\": [ {"});
  Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_[2], "Check for new version online...Error");

  // bad local list: the offline line says why, nothing chosen
  fs::remove(dir_.file("Ethernet_Update.xml"));
  Write_Text(hub_ + "versions.json", "garbage");
  Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_[3], "Check for version offline... [" + hub_ + "versions.json: it is not valid JSON]");
  EXPECT_EQ(lines_.size(), 4u);
  EXPECT_FALSE(Job_Exists());
}

// A server that keeps sending one byte a second never reaches the stall
// limit: the list request still ends at its total limit, with a message, and
// the caller keeps processing its events meanwhile. The stall limit is far
// above the server's gap between bytes, however loaded the machine.
TEST_F(Firmware_Road, A_Trickling_List_Ends_At_Its_Total_Limit) {
  Route("versions.json", {Test_Reply::Kind::Trickle, 200, List_15});
  parts_.stall_timeout_ms = 8000;
  parts_.total_timeout_ms = 10000;
  int idle_calls = 0;
  parts_.idle = [&] { ++idle_calls; };
  const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
  // Ended by the whole-request limit: not by the server, which would need
  // over a minute for the body, nor by the stall limit.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("timed out"), std::string::npos) << errors_[0];
  EXPECT_EQ(errors_[0].find("No data arrived"), std::string::npos) << errors_[0];
  ASSERT_GT(List_15.size(), 60u);
  EXPECT_EQ(lines_, (std::vector<std::string>{"Firmware Update Start...", "Check Internet Connection...OK",
                                              "Check for new version online..."}));
  EXPECT_GE(idle_calls, 10);
  EXPECT_FALSE(r.job_written);
  EXPECT_FALSE(Job_Exists());
}

TEST_F(Firmware_Road, Untrusted_Certificate_Ends_With_A_Message) {
  testsupport::Http_Test_Server untrusted(certs_->untrusted_cert, certs_->untrusted_key);
  untrusted.Route(std::string(Hub_Firmware_Server_Path) + "versions.json", {Test_Reply::Kind::Body, 200, List_15});
  parts_.base_url = "https://" + untrusted.Host() + Hub_Firmware_Server_Path;
  Check_Online_Firmware(parts_, "1.4");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(lines_.size(), 3u);
  EXPECT_EQ(lines_[2], "Check for new version online...");
  EXPECT_FALSE(Job_Exists());
  EXPECT_TRUE(questions_.empty());

  // refused connection alike
  errors_.clear();
  parts_.base_url = "https://127.0.0.1:" + std::to_string(testsupport::Refusing_Port()) + Hub_Firmware_Server_Path;
  Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_FALSE(Job_Exists());
}

TEST_F(Firmware_Road, Hostile_Names_Touch_Nothing_Outside_The_Folder) {
  Route("versions.json", {Test_Reply::Kind::Body, 200,
                          R"({"versions":[{"file_name":"../x.bin","version":"9.0"},{"file_name":"../../Ethernet_Update.exe","version":"9.1"}]})"});
  const std::string outside = dir_.path() + "/MASTER/Firmware/x.bin";
  Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_[2], "Check for new version online...Error [versions.json: it names no usable firmware (entry 1: "
                       "its file_name is not a plain file name)]");
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(Job_Exists());
  EXPECT_EQ(server_->Requests().size(), 1u);
}

// The local list is read through the shared reader and its size limit; every
// list that gives no version is named on the offline line with the reason.
TEST_F(Firmware_Road, The_Offline_Check_Says_Why_A_Local_List_Gives_No_Version) {
  const std::string path = hub_ + "versions.json";
  const auto sized = [path](std::uint64_t size) {
    return [path, size] {
      Write_Text(path, R"({"versions":[)");
      fs::resize_file(path, size);  // the rest reads as zero bytes (sparse)
    };
  };
  const struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string line;
  } cases[] = {
      {"one byte over the size limit", sized(plat::Max_File_Size + 1),
       "Check for version offline...Not Available [" + path + ": it has 67108865 bytes, more than the 67108864 "
       "bytes a file read by this program may have]"},
      // at the limit it is read whole, and found to be no list
      {"at the size limit", sized(plat::Max_File_Size),
       "Check for version offline... [" + path + ": it is not valid JSON]"},
      {"not JSON", [path] { Write_Text(path, "garbage"); },
       "Check for version offline... [" + path + ": it is not valid JSON]"},
      {"no array of versions", [path] { Write_Text(path, R"({"versions":{"file_name":"a.bin","version":"1.0"}})"); },
       "Check for version offline... [" + path + ": it has no array \"versions\"]"},
      {"no usable entry",
       [path] { Write_Text(path, R"({"versions":[{"file_name":"../x.bin","version":"9.0"},{"version":"9.1"}]})"); },
       "Check for version offline... [" + path + ": it names no usable firmware (entry 1: its file_name is not a "
       "plain file name)]"},
      {"a folder at the list's name", [path] { fs::create_directory(path); },
       "Check for version offline...Not Available [" + path + ": it is not a regular file]"},
  };
  internet_ = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(hub_);
    fs::create_directories(hub_);
    c.prepare();
    const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
    EXPECT_EQ(lines_, (std::vector<std::string>{"Firmware Update Start...", "Check Internet Connection...Not Available",
                                                c.line}));
    EXPECT_TRUE(questions_.empty());
    EXPECT_TRUE(errors_.empty());
    EXPECT_FALSE(r.job_written);
    EXPECT_FALSE(Job_Exists());
  }
}


// The server's list may change between the check and the download: the list
// stored is always the one whose newest entry is the file downloaded and
// handed to the updater.
TEST_F(Firmware_Road, The_List_Stored_Names_The_File_Flashed) {
  const std::string list_20 = R"({"versions":[{"file_name":"hub_2_0.bin","version":"2.0"}]})";
  const std::string list_30 = R"({"versions":[{"file_name":"hub_2_0.bin","version":"2.0"},{"file_name":"hub_3_0.bin","version":"3.0"}]})";
  const std::string list_20_more = R"({"versions":[{"file_name":"hub_1_0.bin","version":"1.0"},{"file_name":"hub_2_0.bin","version":"2.0"}]})";
  const Test_Reply none = {Test_Reply::Kind::Body, 404, "gone"};
  const struct Case {
    const char* what;
    Test_Reply first;        // the list checked online
    std::string local_list;  // before the road ("" none)
    std::string device;
    std::string second;      // the list the server gives for the download
    std::string stored;
  } cases[] = {
      {"the second list names a newer file", {Test_Reply::Kind::Body, 200, list_20}, "", "1.4", list_30, list_20},
      {"the second list names the same file", {Test_Reply::Kind::Body, 200, list_20}, List_15, "1.4", list_20_more,
       list_20_more},
      {"the second answer is no list", {Test_Reply::Kind::Body, 200, list_20}, "", "1.4", "garbage", list_20},
      // no list online at first: the local list is checked and the
      // installation forced
      {"chosen from the local list", none, list_20, "2.0", list_30, list_20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(hub_);
    fs::create_directories(hub_);
    fs::remove(dir_.file("Ethernet_Update.xml"));
    if (!c.local_list.empty()) Write_Text(hub_ + "versions.json", c.local_list);
    Route("versions.json", c.first);
    Route("hub_2_0.bin", {Test_Reply::Kind::Body, 200, "image 2.0"});
    Route("hub_3_0.bin", {Test_Reply::Kind::Body, 200, "image 3.0"});
    questions_.clear();
    // the server's list changes while the user is asked
    parts_.ask = [this, &c](const std::string& q) {
      questions_.push_back(q);
      Route("versions.json", {Test_Reply::Kind::Body, 200, c.second});
      return plat::Msg_Answer::Yes;
    };
    const int runs = Runs();
    const Firmware_Road_Result r = Check_Online_Firmware(parts_, c.device);
    EXPECT_EQ(r.chosen, "hub_2_0.bin");
    EXPECT_TRUE(r.updater_started);
    EXPECT_EQ(Runs(), runs + 1);
    EXPECT_EQ(Read_Text(hub_ + "hub_2_0.bin"), "image 2.0");
    EXPECT_FALSE(fs::exists(hub_ + "hub_3_0.bin"));
    EXPECT_EQ(Read_Text(hub_ + "versions.json"), c.stored);
    EXPECT_EQ(Find_Last_Version(Read_Text(hub_ + "versions.json")).file_name, r.chosen);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(dir_.file("Ethernet_Update.xml").c_str()));
    EXPECT_EQ(doc.child("Ethernet_Update").child("Operations").child("Operation").child_value("Ope_FileName"),
              hub_ + "hub_2_0.bin");
  }
}

// Every request of the road ends at the total limit: a server that keeps
// sending one byte a second, after the list was checked, to the download of
// the list or of the firmware, never reaches the stall limit (far above its
// gap between bytes) and would need over a minute for the body.
TEST_F(Firmware_Road, A_Dripping_Download_Ends_At_The_Total_Limit) {
  const Test_Reply drip = {Test_Reply::Kind::Trickle, 200, std::string(100, 'D')};
  const Test_Reply list = {Test_Reply::Kind::Body, 200, List_15};
  const struct Case {
    const char* what;
    Test_Reply second_list, firmware;
    std::string line_before;  // the line before the download's failed line
    std::size_t requests;     // the firmware is never asked for after a failed list
  } cases[] = {
      {"the second list request", drip, {Test_Reply::Kind::Body, 200, "image"}, "Deleting file... versions.json", 2},
      {"the firmware file", list, drip, "Download file versions.json...Finished", 3},
  };
  parts_.stall_timeout_ms = 8000;
  parts_.total_timeout_ms = 4000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // a server of its own: the one before may still be dripping to the
    // connection the road closed (it stops at its next failed write, or here)
    server_ = std::make_unique<testsupport::Http_Test_Server>(certs_->server_cert, certs_->server_key);
    parts_.base_url = "https://" + server_->Host() + Hub_Firmware_Server_Path;
    fs::remove_all(hub_);
    fs::create_directories(hub_);
    Write_Text(hub_ + "versions.json", "old list");
    Route("versions.json", list);
    Route("hub_1_5.bin", c.firmware);
    parts_.ask = [this, &c](const std::string& q) {
      questions_.push_back(q);
      Route("versions.json", c.second_list);
      return plat::Msg_Answer::Yes;
    };
    const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
    ASSERT_GE(lines_.size(), 6u);
    const std::string& failed = lines_.back();
    EXPECT_EQ(failed.rfind("Read Last Version of Main Firmware...Failed [", 0), 0u) << failed;
    // ended by the whole-request limit, not by the stall limit
    EXPECT_NE(failed.find("timed out"), std::string::npos) << failed;
    EXPECT_EQ(failed.find("No data arrived"), std::string::npos) << failed;
    EXPECT_EQ(lines_[lines_.size() - 2], c.line_before);
    EXPECT_EQ(server_->Requests().size(), c.requests);
    EXPECT_FALSE(r.job_written);
    EXPECT_FALSE(Job_Exists());
    EXPECT_EQ(Read_Text(hub_ + "versions.json"), "old list");
    EXPECT_FALSE(fs::exists(hub_ + "hub_1_5.bin"));
    EXPECT_TRUE(errors_.empty());
  }
}

namespace {

// Every file of a folder with its bytes (temporary files included); a file
// above 1 MiB by its size only.
std::map<std::string, std::string> Folder_Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string& f = files[e.path().filename().string()];
    if (!e.is_regular_file())
      f = "<not a file>";
    else if (e.file_size() > (1u << 20))
      f = "<" + std::to_string(e.file_size()) + " bytes>";
    else
      f = Read_Text(e.path().string());
  }
  return files;
}

std::string Big_Image(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 13 + 5) & 0xFF);
  return s;
}

}  // namespace

// The updater gets a whole firmware or nothing: only status 200 with a body
// whose end the server marked, not empty and not above the size limit, is
// put in place and flashed. Anything else ends the road with the reason on
// the download's line; no job is written, and the list and the hub folder
// stay as they were.
TEST_F(Firmware_Road, Only_A_Whole_Firmware_Reaches_The_Updater) {
  const std::string list_20 = R"({"versions":[{"file_name":"hub_2_0.bin","version":"2.0"}]})";
  const std::uint64_t limit = 4096;
  const std::string not_marked =
      "The server did not state the length of the answer (no Content-Length, no chunked encoding), so it may be cut.";
  const struct Case {
    const char* what;
    Test_Reply firmware;
    std::uint64_t max_firmware_size;
    std::string reason;  // "" flashed
  } cases[] = {
      {"whole, with its Content-Length", {Test_Reply::Kind::Body, 200, Big_Image(limit)}, limit, ""},
      {"whole, in chunks", {Test_Reply::Kind::Chunked, 200, Big_Image(limit)}, limit, ""},
      // 5 of 17 bytes, then the connection closes
      {"cut, ended by the closing connection", {Test_Reply::Kind::Unframed, 200, "hub_2"}, limit, not_marked},
      {"cut, ended by the closing connection without a close_notify",
       {Test_Reply::Kind::Unframed_No_Notify, 200, "hub_2"}, limit, not_marked},
      {"206 Partial Content", {Test_Reply::Kind::Body, 206, "hub"}, limit,
       "The server answered with HTTP status 206."},
      {"a Content-Length of 8 GiB", {Test_Reply::Kind::Endless, 200, "", std::int64_t{8} << 30}, Max_Firmware_Size,
       "The answer has 8589934592 bytes, more than the 67108864 bytes allowed."},
      {"a Content-Length above the limit", {Test_Reply::Kind::Body, 200, Big_Image(limit + 1)}, limit,
       "The answer has 4097 bytes, more than the 4096 bytes allowed."},
      {"a chunked stream beyond the limit", {Test_Reply::Kind::Chunked, 200, Big_Image(3 * limit)}, limit,
       "The answer is larger than 4096 bytes."},
      {"a stream of no stated length beyond the limit", {Test_Reply::Kind::Unframed, 200, Big_Image(3 * limit)},
       limit, "The answer is larger than 4096 bytes."},
      {"an empty firmware", {Test_Reply::Kind::Body, 200, ""}, limit, "The answer is empty."},
  };
  ASSERT_EQ(Max_Firmware_Size, plat::Max_File_Size);
  // A firmware refused from its headers takes no time; should it be taken
  // all the same, this bounds what the 8 GiB answer could write meanwhile.
  parts_.total_timeout_ms = 10000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_ = std::make_unique<testsupport::Http_Test_Server>(certs_->server_cert, certs_->server_key);
    parts_.base_url = "https://" + server_->Host() + Hub_Firmware_Server_Path;
    parts_.max_firmware_size = c.max_firmware_size;
    fs::remove_all(hub_);
    fs::create_directories(hub_);
    fs::remove(dir_.file("Ethernet_Update.xml"));
    Write_Text(hub_ + "versions.json", List_15);
    Write_Text(hub_ + "hub_1_5.bin", "old image");
    const auto before = Folder_Files(hub_);
    Route("versions.json", {Test_Reply::Kind::Body, 200, list_20});
    Route("hub_2_0.bin", c.firmware);
    history_.clear();
    const int runs = Runs();
    const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.5");
    if (c.reason.empty()) {
      EXPECT_EQ(lines_.back(), "Start Firmware Update");
      EXPECT_EQ(r.chosen, "hub_2_0.bin");
      EXPECT_TRUE(r.updater_started);
      EXPECT_EQ(Runs(), runs + 1);
      EXPECT_EQ(Read_Text(hub_ + "hub_2_0.bin"), c.firmware.body);
      EXPECT_EQ(Read_Text(hub_ + "versions.json"), list_20);
      continue;
    }
    EXPECT_EQ(lines_.back(), "Read Last Version of Main Firmware...Failed [" + c.reason + "]");
    EXPECT_EQ(std::find(history_.begin(), history_.end(), "Download file hub_2_0.bin...Finished"), history_.end());
    EXPECT_EQ(std::find(lines_.begin(), lines_.end(), "Start Firmware Update"), lines_.end());
    EXPECT_EQ(r.chosen, "");
    EXPECT_FALSE(r.job_written);
    EXPECT_FALSE(r.updater_started);
    EXPECT_FALSE(Job_Exists());
    EXPECT_EQ(Runs(), runs);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(Folder_Files(hub_), before);
  }
}

// A list entry whose version is not a version, or that names the list
// itself, is unusable: the list's line says why, nothing of the entry's text
// reaches a line or a question, no job is written and the lists stay.
TEST_F(Firmware_Road, An_Unusable_Entry_Says_Why_And_Shows_Nothing_Of_Its_Text) {
  const auto list = [](const std::string& file, const std::string& version) {
    return R"({"versions":[{"file_name":")" + file + R"(","version":")" + version + R"("}]})";
  };
  const std::string not_numbers = "its version is not two whole numbers joined by a point";
  const std::string too_long = "its version is longer than 32 characters";
  const std::string own_name = "its file_name is the name of the list itself";
  const struct Case {
    const char* what;
    std::string list;
    bool online;
    std::string why;
  } cases[] = {
      // the server's list is read into memory up to 1 MiB, a local one up to 64 MiB
      {"a version of 512 KiB online", list("hub_2_0.bin", "2." + std::string(512 << 10, '0')), true, too_long},
      {"a version of 1 MiB offline", list("hub_2_0.bin", "2." + std::string(1 << 20, '0')), false, too_long},
      {"a version with CR/LF online", list("hub_2_0.bin", "2.0\\r\\nStart Firmware Update"), true, not_numbers},
      {"a version with CR/LF offline", list("hub_2_0.bin", "2.0\\r\\nStart Firmware Update"), false, not_numbers},
      {"the list's own name online", list("versions.json", "2.0"), true, own_name},
      {"the list's own name offline", list("versions.json", "2.0"), false, own_name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(hub_);
    fs::create_directories(hub_);
    fs::remove(dir_.file("Ethernet_Update.xml"));
    questions_.clear();
    answers_ = {plat::Msg_Answer::No};
    internet_ = c.online;
    std::vector<std::string> expected;
    if (c.online) {
      // the local list names the device's own version: the force question
      // follows, and No ends the road
      Write_Text(hub_ + "versions.json", List_15);
      Write_Text(hub_ + "hub_1_5.bin", "old image");
      Route("versions.json", {Test_Reply::Kind::Body, 200, c.list});
      expected = {"Firmware Update Start...", "Check Internet Connection...OK",
                  "Check for new version online...Error [versions.json: it names no usable firmware (entry 1: " +
                      c.why + ")]",
                  "Check for version offline...1.5"};
    } else {
      Write_Text(hub_ + "versions.json", c.list);
      expected = {"Firmware Update Start...", "Check Internet Connection...Not Available",
                  "Check for version offline... [" + hub_ + "versions.json: it names no usable firmware (entry 1: " +
                      c.why + ")]"};
    }
    const auto before = Folder_Files(hub_);
    const int runs = Runs();
    const std::size_t requests = server_->Requests().size();
    const Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.5");
    EXPECT_EQ(lines_, expected);
    if (c.online) {
      EXPECT_EQ(questions_, std::vector<std::string>{"The Current Firmware Version is 1.5. The last version is 1.5. Do "
                                                     "you want to force the installation of this Firmware?"});
      EXPECT_EQ(server_->Requests().size(), requests + 1);  // the list, no firmware
    } else {
      EXPECT_TRUE(questions_.empty());
    }
    for (const std::string& text : lines_) EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    for (const std::string& text : lines_) EXPECT_LT(text.size(), 300u);
    EXPECT_FALSE(r.job_written);
    EXPECT_FALSE(Job_Exists());
    EXPECT_EQ(Runs(), runs);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(Folder_Files(hub_), before);
  }
}

// A version with blanks around its numbers (a line break among them) is
// shown without them: a line of the log stays one line.
TEST_F(Firmware_Road, A_Version_Is_Shown_Without_The_Blanks_Around_Its_Numbers) {
  const std::string list = R"({"versions":[{"file_name":"hub_2_0.bin","version":"\r\n 2 .\t0\r\n"}]})";
  Write_Text(hub_ + "hub_2_0.bin", "image 2.0");
  Route("versions.json", {Test_Reply::Kind::Body, 200, list});
  Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.5");
  EXPECT_EQ(lines_, (std::vector<std::string>{"Firmware Update Start...", "Check Internet Connection...OK",
                                              "Check for new version online...2.0",
                                              "Current firmware version of device...1.5",
                                              "Firmware Version 2.0 already present offline", "Start Firmware Update"}));
  EXPECT_TRUE(r.updater_started);

  // offline, and in the force question
  internet_ = false;
  Write_Text(hub_ + "versions.json", list);
  answers_ = {plat::Msg_Answer::No};
  r = Check_Online_Firmware(parts_, "2.0");
  EXPECT_EQ(lines_, (std::vector<std::string>{"Firmware Update Start...", "Check Internet Connection...Not Available",
                                              "Check for version offline...2.0"}));
  EXPECT_EQ(questions_, std::vector<std::string>{"The Current Firmware Version is 2.0. The last version is 2.0. Do "
                                                 "you want to force the installation of this Firmware?"});
  EXPECT_FALSE(r.job_written);
}

// The device's own version is shown on one line, however it came: a line
// break in it is a blank, and a text longer than a version is cut.
TEST_F(Firmware_Road, The_Devices_Version_Is_Shown_On_One_Line) {
  const std::string list = R"({"versions":[{"file_name":"hub_2_0.bin","version":"2.0"}]})";
  Write_Text(hub_ + "hub_2_0.bin", "image 2.0");
  Route("versions.json", {Test_Reply::Kind::Body, 200, list});
  Check_Online_Firmware(parts_, "1.5\r\nStart Firmware Update");
  ASSERT_GE(lines_.size(), 4u);
  EXPECT_EQ(lines_[3], "Current firmware version of device...1.5  Start Firmware Update");
  for (const std::string& l : lines_) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;

  internet_ = false;
  Write_Text(hub_ + "versions.json", list);
  answers_ = {plat::Msg_Answer::No};
  questions_.clear();
  Check_Online_Firmware(parts_, "2.0" + std::string(100, '0') + "\n");
  ASSERT_EQ(questions_.size(), 1u);
  EXPECT_EQ(questions_[0], "The Current Firmware Version is 2.0" + std::string(29, '0') +
                               ".... The last version is 2.0. Do you want to force the installation of this Firmware?");
}

// An empty file is no firmware: a local list leading to one starts no update
// and says why; online, an empty file of the newest version's name is not
// "already present" but offered for download, and replaced.
TEST_F(Firmware_Road, An_Empty_Local_Firmware_Is_No_Firmware) {
  Write_Text(hub_ + "versions.json", List_15);
  Write_Text(hub_ + "hub_1_5.bin", "");
  internet_ = false;
  Firmware_Road_Result r = Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_, (std::vector<std::string>{"Firmware Update Start...", "Check Internet Connection...Not Available",
                                              "Check for version offline...1.5",
                                              "Firmware file " + hub_ + "hub_1_5.bin is empty...Update not started"}));
  EXPECT_FALSE(r.job_written);
  EXPECT_FALSE(Job_Exists());
  EXPECT_EQ(Runs(), 0);
  EXPECT_EQ(Read_Text(hub_ + "versions.json"), List_15);
  EXPECT_EQ(Read_Text(hub_ + "hub_1_5.bin"), "");

  // forced: the empty file is not taken; declining the download ends it
  answers_ = {plat::Msg_Answer::Yes, plat::Msg_Answer::No};
  r = Check_Online_Firmware(parts_, "1.5");
  EXPECT_EQ(questions_.size(), 2u);
  EXPECT_EQ(questions_.back(), "A New Main Firmware Version is Available. Do you Want to Download it?");
  EXPECT_FALSE(r.job_written);
  EXPECT_EQ(Runs(), 0);

  internet_ = true;
  questions_.clear();
  answers_.clear();
  Route("versions.json", {Test_Reply::Kind::Body, 200, List_15});
  Route("hub_1_5.bin", {Test_Reply::Kind::Body, 200, "image 1.5"});
  r = Check_Online_Firmware(parts_, "1.4");
  EXPECT_EQ(lines_, (std::vector<std::string>{
                        "Firmware Update Start...", "Check Internet Connection...OK", "Check for new version online...1.5",
                        "Current firmware version of device...1.4", "Deleting file... versions.json",
                        "Download file versions.json...Finished", "Deleting file... hub_1_5.bin",
                        "Download file hub_1_5.bin...Finished", "Start Firmware Update"}));
  EXPECT_EQ(questions_, std::vector<std::string>{"A New Main Firmware Version is Available. Do you Want to Download it?"});
  EXPECT_EQ(Read_Text(hub_ + "hub_1_5.bin"), "image 1.5");
  EXPECT_TRUE(r.updater_started);
  EXPECT_EQ(Runs(), 1);
}
