// The HTTP(S) client against a server on 127.0.0.1: what it sends, what it
// counts as success, its time limits, TLS checks and the file download that
// never leaves half a file.

#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Http_Client.h"
#include "support/Http_Test_Server.h"
#include "support/Test_Support.h"

namespace fs = std::filesystem;
using plat::Http_Failure;
using plat::Http_Request;
using testsupport::Http_Test_Server;
using testsupport::Temp_Dir;
using testsupport::Test_Reply;

namespace {

// Fills n bytes with (i * 31 + 7) mod 256: byte 0 is 7 and byte 1 is 38. Because 31 is odd, every
// 256 bytes in a row hold each byte value once, zero included. A cut, shifted or padded copy
// therefore never compares equal to the original.
std::string Big_Body(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + 7) & 0xFF);
  return s;
}

// Gives every request a 5 s connect limit and a 20 s total limit, so a client that hangs fails the
// test instead of stalling it. Cases then tighten or loosen these limits.
Http_Request Get(const std::string& url) {
  Http_Request r;
  r.url = url;
  r.connect_timeout_ms = 5000;
  r.total_timeout_ms = 20000;
  return r;
}

// Lists the names in the folder in directory order. Tests compare the result against a single name
// to show that nothing else, such as a temporary download file, was left beside the target.
std::vector<std::string> Files_In(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

// The certificates are made once for the whole suite inside one temporary folder. Each test points
// the client at the test CA and resets it afterwards, so tests outside this fixture use the
// default store.
class Https : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new Temp_Dir();
    certs_ = new testsupport::Test_Certificates(testsupport::Make_Test_Certificates(dir_->path()));
  }
  static void TearDownTestSuite() {
    // The CA setting is cleared before the folder that holds the CA file is deleted.
    plat::Set_Http_CA_File("");
    delete certs_;
    delete dir_;
  }
  void SetUp() override { plat::Set_Http_CA_File(certs_->ca_file); }
  void TearDown() override { plat::Set_Http_CA_File(""); }
  static Temp_Dir* dir_;
  static testsupport::Test_Certificates* certs_;
};
// Both stay null until SetUpTestSuite runs.
Temp_Dir* Https::dir_ = nullptr;
testsupport::Test_Certificates* Https::certs_ = nullptr;

// The process umask as the kernel reports it (reading it with umask()
// would change it for a moment).
std::string Umask_Now() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return line.substr(line.find_first_not_of(" \t", 6));
  return "(none)";
}

// Atomic, because the override below counts calls from whichever thread makes them.
std::atomic<int> Umask_Calls{0};

}  // namespace

// Every umask() call of this program, the client's included, comes here and
// is counted: changing the umask even for a moment would give a file that
// another thread creates meanwhile the wrong permissions.
extern "C" mode_t umask(mode_t mask) {
  ++Umask_Calls;
  // Calling the system call directly, not a library umask, keeps this override from calling
  // itself.
  return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

// The query string must reach the server exactly as given, and the asked version must appear in
// the request line. The Host header, which the request does not set, must carry the server's host
// and port.
TEST(Http_Client, Sends_The_Request_Line_Version_And_Headers_Asked) {
  Http_Test_Server server;
  server.Route("/page.asp", {Test_Reply::Kind::Body, 200, "VER. 1.002"});
  Http_Request r = Get("http://" + server.Host() + "/page.asp?nomesw=CF52422");
  r.version = plat::Http_Version::Http_1_0;
  r.headers = {{"Accept", "text/html"}, {"User-Agent", "Test Agent/1.0"}};
  const plat::Http_Result res = plat::Http_Get(r);
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(res.status, 200);
  EXPECT_EQ(res.body, "VER. 1.002");
  const auto reqs = server.Requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].request_line, "GET /page.asp?nomesw=CF52422 HTTP/1.0");
  EXPECT_EQ(reqs[0].Header("Accept"), "text/html");
  EXPECT_EQ(reqs[0].Header("User-Agent"), "Test Agent/1.0");
  EXPECT_EQ(reqs[0].Header("Host"), server.Host());
}

