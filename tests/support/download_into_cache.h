#pragma once
// An address fetched as the program fetches a link, through its download
// (which keeps what it fetched in the download cache), waited for here.

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "VGPCore/document/links/http_download.h"
#include "VGPCore/document/links/http_request.h"

namespace vgp::testing {

// True when the download ended well, its bytes then in the cache.
inline bool DownloadIntoCache(const std::u16string& url) {
  int32_t error = -1;
  std::unique_ptr<HttpDownload> download = StartHttpDownload(url, true, 5000, error);
  if (download == nullptr) return false;
  FetchResult result;
  while (HttpRequest_TakeResult(download->request, result) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return result.state == kRequestDone;
}

}  // namespace vgp::testing
