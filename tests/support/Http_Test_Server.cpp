/*
 * Runs a loopback HTTP or HTTPS server on a background thread for tests, and creates the
 * certificates it needs by running the openssl program. A constructor optionally builds the TLS
 * context, then Start binds an ephemeral port and launches Run. Run polls the listening socket and
 * passes each accepted socket to Serve, one at a time. Serve reads and parses the request head,
 * records it and looks up the route while holding mutex_, then writes a reply shaped by its Kind.
 * The destructor sets stop_, which ends Run's loop and the waiting loops in Serve, then joins the
 * thread.
 */
#include "support/Http_Test_Server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/Process.h"
#include "support/Test_Support.h"

namespace testsupport {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Tries each PATH entry in order, so "/a:/b" checks /a/openssl and then /b/openssl. The `<=`
// condition also checks a trailing empty entry; after the last entry, start becomes size+1 and the
// loop ends.
std::string Openssl_Program() {
  if (const char* path = std::getenv("PATH")) {
    std::string p = path;
    size_t start = 0;
    while (start <= p.size()) {
      size_t end = p.find(':', start);
      if (end == std::string::npos) end = p.size();
      const std::string candidate = p.substr(start, end - start) + "/openssl";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      start = end + 1;
    }
  }
  return "/usr/bin/openssl";
}

void Openssl(const std::string& folder, const std::vector<std::string>& args) {
  // args must be non-empty, because the error message names args.front() as the subcommand.
  const plat::Run_Result r = plat::Run_And_Wait(Openssl_Program(), args, folder, 60000);
  if (r.status != plat::Run_Status::Finished || r.exit_code != 0)
    throw std::runtime_error("openssl " + args.front() + " failed: " + r.reason);
}

// Any status not listed still gets a reason phrase, the generic "Status".
const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

const Test_Certificates& Program_Test_Certificates() {
  // dir is constructed before certs, so the folder outlives the certificate set; the
  // function-local statics make the set once per program.
  static Temp_Dir dir;
  static const Test_Certificates certs = Make_Test_Certificates(dir.path());
  return certs;
}

Test_Certificates Make_Test_Certificates(const std::string& folder) {
  // `with` appends these options after the head, so each req call makes a new unencrypted P-256
  // key.
  const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
  auto with = [&ec](std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), ec.begin(), ec.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // The self-signed CA; it must exist before the server certificate is signed.
  Openssl(folder, with({"req", "-x509"}, {"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                                         "/CN=Arbolyn Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                                         "-addext", "keyUsage=critical,keyCertSign,cRLSign"}));
  Openssl(folder, with({"req"}, {"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"}));
  {
    // The scope closes the stream so the file is flushed before openssl reads it.
    std::ofstream ext(folder + "/server.ext");
    ext << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
  }
  // Signs the CSR with the CA, using the SAN and usage lines from server.ext.
  Openssl(folder, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                   "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
  // Self-signed with no CA behind it, so a client trusting only ca.pem rejects it.
  Openssl(folder, with({"req", "-x509"}, {"-keyout", "untrusted.key", "-out", "untrusted.pem", "-days", "2",
                                         "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}));
  Test_Certificates c;
  c.ca_file = folder + "/ca.pem";
  c.server_cert = folder + "/server.pem";
  c.server_key = folder + "/server.key";
  c.untrusted_cert = folder + "/untrusted.pem";
  c.untrusted_key = folder + "/untrusted.key";
  return c;
}

// Both names are lowered before comparing, and the first matching header wins.
std::string Test_Request::Header(const std::string& name) const {
  for (const auto& [n, v] : headers)
    if (Lower(n) == Lower(name)) return v;
  return {};
}

// A null ctx means plain HTTP; Serve and Tls_Versions both test for it.
struct Http_Test_Server::Impl {
  SSL_CTX* ctx = nullptr;
  ~Impl() {
    if (ctx) SSL_CTX_free(ctx);
  }
};

// One accepted connection, plain or TLS.
namespace {
struct Connection {
  int fd = -1;
  SSL* ssl = nullptr;
  // Sends a TLS shutdown before freeing; this is skipped as a close_notify when quiet shutdown was
  // set.
  ~Connection() {
    if (ssl) {
      SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    if (fd >= 0) ::close(fd);
  }
  long Read(char* buf, size_t n) {
    if (ssl) return SSL_read(ssl, buf, static_cast<int>(n));
    return ::recv(fd, buf, n, 0);
  }
  // Loops until every byte is sent and returns false on an error or a zero-byte write.
  // MSG_NOSIGNAL and the ignored SIGPIPE keep a closed peer from killing the process.
  bool Write(const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
      long n = ssl ? SSL_write(ssl, data.data() + done, static_cast<int>(data.size() - done))
                   : ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }
};
}  // namespace

Http_Test_Server::Http_Test_Server() : impl_(std::make_unique<Impl>()) { Start(); }

Http_Test_Server::Http_Test_Server(const std::string& cert_file, const std::string& key_file)
    : impl_(std::make_unique<Impl>()) {
  impl_->ctx = SSL_CTX_new(TLS_server_method());
  // Throwing here happens before Start, so no thread or socket exists yet and impl_ frees the
  // context.
  if (!impl_->ctx || SSL_CTX_use_certificate_chain_file(impl_->ctx, cert_file.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(impl_->ctx, key_file.c_str(), SSL_FILETYPE_PEM) != 1)
    throw std::runtime_error("test server: certificate not usable");
  Start();
}

void Http_Test_Server::Start() {
  // A client that gives up mid-answer must not end the test process.
  ::signal(SIGPIPE, SIG_IGN);
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) throw std::runtime_error("test server: no socket");
  int one = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose; getsockname then reads back the chosen port.
  a.sin_port = 0;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_fd_, 8) != 0)
    throw std::runtime_error("test server: cannot listen");
  socklen_t len = sizeof a;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  // Started last, so listen_fd_ and port_ are set before Run reads them.
  thread_ = std::thread([this] { Run(); });
}

Http_Test_Server::~Http_Test_Server() {
  // Run checks stop_ at least every 50 ms while idle, but an active Serve can block on a read or
  // write for up to its 5 s timeout.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

std::string Http_Test_Server::Host() const { return "127.0.0.1:" + std::to_string(port_); }

// Changes the shared context, so it only affects handshakes that start later; it is a no-op for a
// plain server.
void Http_Test_Server::Tls_Versions(int min_version, int max_version) {
  if (!impl_->ctx) return;
  SSL_CTX_set_min_proto_version(impl_->ctx, min_version);
  SSL_CTX_set_max_proto_version(impl_->ctx, max_version);
}

void Http_Test_Server::Route(const std::string& path, const Test_Reply& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces any earlier reply for the same path.
  routes_[path] = reply;
}

std::vector<Test_Request> Http_Test_Server::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void Http_Test_Server::Run() {
  // Bounded: the server serves until the test ends it.
  while (!stop_) {
    pollfd p{listen_fd_, POLLIN, 0};
    // The 50 ms timeout makes the loop recheck stop_. Connections are served sequentially, so a
    // held connection delays the next one.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Serve(fd);
  }
}

void Http_Test_Server::Serve(int fd) {
  Connection c;
  c.fd = fd;
  // The 5 s timeouts bound every blocking read and write on the connection.
  timeval tv{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  if (impl_->ctx) {
    c.ssl = SSL_new(impl_->ctx);
    SSL_set_fd(c.ssl, fd);
    // After a failed handshake the error queue is cleared, and ssl is nulled after freeing so the
    // destructor does not free it again; nothing is recorded.
    if (SSL_accept(c.ssl) != 1) {
      ERR_clear_error();
      SSL_free(c.ssl);
      c.ssl = nullptr;
      return;
    }
  }

  std::string head;
  char buf[4096];
  // Reads until a blank line or 64 KiB. Bytes after the head are discarded; if no terminator
  // arrives, find returns npos and substr keeps the whole buffer.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    const long n = c.Read(buf, sizeof buf);
    if (n <= 0) return;
    head.append(buf, static_cast<size_t>(n));
  }
  head = head.substr(0, head.find("\r\n\r\n"));

  Test_Request req;
  size_t pos = head.find("\r\n");
  req.request_line = head.substr(0, pos);
  // Each later line is split at its first colon; lines without a colon are skipped, and only
  // leading spaces are trimmed from the value. For example, "Host:  a" gives ("Host", "a").
  while (pos != std::string::npos) {
    const size_t start = pos + 2;
    pos = head.find("\r\n", start);
    const std::string line = head.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    req.headers.emplace_back(line.substr(0, colon), value);
  }

  // Path without the query.
  std::string target;
  {
    // The target lies between the first two spaces: "GET /x?y=1 HTTP/1.1" gives "/x?y=1", which
    // becomes the path "/x". A line with no space leaves the target empty.
    const size_t a = req.request_line.find(' ');
    const size_t b = req.request_line.find(' ', a + 1);
    if (a != std::string::npos) target = req.request_line.substr(a + 1, b == std::string::npos ? b : b - a - 1);
  }
  const std::string path = target.substr(0, target.find('?'));

  Test_Reply reply;
  bool found = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Every parsed request is recorded, including those answered with 404.
    requests_.push_back(req);
    auto it = routes_.find(path);
    if (it != routes_.end()) {
      reply = it->second;
      found = true;
    }
  }
  if (!found) {
    reply.kind = Test_Reply::Kind::Body;
    reply.status = 404;
    reply.body = "not found";
  }

  // Every reply says Connection: close, and the destructor closes the socket after Serve returns.
  const std::string status_line =
      "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\nConnection: close\r\n";
  switch (reply.kind) {
    case Test_Reply::Kind::Body:
      c.Write(status_line + "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body);
      break;
    case Test_Reply::Kind::Chunked: {
      if (!c.Write(status_line + "Transfer-Encoding: chunked\r\n\r\n")) return;
      // Bodies are sent in 16384-byte chunks: 20000 bytes go as "4000" and then "e20", followed by
      // the zero-size last chunk.
      const size_t piece = 16384;
      for (size_t i = 0; i < reply.body.size(); i += piece) {
        const std::string part = reply.body.substr(i, piece);
        char size_hex[32];
        std::snprintf(size_hex, sizeof size_hex, "%zx\r\n", part.size());
        if (!c.Write(size_hex + part + "\r\n")) return;
      }
      c.Write("0\r\n\r\n");
      break;
    }
    // The head announces the full length but only half the body is sent; with a 10-byte body, 5
    // bytes go out before the close.
    case Test_Reply::Kind::Cut:
      c.Write(status_line + "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" +
              reply.body.substr(0, reply.body.size() / 2));
      break;
    case Test_Reply::Kind::Unframed_No_Notify:
      // The connection ends as if cut: no close_notify before the TCP close.
      if (c.ssl) SSL_set_quiet_shutdown(c.ssl, 1);
      [[fallthrough]];
    case Test_Reply::Kind::Unframed:
      // There is no length header, so only the connection close ends the body.
      c.Write(status_line + "\r\n" + reply.body);
      break;
    case Test_Reply::Kind::Endless: {
      if (!c.Write(status_line + "Content-Length: " + std::to_string(reply.length) + "\r\n\r\n")) return;
      // The header announces reply.length, but writing continues past that length until a write
      // fails or stop_ is set.
      const std::string piece = reply.body.empty() ? std::string(16384, 'E') : reply.body;
      while (!stop_ && c.Write(piece)) {
      }
      break;
    }
    case Test_Reply::Kind::Trickle:
      if (!c.Write(status_line + "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n")) return;
      for (size_t i = 0; i < reply.body.size() && !stop_; ++i) {
        if (!c.Write(reply.body.substr(i, 1))) return;
        // The one-second pause is slept in 50 ms steps so stop_ is noticed quickly.
        for (int waited = 0; waited < 1000 && !stop_; waited += 50) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      break;
    case Test_Reply::Kind::Stall:
      // Sends half the body, then falls through to wait like Silent.
      if (!c.Write(status_line + "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" +
                   reply.body.substr(0, reply.body.size() / 2)))
        return;
      [[fallthrough]];
    case Test_Reply::Kind::Silent:
      // Holds the connection until the client gives up or the test ends.
      while (!stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        if (c.Read(buf, sizeof buf) <= 0) break;
      }
      break;
  }
}

// Binds an ephemeral loopback port, reads its number back and closes the socket, so nothing
// listens on the returned port.
int Refusing_Port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

}  // namespace testsupport