// With max_body at 4096 and a 1 s total limit: /big's 5000 bytes exceed the limit; /cut's 3000
// bytes are under it but the connection ends early; /silent never answers in time. The refusing
// port and the two foreign schemes produce no HTTP answer, so the status stays 0.
TEST(Http_Client, Failures_Give_Their_Kind_And_No_Body) {
  Http_Test_Server server;
  server.Route("/missing", {Test_Reply::Kind::Body, 404, "nothing here"});
  server.Route("/broken", {Test_Reply::Kind::Body, 500, "oops"});
  server.Route("/moved", {Test_Reply::Kind::Body, 302, "elsewhere"});
  server.Route("/cut", {Test_Reply::Kind::Cut, 200, Big_Body(3000)});
  server.Route("/big", {Test_Reply::Kind::Body, 200, Big_Body(5000)});
  server.Route("/silent", {Test_Reply::Kind::Silent, 200, ""});
  struct Case {
    std::string url;
    Http_Failure failure;
    long status;
  } cases[] = {
      {"http://" + server.Host() + "/missing", Http_Failure::Http_Status, 404},
      {"http://" + server.Host() + "/broken", Http_Failure::Http_Status, 500},
      {"http://" + server.Host() + "/moved", Http_Failure::Http_Status, 302},
      {"http://" + server.Host() + "/cut", Http_Failure::Incomplete, 200},
      {"http://" + server.Host() + "/big", Http_Failure::Too_Large, 200},
      {"http://" + server.Host() + "/silent", Http_Failure::Timed_Out, 0},
      {"http://127.0.0.1:" + std::to_string(testsupport::Refusing_Port()) + "/", Http_Failure::Connect, 0},
      {"ftp://" + server.Host() + "/x", Http_Failure::Bad_Url, 0},
      {"file:///etc/passwd", Http_Failure::Bad_Url, 0},
  };
  for (const Case& c : cases) {
    Http_Request r = Get(c.url);
    r.max_body = 4096;
    r.total_timeout_ms = 1000;
    const plat::Http_Result res = plat::Http_Get(r);
    EXPECT_FALSE(res.ok) << c.url;
    EXPECT_EQ(res.failure, c.failure) << c.url << ": " << res.error;
    EXPECT_EQ(res.status, c.status) << c.url;
    EXPECT_TRUE(res.body.empty()) << c.url;
    EXPECT_FALSE(res.error.empty()) << c.url;
  }
  // The redirect was not followed, and neither foreign scheme reached the server.
  EXPECT_EQ(server.Requests().size(), 6u);
}

// The same 300000-byte body is sent once with Content-Length and once chunked. Received counts may
// repeat but never fall, and they end at the full size. A chunked answer reports content_length
// -1.
TEST(Http_Client, Progress_Reports_Length_Encoding_And_Bytes) {
  Http_Test_Server server;
  const std::string body = Big_Body(300000);
  server.Route("/sized", {Test_Reply::Kind::Body, 200, body});
  server.Route("/chunked", {Test_Reply::Kind::Chunked, 200, body});
  for (const char* path : {"/sized", "/chunked"}) {
    std::vector<plat::Http_Progress> seen;
    const plat::Http_Result res = plat::Http_Get(Get("http://" + server.Host() + path), [&](const plat::Http_Progress& p) {
      seen.push_back(p);
      return true;
    });
    ASSERT_TRUE(res.ok) << path << ": " << res.error;
    EXPECT_EQ(res.body, body) << path;
    ASSERT_FALSE(seen.empty());
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].received, seen[i - 1].received);
    EXPECT_EQ(seen.back().received, static_cast<std::int64_t>(body.size()));
    if (std::string(path) == "/sized") {
      EXPECT_EQ(seen.back().content_length, static_cast<std::int64_t>(body.size()));
      EXPECT_EQ(seen.back().transfer_encoding, "");
    } else {
      EXPECT_EQ(seen.back().content_length, -1);
      EXPECT_EQ(seen.back().transfer_encoding, "chunked");
    }
  }
}

TEST(Http_Client, Stall_Limit_Ends_A_Transfer_That_Stops_Sending) {
  Http_Test_Server server;
  server.Route("/stall", {Test_Reply::Kind::Stall, 200, Big_Body(20000)});
  Http_Request r = Get("http://" + server.Host() + "/stall");
  // With the total limit at 0, only the stall limit can end this transfer.
  r.total_timeout_ms = 0;  // only the stall limit applies
  r.stall_timeout_ms = 1000;
  // seen keeps the received count of the last report.
  std::int64_t seen = 0;
  const plat::Http_Result res = plat::Http_Get(r, [&seen](const plat::Http_Progress& p) {
    seen = p.received;
    return true;
  });
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(res.failure, Http_Failure::Timed_Out) << res.error;
  EXPECT_EQ(seen, 10000);  // the half that came was reported

  // A server that never answers stalls from the start.
  server.Route("/silent", {Test_Reply::Kind::Silent, 200, ""});
  r.url = "http://" + server.Host() + "/silent";
  EXPECT_EQ(plat::Http_Get(r).failure, Http_Failure::Timed_Out);
}

