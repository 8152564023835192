#pragma once
// A bounded reader over the bytes of an older binary document: every read
// checks the bytes that remain, so a damaged count can never reach past the
// file, and the position is what progress is reported by.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vgp {

class LegacyByteCursor {
 public:
  explicit LegacyByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Position() const { return position_; }
  size_t Size() const { return bytes_.size(); }
  size_t Remaining() const { return bytes_.size() - position_; }
  // False (and nothing moves) when fewer than count bytes remain.
  bool Take(size_t count, const uint8_t*& out) {
    if (count > Remaining()) return false;
    out = bytes_.data() + position_;
    position_ += count;
    return true;
  }
  bool Skip(size_t count) {
    if (count > Remaining()) return false;
    position_ += count;
    return true;
  }
  bool SeekTo(size_t position) {
    if (position > bytes_.size()) return false;
    position_ = position;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace vgp
