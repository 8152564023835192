// Byte sinks over core streams and memory, the limiting sinks, and typed streams in either byte order.

#include "VGPCore/document/streams/portable_streams.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

namespace vgp {

// Turns numbers into bytes and back and moves those bytes through sinks, with core result codes
// leaving as exceptions. A typed stream assembles or splits each value by shifts, so the stored
// order depends on its swap flag and not on the machine, then hands the bytes to its sink. The
// sink over a core stream keeps a read budget that is measured again whenever the position is set
// through it. The limiting sink passes reads on until its window is used up, and its destructor
// still reads from the inner sink, which must therefore outlive it.
void ThrowPlatformError(int32_t number) { throw zel_XPlatformError(number); }

void ThrowLastPlatformError() { throw zel_XPlatformError(errno); }

namespace {

// The cast decides the exception's type: a handler for VgpErrTag catches it, one for int32_t does
// not.
[[noreturn]] void ThrowResult(int32_t result) { throw static_cast<VgpErrTag>(result); }

// Stricter than IsFailure, which starts at 20: a note such as 4 throws here too.
void Check(int32_t result) {
  if (result != kResultOk) ThrowResult(result);
}

// A size of 3,000,000,000 becomes 2,147,483,647 instead of turning negative in the signed budgets.
int32_t ClampToI32(uint32_t value) { return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value); }

}  // namespace

// --- the sink over a core stream -------------------------------------------------------

zel_charade_CSink::zel_charade_CSink(StreamHandle handle) : handle_(handle) { ResetBudgets(); }

// Asks the stream for both measures, so it can throw, even from the constructor. A 10-byte stream
// at position 4 gets a read budget of 6; a position at or past the end gets 0.
void zel_charade_CSink::ResetBudgets() {
  const int32_t length = Length();
  const int32_t position = Position();
  readBudget_ = length > position ? length - position : 0;
  writeBudget_ = kUnlimitedBytes;
}

int32_t zel_charade_CSink::Length() {
  uint32_t size = 0;
  Check(Stream_GetSize(handle_, size));
  return ClampToI32(size);
}

int32_t zel_charade_CSink::Position() {
  uint32_t position = 0;
  Check(Stream_Tell(handle_, position));
  return ClampToI32(position);
}

// The seek comes first because the budgets are worked out from the new position. If it fails, the
// old budgets stay.
void zel_charade_CSink::SetPosition(int32_t position) {
  Check(Stream_Seek(handle_, position, 0));
  ResetBudgets();
}

int32_t zel_charade_CSink::Rewind() {
  SetPosition(0);
  return readBudget_;
}

int32_t zel_charade_CSink::Read(void* buffer, int32_t count) {
  // A negative count is refused before the cast to size_t, which would turn -1 into an enormous
  // length.
  const int32_t result =
      count < 0 ? int32_t{kResultInvalidArgument} : Stream_Read(handle_, buffer, static_cast<size_t>(count));
  if (result != kResultOk) {
    // With the budget at 0, CanRead answers false after a failure, which ends loops that poll it.
    // Setting the position measures it afresh.
    readBudget_ = 0;
    ThrowResult(result);
  }
  readBudget_ = readBudget_ > count ? readBudget_ - count : 0;
  return 0;
}

int32_t zel_charade_CSink::Write(const void* buffer, int32_t count) {
  const int32_t result =
      count < 0 ? int32_t{kResultInvalidArgument} : Stream_Write(handle_, buffer, static_cast<size_t>(count));
  if (result != kResultOk) {
    writeBudget_ = 0;
    ThrowResult(result);
  }
  // kUnlimitedBytes is a marker and not an amount, so it is never counted down.
  if (writeBudget_ != kUnlimitedBytes) writeBudget_ = writeBudget_ > count ? writeBudget_ - count : 0;
  return writeBudget_;
}

// --- the limiting window -----------------------------------------------------------------

zel_CLimitingReadSink::~zel_CLimitingReadSink() {
  // Leaves the inner sink just past the window. A failure here cannot leave a
  // destructor; the reader has already been told by the read that failed.
  try {
    // Each successful Read lowers limit_ by one, so a window of 10 with 4 bytes read takes 6 more.
    // The loop ends sooner when the inner sink has nothing left.
    uint8_t byte;
    while (limit_ > 0 && inner_.CanRead()) Read(&byte, 1);
  } catch (...) {
  }
}

int32_t zel_CLimitingReadSink::ReadableBytes() {
  const int32_t inner = inner_.ReadableBytes();
  return inner < limit_ ? inner : limit_;
}

int32_t zel_CLimitingReadSink::Read(void* buffer, int32_t count) {
  // A negative count would pass every check below as a read of nothing and let
  // a damaged length run on as if it had been read.
  if (count < 0) ThrowResult(kResultInvalidArgument);
  // With 3 bytes left and a count of 5, the buffer receives 3 bytes, the window drops to 0 and the
  // underflow is thrown afterwards.
  const int32_t m = count < limit_ ? count : limit_;
  if (m > 0) {
    inner_.Read(buffer, m);
    // Lowered only once the inner read has returned; if that throws, the window keeps its size.
    limit_ -= m;
  }
  if (m < count) throw std::underflow_error("zel_CLimitingReadSink - underflow");
  return 0;
}

int32_t zel_CLimitingReadSink::Write(const void*, int32_t) {
  throw std::overflow_error("zel_CLimitingReadSink - overflow");
}

// --- typed streams --------------------------------------------------------------------------