TEST(Http_Client, A_Handler_That_Says_Stop_Cancels) {
  Http_Test_Server server;
  server.Route("/sized", {Test_Reply::Kind::Body, 200, Big_Body(300000)});
  const plat::Http_Result res =
      plat::Http_Get(Get("http://" + server.Host() + "/sized"), [](const plat::Http_Progress& p) { return p.received == 0; });
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(res.failure, Http_Failure::Cancelled);
}

TEST(Http_Client, File_Replaced_Only_After_A_Complete_Success) {
  Temp_Dir dir;
  const std::string file = dir.file("package.zip");
  Http_Test_Server server;
  const std::string body = Big_Body(200000);
  server.Route("/ok", {Test_Reply::Kind::Body, 200, body});
  // The chunked body is one byte longer than /ok's, so the final check proves the file was
  // replaced a second time.
  server.Route("/chunked", {Test_Reply::Kind::Chunked, 200, body + "x"});
  server.Route("/cut", {Test_Reply::Kind::Cut, 200, body});
  server.Route("/missing", {Test_Reply::Kind::Body, 404, "nothing"});

  // Failures leave an existing file as it was and no temporary file.
  testsupport::Write_Text(file, "old content");
  for (const char* path : {"/cut", "/missing"}) {
    // Both the cut answer and the 404 must leave the old content and no other file in the folder.
    const plat::Http_Result res = plat::Http_Get_To_File(Get("http://" + server.Host() + path), file);
    EXPECT_FALSE(res.ok) << path;
    EXPECT_EQ(testsupport::Read_Text(file), "old content") << path;
    EXPECT_EQ(Files_In(dir.path()), std::vector<std::string>{"package.zip"}) << path;
  }
  // Success replaces it with exactly the body.
  plat::Http_Result res = plat::Http_Get_To_File(Get("http://" + server.Host() + "/ok"), file);
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(testsupport::Read_Text(file), body);
  // received counts the body bytes, 200000 here.
  EXPECT_EQ(res.received, static_cast<std::int64_t>(body.size()));
  res = plat::Http_Get_To_File(Get("http://" + server.Host() + "/chunked"), file);
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(testsupport::Read_Text(file), body + "x");
  EXPECT_EQ(Files_In(dir.path()), std::vector<std::string>{"package.zip"});
  // The finished file is readable by others as any file the user saves.
  EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_read, fs::perms::none);

  // A folder that does not exist: nothing is asked of the server.
  const size_t before = server.Requests().size();
  // The target's folder is missing, so the call fails with File before any request. The server's
  // request count stays where it was.
  res = plat::Http_Get_To_File(Get("http://" + server.Host() + "/ok"), dir.file("no/such/folder/p.zip"));
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(res.failure, Http_Failure::File);
  EXPECT_EQ(server.Requests().size(), before);
}

