#pragma once
// HTTP(S) client of the program (libcurl over OpenSSL, loaded with the first
// request), without widgets.
//
// One call performs one GET and blocks the calling thread until the transfer
// has ended, failed or run into one of its time limits. Only http and https
// are spoken; redirects are never followed (a 3xx answer is a failure). TLS
// uses the system's trust store with the peer's chain and host name always
// verified, and a minimum protocol version (TLS 1.2 unless asked otherwise).
//
// A transfer succeeds only when the server answered with a 2xx status and the
// whole body arrived (a body shorter than its Content-Length, or a chunked
// body without its last chunk, is a failure). A request for a file that must
// arrive whole (`whole_only`) asks more: status 200 and a body whose end the
// server marked.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

enum class Http_Version { Http_1_0, Http_1_1 };
enum class Tls_Version { Tls_1_2, Tls_1_3 };

// What went wrong with a transfer.
enum class Http_Failure {
  None,
  Bad_Url,         // not an http or https address
  Connect,         // host not found, connection refused or unreachable
  Timed_Out,       // connect time-out, whole-request time-out or stall limit
  Tls,             // handshake failed, certificate not trusted, wrong host name
  Http_Status,     // the server answered with a status that is not 2xx
  Incomplete,      // the connection ended before the whole body arrived, or
                   // (whole_only) it ended a body of no stated length
  Too_Large,       // the body exceeds max_body (memory) or max_file_body (file)
  Empty,           // the body is empty (refuse_empty)
  File,            // the target file could not be written or put in place
  Cancelled,       // the progress handler asked to stop
  Other,
};

struct Http_Request {
  std::string url;
  Http_Version version = Http_Version::Http_1_1;
  // Extra request headers as (name, value); one named like a header that the
  // client sends by itself (Accept, User-Agent) replaces it.
  std::vector<std::pair<std::string, std::string>> headers;
  // Time limits in milliseconds; 0 means none of this kind.
  long connect_timeout_ms = 0;
  long total_timeout_ms = 0;
  // Stop when no byte of the body has arrived for this long (counted from
  // the start until the first byte); checked about once a second.
  long stall_timeout_ms = 0;
  // Largest body kept in memory by Http_Get (bytes); a longer one fails.
  std::size_t max_body = 1u << 20;
  // Largest body Http_Get_To_File writes (bytes; 0 means no limit). An answer
  // whose Content-Length is larger is refused before its body; a longer body
  // is stopped as soon as it passes the limit.
  std::uint64_t max_file_body = 0;
  // Only a whole answer counts: status 200 (any other status is refused from
  // the headers, before the body), and a body whose end the server marked,
  // by its Content-Length or by the last chunk of a chunked encoding. A body
  // that only the closing connection ended may be cut anywhere and fails.
  bool whole_only = false;
  // An empty body fails.
  bool refuse_empty = false;
  Tls_Version tls_min = Tls_Version::Tls_1_2;
};

// Progress of a transfer, reported while the body arrives.
struct Http_Progress {
  std::string transfer_encoding;  // the response's Transfer-Encoding header, as sent
  std::int64_t content_length = -1;  // the response's Content-Length, -1 when not stated
  std::int64_t received = 0;         // bytes of the body received so far
};
// Called on the transfer's thread after each piece of the body and about once
// a second while waiting; returning false stops the transfer (Cancelled).
using Http_Progress_Handler = std::function<bool(const Http_Progress&)>;

struct Http_Result {
  bool ok = false;
  Http_Failure failure = Http_Failure::Other;
  long status = 0;          // HTTP status of the answer, 0 when none came
  std::string error;        // why it failed, in plain English; empty when ok
  std::string body;         // Http_Get only
  std::string transfer_encoding;
  std::int64_t content_length = -1;
  std::int64_t received = 0;  // body bytes received
};

// GET into memory (at most request.max_body bytes).
Http_Result Http_Get(const Http_Request& request, const Http_Progress_Handler& progress = {});

// GET into `file`, written through Safe_File with the mode 0644: the body
// goes into a new temporary file in the same folder, which replaces `file`
// only after a complete 2xx transfer; on any failure the temporary file is
// removed and an existing `file` is untouched.
Http_Result Http_Get_To_File(const Http_Request& request, const std::string& file,
                             const Http_Progress_Handler& progress = {});

// Certificate authorities (a PEM file) that every later request trusts in
// place of the system's store; "" restores the system's store. Tests only.
void Set_Http_CA_File(const std::string& pem_file);

}  // namespace plat
