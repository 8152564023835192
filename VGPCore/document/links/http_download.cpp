// The download thread: runs the transfer, collects the body and hands the
// outcome over through the request.

#include "VGPCore/document/links/http_download.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/download_cache.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// The first reservation when the server does not announce a length; the
// buffer then doubles, so a large body costs few copies.
constexpr size_t kFirstCapacity = 64 * 1024;

// The lead byte carries the sequence length and every further byte holds six bits under the mark
// 0x80. U+20AC takes the third branch: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
// Surrogates are not filtered here; Utf8 replaces them first.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate counts only with a low one right after it. D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600, and the ++i consumes the second half so that it is not read again
    // as a lone one.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      // A surrogate without its partner has no UTF-8 form, so the replacement character U+FFFD
      // takes its place.
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// Collects the body with geometric growth, within the cap.
class BodyCollector {
 public:
  BodyCollector(HttpRequest& request, int64_t maxBytes) : request_(request), maxBytes_(maxBytes) {}

  // Only reserves memory: an announced length is never relied on. One that is absent or above the
  // cap is ignored, and Receive still counts the bytes that really arrive.
  void Hint(int64_t length) {
    if (length <= 0 || (maxBytes_ > 0 && length > maxBytes_)) return;
    try {
      request_.data.reserve(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
      // Growing block by block may still fit.
    }
  }

  // Runs on the download thread for each block; false asks the transfer to stop. error() then
  // tells why, and stays 0 when the reason was a close by the owner.
  bool Receive(const uint8_t* bytes, size_t size) {
    if (HttpRequest_State(request_) == kRequestClosed) return false;
    std::vector<uint8_t>& data = request_.data;
    // Checked before the block is stored, so the data never exceeds the cap; a body of exactly
    // maxBytes_ still passes. A cap of 0 or less means no limit.
    if (maxBytes_ > 0 && static_cast<int64_t>(data.size() + size) > maxBytes_) {
      error_ = kResultDownloadFailed;
      return false;
    }
    try {
      if (data.capacity() - data.size() < size) {
        // With 65536 bytes held in a full buffer and 1000 more arriving, the capacity becomes
        // 131072. A block larger than the doubled capacity gets the exact room it needs.
        size_t capacity = std::max(kFirstCapacity, data.capacity() * 2);
        capacity = std::max(capacity, data.size() + size);
        // Keeps the doubling from reserving beyond the cap, while the inner max still leaves room
        // for the block at hand.
        if (maxBytes_ > 0) capacity = std::min(capacity, std::max(static_cast<size_t>(maxBytes_), data.size() + size));
        data.reserve(capacity);
      }
      data.insert(data.end(), bytes, bytes + size);
    } catch (const std::bad_alloc&) {
      error_ = kResultOutOfMemory;
      return false;
    }
    return true;
  }

  int32_t error() const { return error_; }

 private:
  HttpRequest& request_;
  int64_t maxBytes_;
  int32_t error_ = 0;
};

// The body of the download thread. Status, error and data must all be written before the state is
// raised at the end, because the main thread reads them without the lock once it sees a final
// state.
void RunDownload(HttpDownload& download) {
  HttpRequest& request = download.request;
  const std::string url = download.canonicalise ? CanonicalDownloadUrl(request.url) : Utf8(request.url);
  BodyCollector body(request, download.limits.maxBytes);
  const HttpTransferOutcome outcome = download.transfer->Run(
      url, kDownloadUserAgent, download.limits, [&body](int64_t length) { body.Hint(length); },
      [&body](const uint8_t* data, size_t size) { return body.Receive(data, size); });
  // A closed download is the closer's; nothing more is written.
  if (HttpRequest_State(request) == kRequestClosed) return;
  request.status = outcome.status;
  // Failure is the default; only a non-empty body with status 0 or 200 to 299 changes it. Any
  // other status leaves the error at 0, and HttpRequest_TakeResult then derives it: a 404 becomes
  // 408, the rest 404.
  int32_t state = kRequestFailed;
  if (outcome.stopped) {
    request.error = body.error() != 0 ? body.error() : kResultDownloadFailed;
  } else if (outcome.error != 0) {
    request.error = outcome.error;
  } else if (outcome.status == 0 || (outcome.status >= 200 && outcome.status <= 299)) {
    // An answer without a body is no document: it fails rather than
    // succeeding with nothing to open.
    if (!request.data.empty()) state = kRequestDone;
  }
  if (state != kRequestDone) std::vector<uint8_t>().swap(request.data);
  // What was fetched is kept under its address for look-ups that must not
  // reach the network; a cache that cannot be written changes nothing here.
  if (state == kRequestDone) StoreUrlCacheEntry(url, request.data);
  // SetState keeps the higher value, so a close that came in since the check above stays 3 and is
  // not lowered to done or failed.
  HttpRequest_SetState(request, state);
}

}  // namespace

// A joinable thread means that no result was taken and no close happened. Destroying a joinable
// std::thread would end the program, and the thread still uses the transfer and the request, so it
// is joined before the members go.
HttpDownload::~HttpDownload() {
  if (request.thread.joinable()) HttpRequest_Finish(request);
}

std::string CanonicalDownloadUrl(std::u16string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string bytes = Utf8(url);
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    // char may be signed; without the cast a byte such as 0xC3 could be negative, and the
    // comparisons and the index into kHex would go wrong.
    const auto b = static_cast<unsigned char>(c);
    // "é" is C3 A9 in UTF-8 and becomes "%C3%A9"; a blank becomes "%20". "%" itself is printable
    // and passes unchanged, so escapes already in the url are not escaped twice.
    if (b <= 0x20 || b >= 0x7F) {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::unique_ptr<HttpDownload> StartHttpDownload(std::u16string_view url, bool canonicalise, int32_t connectTimeoutMs,
                                                int32_t& error, const HttpDownloadCaps& caps) {
  // Set in advance so that every early return below reports it; it is cleared only once the thread
  // runs.
  error = kResultOutOfMemory;
  std::unique_ptr<HttpDownload> download;
  try {
    download = std::make_unique<HttpDownload>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!HttpRequest_Init(download->request, url, 1)) return nullptr;
  download->canonicalise = canonicalise;
  download->limits.connectTimeoutMs = connectTimeoutMs;
  download->limits.totalTimeoutMs = caps.totalTimeoutMs;
  download->limits.maxBytes = caps.maxBytes;
  download->transfer = MakeHttpTransfer();
  if (!download->transfer) return nullptr;
  HttpTransfer* transfer = download->transfer.get();
  // Must be set before the thread starts, since HttpRequest_Finish calls it from the owner's
  // thread without a lock. The raw pointer holds because the same record owns both the transfer
  // and the request.
  download->request.interrupt = [transfer] { transfer->Abort(); };
  // The record lives on the heap, so this address stays valid when the unique_ptr is moved out to
  // the caller.
  HttpDownload* running = download.get();
  try {
    download->request.thread = Platform().StartThread([running] { RunDownload(*running); });
  } catch (const std::system_error&) {
    return nullptr;
  }
  error = 0;
  return download;
}

// Null is accepted. The record is freed when the parameter goes out of scope, after Finish has
// joined the thread that uses it.
void CloseHttpDownload(std::unique_ptr<HttpDownload> download) {
  if (download) HttpRequest_Finish(download->request);
}

}  // namespace vgp
