// The main thread's side of a download: polling, idle work and cancelling.

#include "VGPCore/interaction/links/link_fetch.h"

#include <utility>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/links/http_download.h"
#include "VGPCore/document/streams/result_codes.h"
#include "platform/bridge/host_bridge.h"
#include "platform/bridge/long_operation.h"
#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

// Starts a download, then alternates between asking for its result, sleeping and running idle work
// until it finishes or the progress prompt is cancelled. Each way out ends the long operation that
// was started first.
constexpr int kProgressTexts = 19;
constexpr int kDownloadingText = 5;

}  // namespace

int32_t Link_Fetch(std::u16string_view url, StreamHandle& stream) {
  stream = 0;
  // Starting afresh also clears a cancel left over from an earlier operation.
  LongOperation operation;
  LongOperation_Start(operation, GetClockTicks(), GetListString(kProgressTexts, kDownloadingText), 0, true);
  int32_t error = 0;
  std::unique_ptr<HttpDownload> download = StartHttpDownload(url, true, kLinkFetchConnectTimeoutMs, error);
  if (!download) {
    LongOperation_End(operation);
    return error;
  }
  while (LongOperation_Progress(operation)) {
    FetchResult result;
    // The result is asked for before the sleep, so a download that is already finished returns
    // without another wait.
    if (HttpRequest_TakeResult(download->request, result) != 0) {
      download.reset();
      LongOperation_End(operation);
      if (result.state == kRequestDone && !result.data.empty()) {
        return Stream_OpenReadBuffer(std::move(result.data), stream);
      }
      // A request that is done but brought neither bytes nor an error code ends here too, and must
      // not answer 0, which callers read as an open stream.
      return result.error != 0 ? result.error : kResultDownloadFailed;
    }
    SleepMilliseconds(kLinkFetchPollMs);
    if (RunIdleTasksAdaptive() != 0) Host().FlushDirtyRegion(false);
  }
  CloseHttpDownload(std::move(download));
  LongOperation_End(operation);
  return kResultCancelled;
}

}  // namespace vgp
