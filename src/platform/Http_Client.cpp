/*
 * Makes HTTP and HTTPS GET requests through libcurl, which is loaded at run time with dlopen when
 * the first transfer starts and stays loaded. Perform sets up one easy handle per request and
 * hands it a Transfer as the context of three callbacks. On_Header tracks Transfer-Encoding and
 * Content-Length and, once the headers end, can refuse the answer; On_Body keeps a success body in
 * bounded memory or in a Safe_File; On_Progress enforces the stall limit and the caller's cancel.
 * After the transfer, the libcurl code and the flags the callbacks set are turned into an
 * Http_Result. The CA file is kept under a mutex and copied at the start of each transfer.
 */
#include "platform/Http_Client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>

#include "platform/Safe_File.h"

namespace plat {

namespace {

// Guards CA_File, which Set_Http_CA_File writes while Perform reads it.
std::mutex& CA_Mutex() {
  static std::mutex m;
  return m;
}
std::string& CA_File() {
  static std::string f;
  return f;
}

// libcurl, loaded with the first transfer: the program starts without the
// TLS and network libraries it brings along (megabytes and milliseconds at
// every start of a program that mostly makes no request).
struct Curl_Api {
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
  std::string error;  // why it is not there ("" when loaded)
};

constexpr const char* Curl_Library = "libcurl.so.4";

Curl_Api Load_Curl() {
  Curl_Api api;
  // RTLD_NOW resolves every symbol at load, so a broken library fails here and not in the middle
  // of a transfer.
  void* lib = ::dlopen(Curl_Library, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = ::dlerror();
    api.error = std::string(Curl_Library) + " cannot be loaded" + (why ? std::string(": ") + why : std::string());
    return api;
  }
  bool all = true;
  auto get = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
    all = all && fn;
  };
  get(api.global_init, "curl_global_init");
  get(api.easy_init, "curl_easy_init");
  get(api.easy_setopt, "curl_easy_setopt");
  get(api.easy_perform, "curl_easy_perform");
  get(api.easy_getinfo, "curl_easy_getinfo");
  get(api.easy_cleanup, "curl_easy_cleanup");
  get(api.easy_strerror, "curl_easy_strerror");
  get(api.slist_append, "curl_slist_append");
  get(api.slist_free_all, "curl_slist_free_all");
  // A library missing any one function is treated as absent: every pointer is reset to null and
  // only the error remains.
  if (!all) {
    api = Curl_Api();
    api.error = std::string(Curl_Library) + " lacks a function the client needs";
    return api;
  }
  api.global_init(CURL_GLOBAL_DEFAULT);
  return api;  // the library stays loaded for the rest of the run
}

const Curl_Api& Curl() {
  // Loaded once, under C++'s thread-safe static initialisation; a failure is kept for the rest of
  // the run, so every later request fails with the same error.
  static const Curl_Api api = Load_Curl();
  return api;
}

std::string Lower(std::string s) {
  // The cast to unsigned char keeps bytes above 127 valid arguments for tolower and isspace.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// True when the last coding of a Transfer-Encoding header is "chunked": the
// body then ends with its last chunk, whatever comes before ("gzip, chunked").
bool Is_Chunked(const std::string& transfer_encoding) {
  // For example, "gzip, chunked" leaves " chunked" after the last comma, so it is true; "chunked,
  // gzip" gives false.
  const size_t comma = transfer_encoding.rfind(',');
  return Lower(Trim(comma == std::string::npos ? transfer_encoding : transfer_encoding.substr(comma + 1))) == "chunked";
}

// Where the body goes: memory (bounded) or an open file.
struct Transfer {
  CURL* curl = nullptr;
  const Http_Request* request = nullptr;
  const Http_Progress_Handler* progress = nullptr;
  std::string* body = nullptr;
  Safe_File* file = nullptr;
  Http_Progress state;
  bool too_large = false;
  bool write_failed = false;
  bool cancelled = false;
  bool stalled = false;
  std::string write_error;
  // Why a callback refused the answer (None when none did).
  Http_Failure refused = Http_Failure::None;
  std::string refused_error;
  // Time of the last body bytes (or of the start), for the stall limit.
  std::chrono::steady_clock::time_point last_data = std::chrono::steady_clock::now();

  long Status() const {
    long status = 0;
    // Reads the code of the answer now arriving, so during an interim answer it is that answer's
    // code.
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }
  bool Status_Ok() const {
    const long status = Status();
    return status >= 200 && status <= 299;
  }
  // Stops the transfer with `failure` (the callback then returns 0).
  void Refuse(Http_Failure failure, std::string error) {
    refused = failure;
    refused_error = std::move(error);
  }

  bool Report() {
    // With no handler, or an empty one, the transfer always goes on.
    if (!progress || !*progress) return true;
    if (!(*progress)(state)) {
      cancelled = true;
      return false;
    }
    return true;
  }
};

// The headers of an answer are complete: what the request refuses from them
// stops the transfer before the body. False when it is refused.
bool End_Of_Headers(Transfer* t) {
  const long status = t->Status();
  // A 1xx answer is followed by the final one, so no rule is applied to it.
  if (status < 200) return true;  // an interim answer: the final one follows
  const Http_Request& req = *t->request;
  // A request that wants the whole resource takes only 200; 206 and other successes are refused
  // here, before any body arrives.
  if (req.whole_only && status != 200) {
    t->Refuse(Http_Failure::Http_Status, "The server answered with HTTP status " + std::to_string(status) + ".");
    return false;
  }
  // A chunked body's length is whatever its chunks add up to (a
  // Content-Length beside it does not count); it is checked as it arrives.
  const std::int64_t length = t->state.content_length;
  // The size limit on a file applies only to success answers with a stated length; 0 means no
  // limit, and chunked or unstated lengths are checked by On_Body as the bytes arrive.
  if (t->file && req.max_file_body > 0 && status <= 299 && !Is_Chunked(t->state.transfer_encoding) &&
      length >= 0 && static_cast<std::uint64_t>(length) > req.max_file_body) {
    t->Refuse(Http_Failure::Too_Large, "The answer has " + std::to_string(length) + " bytes, more than the " +
                                           std::to_string(req.max_file_body) + " bytes allowed.");
    return false;
  }
  return true;
}

size_t On_Header(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  const std::string line(data, n);
  // The blank line ends the headers; returning anything but n makes libcurl stop the transfer.
  if (line == "\r\n" || line == "\n") return End_Of_Headers(t) ? n : 0;
  if (line.rfind("HTTP/", 0) == 0) {
    // A new answer (after an interim one): forget what the previous said.
    t->state.transfer_encoding.clear();
    t->state.content_length = -1;
    return n;
  }
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return n;
  const std::string name = Lower(Trim(line.substr(0, colon)));
  const std::string value = Trim(line.substr(colon + 1));
  if (name == "transfer-encoding") {
    t->state.transfer_encoding = value;
  } else if (name == "content-length") {
    char* end = nullptr;
    errno = 0;
    // Only a whole non-negative decimal that does not overflow is taken; a value such as "12abc"
    // or "-1" leaves the length unknown (-1). Trim has already removed the line's CRLF, so end
    // must reach the string's end.
    const long long v = std::strtoll(value.c_str(), &end, 10);
    if (errno == 0 && end && *end == '\0' && v >= 0 && !value.empty()) t->state.content_length = v;
  }
  return n;
}

size_t On_Body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The body of an answer that is not a success is never kept.
  if (!t->Status_Ok()) return n;
  if (t->body) {
    // For example, with max_body 1000 and 900 bytes held, a 200-byte piece is refused whole;
    // libcurl then ends with CURLE_WRITE_ERROR, which Perform reports as Too_Large.
    if (t->body->size() + n > t->request->max_body) {
      t->too_large = true;
      return 0;
    }
    t->body->append(data, n);
  } else if (t->file) {
    const std::uint64_t max = t->request->max_file_body;
    if (max > 0 && static_cast<std::uint64_t>(t->state.received) + n > max) {
      t->Refuse(Http_Failure::Too_Large, "The answer is larger than " + std::to_string(max) + " bytes.");
      return 0;
    }
    if (!t->file->Write(data, n, &t->write_error)) {
      t->write_failed = true;
      return 0;
    }
  }
  t->state.received += static_cast<std::int64_t>(n);
  // Only body bytes restart the stall clock; headers and silence do not.
  t->last_data = std::chrono::steady_clock::now();
  return t->Report() ? n : 0;
}

// Called by libcurl at least once a second, data or not.
int On_Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  const long stall_ms = t->request->stall_timeout_ms;
  // Returning nonzero aborts with CURLE_ABORTED_BY_CALLBACK; stalled tells Perform to report a
  // timeout rather than a cancel.
  if (stall_ms > 0 &&
      std::chrono::steady_clock::now() - t->last_data > std::chrono::milliseconds(stall_ms)) {
    t->stalled = true;
    return 1;
  }
  return t->Report() ? 0 : 1;
}

