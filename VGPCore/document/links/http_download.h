#pragma once
// Downloads on a thread of their own. StartHttpDownload starts the transfer;
// the owner polls HttpRequest_TakeResult on the download's request and, once
// it has the result or wants to stop, closes the download. Closing a running
// download wakes the transfer, joins its thread and frees everything; the
// thread never frees what the owner holds.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "VGPCore/document/links/http_request.h"
#include "platform/services/http_transfer.h"

namespace vgp {

// Sent with every request.
inline constexpr char kDownloadUserAgent[] = "VGP_5.06_Linux";
// A download is a document or a collection: far below these. The caps keep a
// hostile or broken server from filling the memory or holding the prompt open.
inline constexpr int64_t kDownloadMaxBytes = int64_t{256} << 20;
inline constexpr int64_t kDownloadMaxMilliseconds = 300000;

struct HttpDownloadCaps {
  int64_t maxBytes = kDownloadMaxBytes;
  int64_t totalTimeoutMs = kDownloadMaxMilliseconds;
};

class HttpDownload {
 public:
  HttpDownload() = default;
  HttpDownload(const HttpDownload&) = delete;
  HttpDownload& operator=(const HttpDownload&) = delete;
  // Closes the download when it still runs.
  ~HttpDownload();

  HttpRequest request;
  std::unique_ptr<HttpTransfer> transfer;
  bool canonicalise = true;
  HttpTransferLimits limits;
};

// The url (absolute http or https) is fetched on a new thread. On failure
// none is answered and error receives 100.
std::unique_ptr<HttpDownload> StartHttpDownload(std::u16string_view url, bool canonicalise, int32_t connectTimeoutMs,
                                                int32_t& error, const HttpDownloadCaps& caps = {});
// Stops a download that is still the caller's: state 3, the transfer woken,
// the thread joined, the record freed.
void CloseHttpDownload(std::unique_ptr<HttpDownload> download);

// The url as the transfer sends it: UTF-8 with every byte outside printable
// ASCII, and the blank, written as "%" and two upper-case hexadecimal digits.
std::string CanonicalDownloadUrl(std::u16string_view url);

}  // namespace vgp
