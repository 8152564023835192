#pragma once
// The hand-over of a download from its thread to the main thread. The
// download thread fills the data, the status and the error, then raises the
// state under the lock; the main thread reads the state under the same lock
// and takes the data only once the state is final. The state only rises, so a
// download that the main thread closed (3) stays closed whatever the thread
// reports afterwards.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vgp {

inline constexpr int32_t kRequestRunning = 0;
inline constexpr int32_t kRequestDone = 1;
inline constexpr int32_t kRequestFailed = 2;
inline constexpr int32_t kRequestClosed = 3;

inline constexpr int32_t kResultDownloadFailed = 404;
inline constexpr int32_t kResultNoDirectAccess = 406;
inline constexpr int32_t kResultHostUnknown = 407;
inline constexpr int32_t kResultNotFoundOnServer = 408;
inline constexpr int32_t kResultDownloadTimedOut = 409;

struct FetchResult {
  int32_t state = kRequestRunning;
  std::vector<uint8_t> data;  // the bytes received, the caller's once handed over
  int32_t status = 0;
  int32_t error = 0;
};

struct HttpRequest {
  std::u16string url;
  int32_t value = 0;
  std::mutex lock;
  std::thread thread;
  int32_t state = kRequestRunning;
  // Written by the request thread only, before it raises the state.
  std::vector<uint8_t> data;
  int32_t status = 0;
  int32_t error = 0;
  // Wakes a request thread that waits for the network, so that a close does
  // not wait for the server; set before the thread starts.
  std::function<void()> interrupt;
};

// Copies the url and stores the value; the result is cleared. False when the
// url cannot be copied.
bool HttpRequest_Init(HttpRequest& request, std::u16string_view url, int32_t value);
// Raises the state to the given one when it is higher; answers the state now.
int32_t HttpRequest_SetState(HttpRequest& request, int32_t state);
int32_t HttpRequest_State(HttpRequest& request);
// Closes the request from the main thread: state 3, the thread woken and
// joined, the data freed.
void HttpRequest_Finish(HttpRequest& request);
// 0 while the request runs. Once it has ended: the result handed over (the
// data with state 1, else no data and the error: the request's own, else 408
// for a server's 404, else 404), the thread joined, and 1.
int32_t HttpRequest_TakeResult(HttpRequest& request, FetchResult& result);

}  // namespace vgp