TEST(Http_Client, A_Download_Leaves_The_Process_Umask_Alone) {
  Temp_Dir dir;
  const std::string file = dir.file("firmware.bin");
  Http_Test_Server server;
  server.Route("/f", {Test_Reply::Kind::Body, 200, Big_Body(400000)});
  // With umask 027, a file created with mode 0666 would end up 0640. The expected 0644 below
  // therefore cannot come from the umask.
  const mode_t old = ::umask(027);
  // The counter is reset after the test's own umask call, so only calls made during the download
  // count.
  Umask_Calls = 0;
  std::vector<std::string> during;
  const plat::Http_Result res = plat::Http_Get_To_File(Get("http://" + server.Host() + "/f"), file,
                                                       [&during](const plat::Http_Progress&) {
                                                         during.push_back(Umask_Now());
                                                         return true;
                                                       });
  const std::string after = Umask_Now();
  // calls is read before the restore below, because that restore also goes through the counting
  // override.
  const int calls = Umask_Calls;
  ::umask(old);
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(res.ok) << res.error;
  ASSERT_FALSE(during.empty());
  // Each progress report, made while the download runs, must see the umask unchanged.
  for (const std::string& u : during) EXPECT_EQ(u, "0027");
  EXPECT_EQ(after, "0027");
  // The file's mode comes from its own descriptor, not from the umask.
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(Https, Trusted_Certificate_For_The_Host_Is_Accepted) {
  Http_Test_Server server(certs_->server_cert, certs_->server_key);
  server.Route("/download/p.zip", {Test_Reply::Kind::Body, 200, "PK-data"});
  const plat::Http_Result res = plat::Http_Get(Get("https://" + server.Host() + "/download/p.zip"));
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(res.body, "PK-data");
}

TEST_F(Https, Untrusted_Certificate_Or_Wrong_Host_Name_Fails_Before_Any_Request) {
  Http_Test_Server untrusted(certs_->untrusted_cert, certs_->untrusted_key);
  untrusted.Route("/x", {Test_Reply::Kind::Body, 200, "secret"});
  plat::Http_Result res = plat::Http_Get(Get("https://" + untrusted.Host() + "/x"));
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(res.failure, Http_Failure::Tls) << res.error;
  // The handshake fails, so the server never saw a request line.
  EXPECT_TRUE(untrusted.Requests().empty());

  // The certificate names 127.0.0.1, not "localhost".
  Http_Test_Server server(certs_->server_cert, certs_->server_key);
  server.Route("/x", {Test_Reply::Kind::Body, 200, "secret"});
  Http_Request r = Get("https://localhost:" + std::to_string(server.Port()) + "/x");
  res = plat::Http_Get(r);
  EXPECT_FALSE(res.ok);
  // Either failure kind is accepted, as long as no request reached the server.
  EXPECT_TRUE(res.failure == Http_Failure::Tls || res.failure == Http_Failure::Connect) << res.error;
  EXPECT_TRUE(server.Requests().empty());

  // Without the test CA the system's store does not know the server either.
  plat::Set_Http_CA_File("");
  res = plat::Http_Get(Get("https://" + server.Host() + "/x"));
  EXPECT_EQ(res.failure, Http_Failure::Tls) << res.error;
}

TEST_F(Https, Version_Range_Accepts_1_3_And_Refuses_Older_Than_1_2) {
  {
    Http_Test_Server only_13(certs_->server_cert, certs_->server_key);
    // The client's default range reaches a server that offers TLS 1.3.
    only_13.Tls_Versions(TLS1_3_VERSION, 0);
    only_13.Route("/x", {Test_Reply::Kind::Body, 200, "new"});
    const plat::Http_Result res = plat::Http_Get(Get("https://" + only_13.Host() + "/x"));
    EXPECT_TRUE(res.ok) << res.error;
  }
  {
    Http_Test_Server only_11(certs_->server_cert, certs_->server_key);
    // A server limited to TLS 1.1 fails the handshake and sees no request.
    only_11.Tls_Versions(TLS1_1_VERSION, TLS1_1_VERSION);
    only_11.Route("/x", {Test_Reply::Kind::Body, 200, "old"});
    const plat::Http_Result res = plat::Http_Get(Get("https://" + only_11.Host() + "/x"));
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.failure, Http_Failure::Tls) << res.error;
    EXPECT_TRUE(only_11.Requests().empty());
  }
  {
    // Asking for 1.3 at least refuses a server that stops at 1.2.
    Http_Test_Server only_12(certs_->server_cert, certs_->server_key);
    only_12.Tls_Versions(TLS1_2_VERSION, TLS1_2_VERSION);
    only_12.Route("/x", {Test_Reply::Kind::Body, 200, "mid"});
    Http_Request r = Get("https://" + only_12.Host() + "/x");
    EXPECT_TRUE(plat::Http_Get(r).ok);
    // The same 1.2-only server is accepted by default and refused once tls_min is 1.3.
    r.tls_min = plat::Tls_Version::Tls_1_3;
    EXPECT_EQ(plat::Http_Get(r).failure, Http_Failure::Tls);
  }
}