uint64_t zel_CReadStream::ReadValue(int size) {
  // Room for the widest value, so size must not exceed 8.
  uint8_t bytes[8];
  sink_.Read(bytes, size);
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) {
    // When swapping, the first byte is the most significant: 00 00 00 02 is shifted by 24, 16, 8
    // and 0 and gives 2.
    const int shift = swaps_ ? 8 * (size - 1 - i) : 8 * i;
    value |= uint64_t{bytes[i]} << shift;
  }
  return value;
}

uint8_t zel_CReadStream::ReadU8() { return static_cast<uint8_t>(ReadValue(1)); }
uint16_t zel_CReadStream::ReadU16() { return static_cast<uint16_t>(ReadValue(2)); }
uint32_t zel_CReadStream::ReadU32() { return static_cast<uint32_t>(ReadValue(4)); }
float zel_CReadStream::ReadFloat() { return std::bit_cast<float>(static_cast<uint32_t>(ReadValue(4))); }
double zel_CReadStream::ReadDouble() { return std::bit_cast<double>(ReadValue(8)); }

// Goes byte by byte, so a failure part way leaves the earlier bytes consumed. A count of 0 or less
// reads nothing.
void zel_CReadStream::Skip(int32_t n) {
  for (int32_t i = 0; i < n; ++i) ReadU8();
}

void zel_CReadStream::ReadBytes(void* buffer, int32_t n) { sink_.Read(buffer, n); }

namespace {

template <typename T>
void ReadGroups(zel_CSink& sink, bool swaps, T* values, int32_t n) {
  constexpr int kSize = sizeof(T);
  // Keeps n * kSize within int32_t: for 8-byte elements the largest n is 268,435,455.
  if (n < 0 || n > INT32_MAX / kSize) ThrowResult(kResultInvalidArgument);
  // The bytes land here first, so the caller's array stays untouched when the read throws.
  std::vector<uint8_t> bytes(static_cast<size_t>(n) * kSize);
  sink.Read(bytes.data(), n * kSize);
  for (int32_t k = 0; k < n; ++k) {
    uint64_t value = 0;
    for (int i = 0; i < kSize; ++i) {
      const int shift = swaps ? 8 * (kSize - 1 - i) : 8 * i;
      value |= uint64_t{bytes[static_cast<size_t>(k) * kSize + i]} << shift;
    }
    values[k] = static_cast<T>(value);
  }
}

}  // namespace

void zel_CReadStream::ReadArray32(uint32_t* values, int32_t n) { ReadGroups(sink_, swaps_, values, n); }
void zel_CReadStream::ReadArray32(int32_t* values, int32_t n) {
  ReadGroups(sink_, swaps_, reinterpret_cast<uint32_t*>(values), n);
}
void zel_CReadStream::ReadArray64(uint64_t* values, int32_t n) { ReadGroups(sink_, swaps_, values, n); }

void zel_CWriteStream::WriteValue(uint64_t value, int size) {
  uint8_t bytes[8];
  for (int i = 0; i < size; ++i) {
    const int shift = swaps_ ? 8 * (size - 1 - i) : 8 * i;
    // The cast keeps the low 8 bits of the shifted value: 8002 in 4 swapped bytes becomes 00 00 1F
    // 42.
    bytes[i] = static_cast<uint8_t>(value >> shift);
  }
  sink_.Write(bytes, size);
}

void zel_CWriteStream::WriteU8(uint8_t value) { WriteValue(value, 1); }
void zel_CWriteStream::WriteU16(uint16_t value) { WriteValue(value, 2); }
void zel_CWriteStream::WriteU32(uint32_t value) { WriteValue(value, 4); }
void zel_CWriteStream::WriteFloat(float value) { WriteValue(std::bit_cast<uint32_t>(value), 4); }
void zel_CWriteStream::WriteDouble(double value) { WriteValue(std::bit_cast<uint64_t>(value), 8); }
void zel_CWriteStream::WriteBytes(const void* buffer, int32_t n) { sink_.Write(buffer, n); }

namespace {

// Bits is the unsigned integer as wide as T, needed because a float or double cannot be shifted.
template <typename T, typename Bits>
void WriteGroups(zel_CSink& sink, bool swaps, const T* values, int32_t n) {
  constexpr int kSize = sizeof(T);
  if (n < 0 || n > INT32_MAX / kSize) ThrowResult(kResultInvalidArgument);
  if (swaps) {
    // One write per element, so a failure part way leaves the earlier elements in the sink.
    for (int32_t k = 0; k < n; ++k) {
      const auto value = static_cast<uint64_t>(std::bit_cast<Bits>(values[k]));
      uint8_t bytes[kSize];
      for (int i = 0; i < kSize; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * (kSize - 1 - i)));
      sink.Write(bytes, kSize);
    }
    return;
  }
  // Here the whole array is laid out before the single write.
  std::vector<uint8_t> bytes(static_cast<size_t>(n) * kSize);
  for (int32_t k = 0; k < n; ++k) {
    const auto value = static_cast<uint64_t>(std::bit_cast<Bits>(values[k]));
    for (int i = 0; i < kSize; ++i) bytes[static_cast<size_t>(k) * kSize + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  sink.Write(bytes.data(), n * kSize);
}

}  // namespace

void zel_CWriteStream::WriteArray16(const uint16_t* values, int32_t n) {
  WriteGroups<uint16_t, uint16_t>(sink_, swaps_, values, n);
}
void zel_CWriteStream::WriteArray32(const uint32_t* values, int32_t n) {
  WriteGroups<uint32_t, uint32_t>(sink_, swaps_, values, n);
}
void zel_CWriteStream::WriteFloatArray(const float* values, int32_t n) {
  WriteGroups<float, uint32_t>(sink_, swaps_, values, n);
}
void zel_CWriteStream::WriteDoubleArray(const double* values, int32_t n) {
  WriteGroups<double, uint64_t>(sink_, swaps_, values, n);
}

}  // namespace vgp
