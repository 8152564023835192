// HTTP transfers on libcurl's multi interface, so that a transfer waiting for
// the network can be woken up and stopped from another thread.

#include <curl/curl.h>

#include <atomic>
#include <mutex>

#include "platform/services/http_transfer.h"

namespace vgp {
namespace {

struct CurlErrorRow {
  CURLcode code;
  int32_t error;
};

// The rest map to 404, the generic "download failed".
constexpr CurlErrorRow kCurlErrors[] = {
    {CURLE_OPERATION_TIMEDOUT, 409},     // connect or total time ran out
    {CURLE_COULDNT_RESOLVE_HOST, 407},   // the name is unknown
    {CURLE_COULDNT_RESOLVE_PROXY, 406},  // the network can only be reached through a proxy that is not there
    {CURLE_OUT_OF_MEMORY, 100},
};

void StartCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class CurlHttpTransfer final : public HttpTransfer {
 public:
  explicit CurlHttpTransfer(CURLM* multi) : multi_(multi) {}
  ~CurlHttpTransfer() override { curl_multi_cleanup(multi_); }

  HttpTransferOutcome Run(const std::string& url, const std::string& userAgent, const HttpTransferLimits& limits,
                          const LengthHint& hint, const Receiver& receive) override {
    HttpTransferOutcome outcome;
    CURL* easy = curl_easy_init();
    if (!easy) {
      outcome.error = 100;
      return outcome;
    }
    Context context{easy, &hint, &receive, false, false};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
    // Links come from documents and downloads: nothing but the web, even
    // after a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Large blocks: a big download costs few callbacks and wake-ups.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutMs));
    if (limits.totalTimeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutMs));
    if (limits.maxBytes > 0)
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Always the server's current copy, as a reload would.
    static curl_slist* const noCache = curl_slist_append(nullptr, "Cache-Control: no-cache");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, noCache);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpTransfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &context);

    CURLcode code = CURLE_OK;
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      outcome.error = 100;
      return outcome;
    }
    int running = 1;
    bool ended = false;
    while (!aborted_.load()) {
      if (curl_multi_perform(multi_, &running) != CURLM_OK) {
        code = CURLE_FAILED_INIT;
        ended = true;
        break;
      }
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
          code = message->data.result;
          ended = true;
        }
      }
      if (ended || running == 0) break;
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);

    outcome.status = static_cast<int32_t>(status);
    outcome.stopped = aborted_.load() || context.refused;
    if (outcome.stopped) return outcome;
    if (!ended) code = CURLE_RECV_ERROR;
    outcome.error = HttpTransferErrorForCurlCode(code);
    return outcome;
  }

  void Abort() override {
    aborted_.store(true);
    curl_multi_wakeup(multi_);
  }

 private:
  struct Context {
    CURL* easy;
    const LengthHint* hint;
    const Receiver* receive;
    bool hinted;
    bool refused;
  };

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* context = static_cast<Context*>(user);
    const size_t bytes = size * count;
    if (!context->hinted) {
      context->hinted = true;
      curl_off_t length = -1;
      if (curl_easy_getinfo(context->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
          *context->hint) {
        (*context->hint)(static_cast<int64_t>(length));
      }
    }
    if (!(*context->receive)(reinterpret_cast<const uint8_t*>(data), bytes)) {
      context->refused = true;
      return 0;  // anything short of the whole block ends the transfer
    }
    return bytes;
  }

  CURLM* multi_;
  std::atomic<bool> aborted_{false};
};

}  // namespace

int32_t HttpTransferErrorForCurlCode(int curlCode) {
  if (curlCode == CURLE_OK) return 0;
  for (const CurlErrorRow& row : kCurlErrors) {
    if (row.code == curlCode) return row.error;
  }
  return 404;
}

std::unique_ptr<HttpTransfer> MakeHttpTransfer() {
  StartCurlOnce();
  CURLM* multi = curl_multi_init();
  if (!multi) return nullptr;
  return std::make_unique<CurlHttpTransfer>(multi);
}

}  // namespace vgp
