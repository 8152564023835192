// The recording platform's thread start, counted for the tests.

#include "support/recording_platform.h"

namespace vgp::testing {

// Runs each body on a real std::thread, counting the start in an atomic first, and finds faces by
// searching the test's `fonts` list.
std::thread RecordingPlatform::StartThread(std::function<void()> body) {
  threadsStarted.fetch_add(1);
  return std::thread(std::move(body));
}

int32_t RecordingPlatform::FindFontIndexByName(std::u16string_view face) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (size_t i = 0; i < fonts.size(); ++i) {
    const std::u16string& name = fonts[i];
    // Only A to Z are folded, and the first match wins: with {"Arial", "Symbol"}, "SYMBOL" gives
    // 2.
    if (name.size() == face.size() && std::equal(name.begin(), name.end(), face.begin(),
                                                 [&](char16_t a, char16_t b) { return lower(a) == lower(b); }))
      return static_cast<int32_t>(i + 1);
  }
  return 0;
}

}  // namespace vgp::testing
