#pragma once
// A small HTTP(S) server on 127.0.0.1 for tests: it listens on an ephemeral
// port, answers each request from the reply set for its path, and records
// every request line with its headers. TLS uses certificates that
// Make_Test_Certificates creates with the openssl program at test time.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Test certificates in a folder: a CA, a server certificate for 127.0.0.1
// signed by it, and a self-signed 127.0.0.1 certificate that no client trusts.
struct Test_Certificates {
  std::string ca_file;
  std::string server_cert, server_key;
  std::string untrusted_cert, untrusted_key;
};
// Creates them in `folder`; throws std::runtime_error when openssl fails.
Test_Certificates Make_Test_Certificates(const std::string& folder);
// One set for the whole test program, made on first use in a temporary
// folder that lives until the program ends.
const Test_Certificates& Program_Test_Certificates();

struct Test_Reply {
  enum class Kind {
    Body,     // status and body with Content-Length
    Chunked,  // status 200, body in chunks (Transfer-Encoding: chunked)
    Silent,   // reads the request and never answers
    Cut,      // announces the whole body's length, sends half of it, closes
    Stall,    // announces the whole body's length, sends half of it, then waits
    Trickle,  // announces the whole body's length, then sends one byte of it per second
    Unframed,            // status and body with neither Content-Length nor chunked encoding; closing
                         // the connection (TLS: after a close_notify) ends the body
    Unframed_No_Notify,  // the same, but a TLS connection ends without a close_notify
    Endless,  // status 200 announcing a Content-Length of `length`, then the body again and
              // again until the client stops reading
  };
  Kind kind = Kind::Body;
  int status = 200;
  std::string body;
  std::int64_t length = 0;  // Endless only
};

struct Test_Request {
  std::string request_line;                                 // "GET /x HTTP/1.0"
  std::vector<std::pair<std::string, std::string>> headers;  // as sent
  std::string Header(const std::string& name) const;         // "" when absent (case-insensitive name)
};

class Http_Test_Server {
 public:
  // Plain HTTP.
  Http_Test_Server();
  // HTTPS with the given certificate and key files.
  Http_Test_Server(const std::string& cert_file, const std::string& key_file);
  ~Http_Test_Server();
  Http_Test_Server(const Http_Test_Server&) = delete;
  Http_Test_Server& operator=(const Http_Test_Server&) = delete;

  // Limits the TLS versions the server speaks (OpenSSL version numbers such
  // as TLS1_2_VERSION; 0 leaves that end open). Call before the first request.
  void Tls_Versions(int min_version, int max_version);
  // Sets the reply of a path (without the query); other paths get 404.
  void Route(const std::string& path, const Test_Reply& reply);
  int Port() const { return port_; }
  // "127.0.0.1:<port>"
  std::string Host() const;
  std::vector<Test_Request> Requests() const;

 private:
  struct Impl;
  void Start();
  void Run();
  void Serve(int fd);

  std::unique_ptr<Impl> impl_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Test_Reply> routes_;
  std::vector<Test_Request> requests_;
};

// A port on 127.0.0.1 on which nothing listens (connections are refused).
int Refusing_Port();

}  // namespace testsupport