Http_Result Fail(Http_Failure f, std::string error) {
  Http_Result r;
  r.ok = false;
  r.failure = f;
  r.error = std::move(error);
  return r;
}

bool Is_Http_Url(const std::string& url) {
  const std::string l = Lower(url.substr(0, 8));
  return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

Http_Result Perform(const Http_Request& req, Transfer& t) {
  if (!Is_Http_Url(req.url)) return Fail(Http_Failure::Bad_Url, "Not an http or https address: " + req.url);
  const Curl_Api& api = Curl();
  if (!api.error.empty()) return Fail(Http_Failure::Other, "The HTTP client cannot be started: " + api.error + ".");
  CURL* curl = api.easy_init();
  if (!curl) return Fail(Http_Failure::Other, "The HTTP client could not be started.");
  t.curl = curl;
  t.request = &req;

  // The buffer must outlive easy_perform, which writes libcurl's message into it; it lives until
  // the result is built.
  char error_buffer[CURL_ERROR_SIZE] = {0};
  api.easy_setopt(curl, CURLOPT_ERRORBUFFER, error_buffer);
  api.easy_setopt(curl, CURLOPT_URL, req.url.c_str());
  api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, so a 3xx answer ends as an HTTP status failure.
  api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // With FAILONERROR an answer of 400 or above ends the transfer with CURLE_HTTP_RETURNED_ERROR.
  api.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // The loopback host never goes through a proxy of the environment.
  api.easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  const long http_version = req.version == Http_Version::Http_1_0 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1;
  api.easy_setopt(curl, CURLOPT_HTTP_VERSION, http_version);
  api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  const long tls_min = req.tls_min == Tls_Version::Tls_1_3 ? CURL_SSLVERSION_TLSv1_3 : CURL_SSLVERSION_TLSv1_2;
  // The request's version is the lowest allowed; the highest is left to libcurl's default.
  api.easy_setopt(curl, CURLOPT_SSLVERSION, tls_min | static_cast<long>(CURL_SSLVERSION_MAX_DEFAULT));
  std::string ca;
  {
    std::lock_guard<std::mutex> lock(CA_Mutex());
    // A copy is taken under the lock, so a change during the transfer affects only later requests.
    ca = CA_File();
  }
  if (!ca.empty()) {
    api.easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
    // With a CA file set, only that file is trusted, not libcurl's default directory.
    api.easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  }
  // Timeouts of 0 or less leave libcurl's own defaults.
  if (req.connect_timeout_ms > 0) api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, req.connect_timeout_ms);
  if (req.total_timeout_ms > 0) api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, req.total_timeout_ms);

  curl_slist* headers = nullptr;
  for (const auto& [name, value] : req.headers) {
    const std::string line = name + ": " + value;
    curl_slist* next = api.slist_append(headers, line.c_str());
    // A failed append returns null; the list built so far is kept, so that header is dropped and
    // the rest still go.
    if (next) headers = next;
  }
  if (headers) api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  api.easy_setopt(curl, CURLOPT_HEADERFUNCTION, On_Header);
  api.easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, On_Body);
  api.easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, On_Progress);
  api.easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

  const CURLcode code = api.easy_perform(curl);
  long status = 0;
  // Read before cleanup, since the handle is gone after it.
  api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // The length libcurl framed the body by (-1: none stated, or chunked).
  curl_off_t framed_length = -1;
  if (api.easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &framed_length) != CURLE_OK) framed_length = -1;
  api.slist_free_all(headers);
  api.easy_cleanup(curl);
  t.curl = nullptr;

  Http_Result r;
  r.status = status;
  r.transfer_encoding = t.state.transfer_encoding;
  r.content_length = t.state.content_length;
  r.received = t.state.received;
  // libcurl's own message is preferred to the generic text for the code.
  const std::string detail = error_buffer[0] ? std::string(error_buffer) : std::string(api.easy_strerror(code));

  // A refusal comes first: the callback's returned 0 makes libcurl report a write error that would
  // otherwise be misread.
  if (t.refused != Http_Failure::None) {
    r.failure = t.refused;
    r.error = t.refused_error;
    return r;
  }
  if (code == CURLE_OK) {
    if (status >= 200 && status <= 299) {
      if (req.whole_only) {
        if (status != 200) {
          r.failure = Http_Failure::Http_Status;
          r.error = "The server answered with HTTP status " + std::to_string(status) + ".";
          return r;
        }
        // libcurl ends a body of no stated length at the closing connection
        // and calls that success: such a body may be cut anywhere.
        if (!Is_Chunked(t.state.transfer_encoding)) {
          if (framed_length < 0) {
            r.failure = Http_Failure::Incomplete;
            r.error = "The server did not state the length of the answer (no Content-Length, no chunked "
                      "encoding), so it may be cut.";
            return r;
          }
          // For example, Content-Length 1000 with 600 bytes received gives "Only 600 of the 1000
          // bytes of the answer arrived."
          if (framed_length != t.state.received) {
            r.failure = Http_Failure::Incomplete;
            r.error = "Only " + std::to_string(t.state.received) + " of the " + std::to_string(framed_length) +
                      " bytes of the answer arrived.";
            return r;
          }
        }
      }
      // Only requests that ask for it treat a 0-byte success as a failure.
      if (req.refuse_empty && t.state.received == 0) {
        r.failure = Http_Failure::Empty;
        r.error = "The answer is empty.";
        return r;
      }
      r.ok = true;
      r.failure = Http_Failure::None;
      return r;
    }
    r.failure = Http_Failure::Http_Status;
    r.error = "The server answered with HTTP status " + std::to_string(status) + ".";
    return r;
  }
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      r.failure = Http_Failure::Bad_Url;
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      r.failure = Http_Failure::Connect;
      break;
    case CURLE_OPERATION_TIMEDOUT:
      r.failure = Http_Failure::Timed_Out;
      break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
      r.failure = Http_Failure::Tls;
      break;
    case CURLE_HTTP_RETURNED_ERROR:
      r.failure = Http_Failure::Http_Status;
      r.error = "The server answered with HTTP status " + std::to_string(status) + ".";
      return r;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
      r.failure = Http_Failure::Incomplete;
      break;
    case CURLE_WRITE_ERROR:
      // A callback's returned 0 shows as a write error; the Transfer's flags tell which callback
      // stopped it and why.
      if (t.too_large) {
        r.failure = Http_Failure::Too_Large;
        r.error = "The answer is larger than " + std::to_string(req.max_body) + " bytes.";
        return r;
      }
      if (t.write_failed) {
        r.failure = Http_Failure::File;
        r.error = "The file could not be written: " + t.write_error;
        return r;
      }
      if (t.cancelled) {
        r.failure = Http_Failure::Cancelled;
        r.error = "The transfer was stopped.";
        return r;
      }
      r.failure = Http_Failure::Other;
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      if (t.stalled) {
        r.failure = Http_Failure::Timed_Out;
        // Integer seconds: a stall limit of 2500 ms is reported as "2 s".
        r.error = "No data arrived for " + std::to_string(req.stall_timeout_ms / 1000) + " s.";
        return r;
      }
      r.failure = Http_Failure::Cancelled;
      r.error = "The transfer was stopped.";
      return r;
    default:
      r.failure = Http_Failure::Other;
      break;
  }
  r.error = detail;
  return r;
}

}  // namespace

