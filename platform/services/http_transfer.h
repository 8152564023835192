#pragma once
// One HTTP transfer as the download thread runs it. The transfer speaks only
// http and https, redirects included, connects within the given time, gives up
// after the total time, and hands every block of the body to a receiver that
// may stop it. Abort may be called from any other thread while Run is busy;
// Run then returns soon after. The object is destroyed by its owner once Run
// has returned.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vgp {

struct HttpTransferLimits {
  int32_t connectTimeoutMs = 5000;
  int64_t totalTimeoutMs = 0;  // 0: none
  int64_t maxBytes = 0;        // 0: none; a larger announced body is refused before it is read
};

struct HttpTransferOutcome {
  int32_t error = 0;     // a core error code (404, 406, 407, 409, 100), 0 when the transfer ended normally
  int32_t status = 0;    // the server's last status code, 0 when none came
  bool stopped = false;  // the receiver or Abort ended the transfer
};

class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;
  // Receives a block of the body; false stops the transfer.
  using Receiver = std::function<bool(const uint8_t* data, size_t size)>;
  // Announces the body's length when the server gives it (before any block).
  using LengthHint = std::function<void(int64_t length)>;
  // Runs the whole transfer on the calling thread. url is UTF-8.
  virtual HttpTransferOutcome Run(const std::string& url, const std::string& userAgent,
                                  const HttpTransferLimits& limits, const LengthHint& hint,
                                  const Receiver& receive) = 0;
  // Wakes Run up and makes it return; safe from any thread, at any time.
  virtual void Abort() = 0;
};

// A new transfer over libcurl, or none when the library cannot start one.
std::unique_ptr<HttpTransfer> MakeHttpTransfer();

// The core error code for a libcurl result code (0 for success).
int32_t HttpTransferErrorForCurlCode(int curlCode);

}  // namespace vgp
