// Dot segments of file URLs.

#include "VGPCore/document/links/file_url_path.h"

#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

enum class DotState { kSegment, kAfterSlash, kOneDot, kTwoDots };

// Steps the write position back over the segment before "/..": to just after
// the second "/" found backwards from the end of what was written. An empty
// segment there is the run of slashes after the scheme: stepping over it
// would turn the path's first folder into a host name, so it is refused.
bool DropPreviousSegment(const std::u16string& url, size_t& write) {
  size_t dots = 0;  // just past the "/" before ".."
  for (size_t i = write; i > 0; --i) {
    if (url[i - 1] != u'/') continue;
    if (dots == 0) {
      dots = i;
      continue;
    }
    if (dots - 1 == i) return false;
    write = i;
    return true;
  }
  return false;
}

}  // namespace

int32_t NormalizeFileUrlPath(std::u16string& url) {
  DotState state = DotState::kSegment;
  size_t write = 0;
  for (size_t read = 0; read <= url.size(); ++read) {
    const bool atEnd = read == url.size();
    const char16_t c = atEnd ? u'\0' : url[read];
    // The slashes of "file://" and any run of slashes after the first do not separate.
    const bool separating = c == u'/' && read > 0 && url[read - 1] != u'/';
    bool keep = !atEnd;
    switch (state) {
      case DotState::kSegment:
        if (separating) state = DotState::kAfterSlash;
        break;
      case DotState::kAfterSlash:
        state = c == u'.' ? DotState::kOneDot : separating ? DotState::kAfterSlash : DotState::kSegment;
        break;
      case DotState::kOneDot:
        if (c == u'.') {
          state = DotState::kTwoDots;
        } else if (separating) {
          write -= 2;  // the "/." just written
          state = DotState::kAfterSlash;
        } else {
          state = DotState::kSegment;
        }
        break;
      case DotState::kTwoDots:
        if (c == u'/' || atEnd) {
          if (!DropPreviousSegment(url, write)) return kResultLinkFailed;
          keep = false;  // the segment's own "/" is kept from before it
          state = DotState::kAfterSlash;
        } else {
          state = DotState::kSegment;
        }
        break;
    }
    if (keep) url[write++] = c;
  }
  url.resize(write);
  return kResultOk;
}

}  // namespace vgp