Http_Result Http_Get(const Http_Request& request, const Http_Progress_Handler& progress) {
  std::string body;
  Transfer t;
  t.progress = &progress;
  t.body = &body;
  Http_Result r = Perform(request, t);
  // The body is handed over only on success, so a failed result carries no partial body.
  if (r.ok) r.body = std::move(body);
  return r;
}

Http_Result Http_Get_To_File(const Http_Request& request, const std::string& file,
                             const Http_Progress_Handler& progress) {
  // The address is checked before the file is opened, so a bad URL creates no file.
  if (!Is_Http_Url(request.url)) return Fail(Http_Failure::Bad_Url, "Not an http or https address: " + request.url);
  // A downloaded file is readable by others as any file the user saves.
  Safe_File out;
  std::string error;
  if (!out.Open(file, 0644, &error)) return Fail(Http_Failure::File, "The file could not be created: " + error);

  Transfer t;
  t.progress = &progress;
  t.file = &out;
  Http_Result r = Perform(request, t);
  // A transfer that succeeded but whose file cannot be committed is reported as a file failure.
  if (r.ok && !out.Commit(&error)) {
    r.ok = false;
    r.failure = Http_Failure::File;
    r.error = "The file could not be put in place: " + error;
  }
  // Reached on every path after the transfer, after the commit attempt when it succeeded.
  out.Abandon();
  return r;
}

// Applies to transfers started afterwards; an empty name leaves libcurl's default CA settings.
void Set_Http_CA_File(const std::string& pem_file) {
  std::lock_guard<std::mutex> lock(CA_Mutex());
  CA_File() = pem_file;
}

}  // namespace plat
