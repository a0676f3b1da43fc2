// The online version check: the version number of a reply, the maker's
// addresses, and the request against a version page on 127.0.0.1.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "common/UComon.h"
#include "common/UDevice_Models.h"
#include "shell/UMain_Exports.h"
#include "shell/UVersion_Check.h"
#include "support/Http_Test_Server.h"

using testsupport::Http_Test_Server;
using testsupport::Test_Reply;

namespace {
// The path routed on the test server. It is the same path that Version_Page_Url builds under the
// maker's host.
const char* const Version_Path = "/home/download/GetversionSW.asp";

// Points the maker's addresses at a test server for one test.
struct Maker_At {
  // Sends every maker address to `host` for this object's lifetime.
  explicit Maker_At(const std::string& host) { Set_Maker_Host_For_Run(host); }
  // An empty host brings back the default host, as the check of Maker_Host after the scope shows.
  ~Maker_At() { Set_Maker_Host_For_Run(""); }
};
}  // namespace

// Conv_Version joins one digit and three digits around a point: "VER. 1.005" gives 1005. A "VER."
// prefix and surrounding blanks are accepted. Digits past the third are dropped, so "1.0055" gives
// 1005. Anything else, including "1.5" and "", gives -1.
TEST(Version_Check, Conv_Version_Reads_One_Digit_Point_Three_Digits) {
  struct Case {
    const char* text;
    int number;
  } cases[] = {
      {"VER. 1.005", 1005}, {"1.000", 1000},   {"1.5", -1},        {"VER. 1.5", -1},
      {"", -1},             {"VER.", -1},      {"VER.  2.018 ", 2018}, {"X 1.00a", -1},
      {"x.123", -1},        {"-.123", -1},     {"VER. 9.999", 9999}, {"1.0055", 1005},
  };
  // The streamed text names the failing case.
  for (const Case& c : cases) EXPECT_EQ(Conv_Version(c.text), c.number) << '"' << c.text << '"';
}

