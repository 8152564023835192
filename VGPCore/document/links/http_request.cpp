// The state and result hand-over between a download thread and the main thread.

#include "VGPCore/document/links/http_request.h"

#include <algorithm>
#include <new>

namespace vgp {
namespace {

void Join(HttpRequest& request) {
  if (request.thread.joinable()) request.thread.join();
}

}  // namespace

bool HttpRequest_Init(HttpRequest& request, std::u16string_view url, int32_t value) {
  try {
    request.url.assign(url);
  } catch (const std::bad_alloc&) {
    return false;
  }
  request.value = value;
  request.state = kRequestRunning;
  request.data.clear();
  request.status = 0;
  request.error = 0;
  return true;
}

int32_t HttpRequest_SetState(HttpRequest& request, int32_t state) {
  std::lock_guard guard(request.lock);
  request.state = std::max(request.state, state);
  return request.state;
}

int32_t HttpRequest_State(HttpRequest& request) {
  std::lock_guard guard(request.lock);
  return request.state;
}

void HttpRequest_Finish(HttpRequest& request) {
  HttpRequest_SetState(request, kRequestClosed);
  if (request.interrupt) request.interrupt();
  Join(request);
  std::vector<uint8_t>().swap(request.data);
}

int32_t HttpRequest_TakeResult(HttpRequest& request, FetchResult& result) {
  int32_t state;
  {
    std::lock_guard guard(request.lock);
    state = request.state;
  }
  if (state == kRequestRunning) return 0;
  // The thread may still be on its way out; what it wrote before raising the
  // state is complete.
  Join(request);
  result.state = state;
  result.status = request.status;
  if (state == kRequestDone) {
    result.data = std::move(request.data);
    result.error = 0;
  } else {
    result.data.clear();
    if (request.error != 0) {
      result.error = request.error;
    } else {
      result.error = request.status == 404 ? kResultNotFoundOnServer : kResultDownloadFailed;
    }
  }
  std::vector<uint8_t>().swap(request.data);
  return 1;
}

}  // namespace vgp
