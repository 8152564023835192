// The loopback server's socket work, on POSIX sockets.

#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace vgp::testing {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
// an error instead of a signal that would end the test program.
bool SendAll(int socket, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

// True when the peer has closed its side (or the socket failed).
bool PeerClosed(int socket) {
  pollfd p{socket, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  char c;
  // A readable socket has either data or its end. Peeking tells them apart, 0 bytes being the end,
  // and takes nothing from the stream.
  return recv(socket, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one, which getsockname then reports.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The destructor does not run when the constructor throws, so the socket is closed here.
    close(listener_);
    throw std::runtime_error("bind");
  }
  port_ = ntohs(address.sin_port);
  // Started last, when the socket already listens, so a client can connect as soon as the
  // constructor returns.
  thread_ = std::thread([this] { Serve(); });
}

// The thread must have ended before the listener is closed, as Serve still polls it until it sees
// the flag.
LoopbackHttpServer::~LoopbackHttpServer() {
  stop_.store(true);
  thread_.join();
  close(listener_);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::u16string LoopbackHttpServer::Url16(std::string_view path) const {
  const std::string url = Url(path);
  // Widens character by character, so the path must be plain ASCII.
  return std::u16string(url.begin(), url.end());
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
  std::lock_guard guard(mutex_);
  return requests_;
}

// Serves one client at a time; others wait in the listen queue until Answer returns. The short
// poll lets the stop flag be seen even when nobody connects.
void LoopbackHttpServer::Serve() {
  while (!stop_.load()) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    Answer(client);
    close(client);
  }
}

void LoopbackHttpServer::Answer(int client) {
  std::string head;
  char buffer[4096];
  // The blank line may arrive split over two reads, so the whole head is searched each time.
  while (head.find("\r\n\r\n") == std::string::npos && !stop_.load()) {
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    const ssize_t got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    head.append(buffer, static_cast<size_t>(got));
  }
  head.resize(head.find("\r\n\r\n") == std::string::npos ? head.size() : head.find("\r\n\r\n"));
  {
    // Held only for the append, so Requests can be called while the handler runs or the answer is
    // delayed.
    std::lock_guard guard(mutex_);
    requests_.push_back(head);
  }
  const size_t firstSpace = head.find(' ');
  const size_t secondSpace = head.find(' ', firstSpace + 1);
  // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from 4 on give "/a".
  const std::string path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  const Response response = handler_(path);

  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(response.delayMs);
  // Waits in small steps, so that a stop or a client that gives up ends the delay early; the
  // latter is counted as abandoned.
  while (std::chrono::steady_clock::now() < until) {
    if (stop_.load()) return;
    if (PeerClosed(client)) {
      abandoned_.fetch_add(1);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
  // Without a length the client learns the end of the body only from the close.
  if (response.announceLength) out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  if (!response.location.empty()) out += "Location: " + response.location + "\r\n";
  out += "Connection: close\r\n\r\n";
  if (!SendAll(client, out.data(), out.size())) return;
  // With dropAfter at npos the whole body goes out. At 10, a body of 100 bytes stops after 10 and
  // the connection is shut down, short of any length announced.
  const size_t bodyBytes = std::min(response.body.size(), response.dropAfter);
  SendAll(client, response.body.data(), bodyBytes);
  if (response.dropAfter != std::string::npos) shutdown(client, SHUT_RDWR);
}

}  // namespace vgp::testing