// Reply_Is_Newer is true only for a reply that parses to a number greater than `own`. An equal,
// lower or unreadable reply gives false. Blanks and CRLF around the reply are accepted.
TEST(Version_Check, Reply_Is_Newer_Only_For_A_Greater_Valid_Version) {
  struct Case {
    const char* reply;
    const char* own;
    bool newer;
  } cases[] = {
      {"VER. 1.002", "1.001", true},  {"1.005", "1.001", true},       {"VER. 1.001", "1.001", false},
      {"VER. 0.000", "1.001", false}, {"ver. 0.000", "1.001", false}, {"", "1.001", false},
      {"VER. 1.5", "1.001", false},   {"VER. 2.000", "1.018", true},  {"  VER. 1.002\r\n", "1.001", true},
      {"<html>error</html>", "1.001", false}, {"VER. 1.000", "1.001", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Reply_Is_Newer(c.reply, c.own), c.newer) << '"' << c.reply << '"';
}

TEST(Version_Check, Maker_Addresses_Per_Model) {
  EXPECT_EQ(Version_Page_Url("CF52422"), "http://www.qalvex.com/home/download/GetversionSW.asp?nomesw=CF52422");
  EXPECT_EQ(Download_Page_Url(dmJ1939), "http://www.qalvex.com/Home/download/download.asp#GW52422");
  EXPECT_EQ(Download_Page_Url(dmModbusMaster), "http://www.qalvex.com/Home/download/download.asp#GW52410");
  EXPECT_EQ(Download_Page_Url(dmEtherCATSlave), "http://www.qalvex.com/Home/download/download.asp#GW52429");
  EXPECT_EQ(Download_Page_Url(dmXFamily), "http://www.qalvex.com/Home/download/download.asp#GW52X");
  EXPECT_EQ(Download_Page_Url(dmIOHub), "http://www.qalvex.com/Home/download/download.asp#GW52-HUB");
  EXPECT_EQ(PLC_Package_Url(), "https://www.qalvex.com/download/Setup_QVX_PLC.zip");
  EXPECT_EQ(Product_Page_Url(dmIOHub, "CF52-HUB"), "http://www.qalvex.com/HOME/default.asp?frompg=CF52-HUB");
  {
    // Inside this scope only the host changes: the scheme, path and anchor stay, e.g. https stays
    // for the PLC package.
    Maker_At at("127.0.0.1:8080");
    EXPECT_EQ(PLC_Package_Url(), "https://127.0.0.1:8080/download/Setup_QVX_PLC.zip");
    EXPECT_EQ(Download_Page_Url(dmJ1939), "http://127.0.0.1:8080/Home/download/download.asp#GW52422");
  }
  EXPECT_EQ(Maker_Host(), "www.qalvex.com");
  // Only models with a version-check code take part.
  EXPECT_TRUE(Has_Version_Check(dmJ1939));
  EXPECT_TRUE(Has_Version_Check(dmIOHub));
  EXPECT_FALSE(Has_Version_Check(dmXFamilyPartner));
  // The timer runs only for a model with a version check and with both flags true. Each false flag
  // turns it off.
  EXPECT_FALSE(Version_Check_Timer_On(dmXFamilyPartner, true, true));
  EXPECT_TRUE(Version_Check_Timer_On(dmJ1939, true, true));
  EXPECT_FALSE(Version_Check_Timer_On(dmJ1939, false, true));
  EXPECT_FALSE(Version_Check_Timer_On(dmJ1939, true, false));
}

// Each case makes one request against the local server. J1939 asks with code CF52422 and PROFINET
// with CF52426.
TEST(Version_Check, Request_And_Replies_Against_The_Version_Page) {
  Http_Test_Server server;
  Maker_At at(server.Host());
  struct Case {
    int model;
    const char* reply;
    bool newer;
  } cases[] = {
      {dmJ1939, "VER. 1.002", true},  {dmJ1939, "1.005", true},       {dmJ1939, "VER. 1.001", false},
      {dmJ1939, "VER. 0.000", false}, {dmJ1939, "ver. 0.000", false}, {dmJ1939, "", false},
      {dmJ1939, "VER. 1.5", false},   {dmPROFINET, "VER. 2.000", true},
  };
  for (const Case& c : cases) {
    // The reply is rerouted before each call, so each call reads its own case's body.
    server.Route(Version_Path, {Test_Reply::Kind::Body, 200, c.reply});
    EXPECT_EQ(Check_Version(c.model), c.newer) << c.model << " \"" << c.reply << '"';
  }
  const auto requests = server.Requests();
  // One request per case, including cases whose reply is empty or unreadable.
  ASSERT_EQ(requests.size(), std::size(cases));
  EXPECT_EQ(requests[0].request_line, "GET /home/download/GetversionSW.asp?nomesw=CF52422 HTTP/1.0");
  EXPECT_EQ(requests[0].Header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
  EXPECT_EQ(requests[0].Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
  EXPECT_EQ(requests.back().request_line, "GET /home/download/GetversionSW.asp?nomesw=CF52426 HTTP/1.0");

  // The partner edition asks nothing.
  server.Route(Version_Path, {Test_Reply::Kind::Body, 200, "VER. 9.999"});
  // The partner edition has no version check, so the request count stays unchanged.
  EXPECT_FALSE(Check_Version(dmXFamilyPartner));
  EXPECT_EQ(server.Requests().size(), std::size(cases));
}

TEST(Version_Check, No_Answer_Means_No_Update) {
  // Shortened limits for this test. The previous limits are kept and put back at the end.
  const Version_Check_Limits previous = Set_Version_Check_Limits({1000, 1000});
  Http_Test_Server server;
  // A 500 status gives no update even when its body holds a newer version.
  server.Route("/home/download/GetversionSW.asp", {Test_Reply::Kind::Body, 500, "VER. 9.999"});
  {
    Maker_At at(server.Host());
    EXPECT_FALSE(Check_Version(dmJ1939));
    server.Route("/home/download/GetversionSW.asp", {Test_Reply::Kind::Silent, 200, ""});
    // The silent server never answers: only the whole-request limit ends
    // this (without it the test would hang).
    EXPECT_FALSE(Check_Version(dmJ1939));
    // An answer longer than any version line is no version either.
    server.Route("/home/download/GetversionSW.asp", {Test_Reply::Kind::Body, 200, "VER. 9.999" + std::string(10000, ' ')});
    EXPECT_FALSE(Check_Version(dmJ1939));
  }
  {
    // A port that refuses connections: a failed connect also means no update.
    Maker_At at("127.0.0.1:" + std::to_string(testsupport::Refusing_Port()));
    EXPECT_FALSE(Check_Version(dmJ1939));
  }
  Set_Version_Check_Limits(previous);
}