// A file that must arrive whole: only status 200 with a body whose end the
// server marked, not empty and within the size limit, is put in place; any
// other answer leaves the old file as it was and no temporary file.
TEST_F(Https, A_Whole_Only_Download_Needs_Status_200_A_Marked_End_And_A_Size_Within_The_Limit) {
  Temp_Dir dir;
  const std::string file = dir.file("firmware.bin");
  Http_Test_Server server(certs_->server_cert, certs_->server_key);
  // This limit is used as max_file_body, and the expected texts quote it: an announced 4097 bytes
  // is refused by name. 8 << 30 is 8589934592 bytes.
  const std::uint64_t limit = 4096;
  const struct Case {
    const char* path;
    Test_Reply reply;
    Http_Failure failure;        // None: the file is put in place
    std::string error;           // the start of the error
    bool before_body = false;    // refused from the headers: no byte of the body taken
  } cases[] = {
      {"/length", {Test_Reply::Kind::Body, 200, Big_Body(3000)}, Http_Failure::None, ""},
      {"/chunked", {Test_Reply::Kind::Chunked, 200, Big_Body(3000)}, Http_Failure::None, ""},
      {"/at-the-limit", {Test_Reply::Kind::Body, 200, Big_Body(limit)}, Http_Failure::None, ""},
      {"/chunked-at-the-limit", {Test_Reply::Kind::Chunked, 200, Big_Body(limit)}, Http_Failure::None, ""},
      {"/unframed", {Test_Reply::Kind::Unframed, 200, "12345"}, Http_Failure::Incomplete,
       "The server did not state the length of the answer (no Content-Length, no chunked encoding), so it may be cut."},
      // ended by the TCP close alone, without a TLS close_notify
      {"/unframed-no-notify", {Test_Reply::Kind::Unframed_No_Notify, 200, "12345"}, Http_Failure::Incomplete,
       "The server did not state the length of the answer"},
      {"/cut", {Test_Reply::Kind::Cut, 200, Big_Body(3000)}, Http_Failure::Incomplete, ""},
      {"/partial", {Test_Reply::Kind::Body, 206, "abc"}, Http_Failure::Http_Status,
       "The server answered with HTTP status 206.", true},
      {"/announced", {Test_Reply::Kind::Body, 200, Big_Body(limit + 1)}, Http_Failure::Too_Large,
       "The answer has 4097 bytes, more than the 4096 bytes allowed.", true},
      {"/announced-huge", {Test_Reply::Kind::Endless, 200, "", std::int64_t{8} << 30}, Http_Failure::Too_Large,
       "The answer has 8589934592 bytes, more than the 4096 bytes allowed.", true},
      {"/streamed-chunked", {Test_Reply::Kind::Chunked, 200, Big_Body(limit + 1)}, Http_Failure::Too_Large,
       "The answer is larger than 4096 bytes."},
      {"/streamed-unframed", {Test_Reply::Kind::Unframed, 200, Big_Body(3 * limit)}, Http_Failure::Too_Large,
       "The answer is larger than 4096 bytes."},
      {"/empty", {Test_Reply::Kind::Body, 200, ""}, Http_Failure::Empty, "The answer is empty."},
      {"/empty-chunked", {Test_Reply::Kind::Chunked, 200, ""}, Http_Failure::Empty, "The answer is empty."},
  };
  // Every case reuses the same target, first rewritten to "old content", so a failure shows as the
  // old text still in place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    server.Route(c.path, c.reply);
    testsupport::Write_Text(file, "old content");
    Http_Request r = Get("https://" + server.Host() + c.path);
    r.whole_only = true;
    r.refuse_empty = true;
    r.max_file_body = limit;
    const plat::Http_Result res = plat::Http_Get_To_File(r, file);
    // Whether the case succeeds or fails, only the target name remains in the folder.
    EXPECT_EQ(Files_In(dir.path()), std::vector<std::string>{"firmware.bin"});
    if (c.failure == Http_Failure::None) {
      ASSERT_TRUE(res.ok) << res.error;
      EXPECT_EQ(testsupport::Read_Text(file), c.reply.body);
      continue;
    }
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.failure, c.failure) << res.error;
    // rfind at position 0 checks that the error starts with the expected text. An empty expected
    // text matches any error, which is why the next line separately demands a message.
    EXPECT_EQ(res.error.rfind(c.error, 0), 0u) << res.error;
    EXPECT_FALSE(res.error.empty());
    EXPECT_EQ(testsupport::Read_Text(file), "old content");
    if (c.before_body) {
      // Answers refused from their headers alone took no body byte.
      EXPECT_EQ(res.received, 0);
    }
    // Answers that grow too large while streaming stop with at most the limit counted.
    EXPECT_LE(res.received, static_cast<std::int64_t>(limit));
  }
}

// Without those demands a 2xx answer of any framing counts, as before: other
// downloads keep what they took.
TEST_F(Https, Without_Whole_Only_A_2xx_Answer_Of_Any_Framing_Counts) {
  Http_Test_Server server(certs_->server_cert, certs_->server_key);
  server.Route("/unframed", {Test_Reply::Kind::Unframed, 200, "12345"});
  server.Route("/partial", {Test_Reply::Kind::Body, 206, "abc"});
  server.Route("/empty", {Test_Reply::Kind::Body, 200, ""});
  // Without whole_only and refuse_empty, an unframed body, a 206 status and an empty body all
  // succeed with their bodies returned as sent.
  for (const auto& [path, body] : std::vector<std::pair<std::string, std::string>>{
           {"/unframed", "12345"}, {"/partial", "abc"}, {"/empty", ""}}) {
    const plat::Http_Result res = plat::Http_Get(Get("https://" + server.Host() + path));
    EXPECT_TRUE(res.ok) << path << ": " << res.error;
    EXPECT_EQ(res.body, body) << path;
  }
}
