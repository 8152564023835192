#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the download tests: one connection
// at a time, answered by the test's handler with a status, a body, delays, a
// redirect or a dropped connection. It records what the client sent and
// whether the client went away while an answer was held back.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vgp::testing {

class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    int delayMs = 0;                       // held back before the status line
    bool announceLength = true;            // send Content-Length
    std::string location;                  // a Location header (for redirects)
    size_t dropAfter = std::string::npos;  // close the connection after this many body bytes

    Response() = default;
    Response(int status, std::string body) : status(status), body(std::move(body)) {}
    Response& Delay(int ms) {
      delayMs = ms;
      return *this;
    }
    Response& NoLength() {
      announceLength = false;
      return *this;
    }
    Response& Redirect(std::string to) {
      location = std::move(to);
      return *this;
    }
    Response& DropAfter(size_t bytes) {
      dropAfter = bytes;
      return *this;
    }
  };
  using Handler = std::function<Response(const std::string& path)>;

  explicit LoopbackHttpServer(Handler handler);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(std::string_view path) const;
  std::u16string Url16(std::string_view path) const;

  // The head of every request received (request line and header lines).
  std::vector<std::string> Requests() const;
  // Clients that closed their connection while the server held an answer back.
  int Abandoned() const { return abandoned_.load(); }

 private:
  void Serve();
  void Answer(int client);

  Handler handler_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> abandoned_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace vgp::testing
