// The transfer's error codes from libcurl's result codes.

#include "platform/services/http_transfer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace vgp {
namespace {

// Timeouts, failed host and proxy lookups and lack of memory each have their own code, while the
// other four failures listed share 404.
TEST(HttpTransferErrors, CurlCodesMapToCoreCodes) {
  const struct {
    CURLcode code;
    int32_t error;
  } cases[] = {
      {CURLE_OK, 0},
      {CURLE_OPERATION_TIMEDOUT, 409},
      {CURLE_COULDNT_RESOLVE_HOST, 407},
      {CURLE_COULDNT_RESOLVE_PROXY, 406},
      {CURLE_OUT_OF_MEMORY, 100},
      {CURLE_COULDNT_CONNECT, 404},
      {CURLE_UNSUPPORTED_PROTOCOL, 404},
      {CURLE_PARTIAL_FILE, 404},
      {CURLE_FILESIZE_EXCEEDED, 404},
  };
  for (const auto& c : cases) {
    // The trace gives libcurl's own message, since 404 alone would not tell which of four rows
    // failed.
    SCOPED_TRACE(curl_easy_strerror(c.code));
    EXPECT_EQ(HttpTransferErrorForCurlCode(c.code), c.error);
  }
}

}  // namespace
}  // namespace vgp
