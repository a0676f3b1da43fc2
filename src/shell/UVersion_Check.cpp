/*
 * Turns the version page's reply into a number, compares it with this software's version and holds
 * the time limits the request uses. Check_Version builds the request from the model's check code,
 * Reply_Is_Newer judges the reply, and Conv_Version reads both numbers.
 */
#include "shell/UVersion_Check.h"

#include <cctype>

#include "platform/Http_Client.h"
#include "common/UConverters.h"
#include "common/UDevice_Models.h"
#include "shell/UMain_Exports.h"

namespace {
// A function-local static, so the limits exist before first use, and Set_Version_Check_Limits
// changes the ones every later request reads.
Version_Check_Limits& Limits() {
  static Version_Check_Limits l;
  return l;
}
// Largest reply read; the page answers with one short line.
constexpr std::size_t Max_Reply = 4096;
}  // namespace

int Conv_Version(const std::string& Ver_str) {
  const size_t blank = Ver_str.find(' ');
  const std::string v = Trim(blank == std::string::npos ? Ver_str : Ver_str.substr(blank + 1));
  if (v.size() < 5) return -1;
  // The character after the first digit, the dot in "1.005", is skipped without a check.
  const char digits[4] = {v[0], v[2], v[3], v[4]};
  int n = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool Reply_Is_Newer(const std::string& reply, const std::string& own_version) {
  const std::string r = Trim(Upper_Case(reply));
  // Upper-casing first makes "ver. 0.000" match the no-version reply as well.
  if (r.empty() || r == "VER. 0.000") return false;
  const int own = Conv_Version(own_version);
  const int server = Conv_Version(r);
  return own != -1 && server != -1 && server > own;
}

bool Has_Version_Check(int model) { return !Get_Check_SW_Code(model).empty(); }

bool Version_Check_Timer_On(int model, bool enable_internet, bool enable_update) {
  return enable_internet && enable_update && Has_Version_Check(model);
}

Version_Check_Limits Set_Version_Check_Limits(const Version_Check_Limits& limits) {
  const Version_Check_Limits prev = Limits();
  Limits() = limits;
  return prev;
}

bool Check_Version(int model) {
  const std::string code = Get_Check_SW_Code(model);
  if (code.empty()) return false;
  plat::Http_Request r;
  r.url = Version_Page_Url(code);
  r.version = plat::Http_Version::Http_1_0;
  r.headers = {{"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
               {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
  r.connect_timeout_ms = Limits().connect_ms;
  r.total_timeout_ms = Limits().total_ms;
  r.max_body = Max_Reply;
  const plat::Http_Result res = plat::Http_Get(r);
  // Any transport or status failure counts as no newer version.
  if (!res.ok) return false;
  return Reply_Is_Newer(res.body, Get_SW_Version(model));
}
