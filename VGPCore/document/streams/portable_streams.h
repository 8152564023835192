#pragma once
// A small library of byte sinks and typed streams, kept apart from the handle-
// based stream layer: a sink moves raw bytes and keeps a budget of how many may
// still be read and written; a typed stream on a sink reads and writes numbers
// in a chosen byte order. Failures leave as exceptions: a sink over a core
// stream throws the core's result code as a VgpErrTag, the limiting sink throws
// std::underflow_error and std::overflow_error, platform failures throw
// zel_XPlatformError. Callers catch them where they call into the library.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

class zel_XPlatformError : public std::runtime_error {
 public:
  explicit zel_XPlatformError(int32_t number) : std::runtime_error(""), number_(number) {}
  int32_t Number() const { return number_; }

 private:
  int32_t number_;
};

[[noreturn]] void ThrowPlatformError(int32_t number);
// With the calling thread's last system error (errno).
[[noreturn]] void ThrowLastPlatformError();

inline constexpr int32_t kUnlimitedBytes = INT32_MAX;

class zel_CSink {
 public:
  virtual ~zel_CSink() = default;
  virtual bool CanRead() { return ReadableBytes() > 0; }
  virtual bool CanWrite() { return WritableBytes() > 0; }
  virtual int32_t ReadableBytes() { return 0; }
  // kUnlimitedBytes means no limit.
  virtual int32_t WritableBytes() { return 0; }
  virtual int32_t Length() { return 0; }
  virtual void SetLength(int32_t) {}
  virtual int32_t Position() { return 0; }
  virtual void SetPosition(int32_t) {}
  // Back to the start; answers the readable bytes.
  virtual int32_t Rewind() {
    Flush();
    return ReadableBytes();
  }
  virtual void Flush() {}
  // Reads exactly count bytes.
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  virtual int32_t Write(const void* buffer, int32_t count) = 0;
};

// A sink over an open core stream, which stays open and the caller's.
class zel_charade_CSink : public zel_CSink {
 public:
  explicit zel_charade_CSink(StreamHandle handle);
  int32_t ReadableBytes() override { return readBudget_; }
  int32_t WritableBytes() override { return writeBudget_; }
  int32_t Length() override;
  int32_t Position() override;
  void SetPosition(int32_t position) override;
  int32_t Rewind() override;
  // 0 on success.
  int32_t Read(void* buffer, int32_t count) override;
  // The write budget left.
  int32_t Write(const void* buffer, int32_t count) override;

 private:
  void ResetBudgets();

  StreamHandle handle_;
  int32_t readBudget_ = 0;
  int32_t writeBudget_ = kUnlimitedBytes;
};

// A sink that forwards its measures to an inner sink, which it does not own.
class zel_CSinkAdapter : public zel_CSink {
 public:
  explicit zel_CSinkAdapter(zel_CSink& inner) : inner_(inner) {}
  int32_t ReadableBytes() override { return inner_.ReadableBytes(); }
  int32_t WritableBytes() override { return inner_.WritableBytes(); }
  int32_t Length() override { return inner_.Length(); }
  void SetLength(int32_t length) override { inner_.SetLength(length); }
  int32_t Position() override { return inner_.Position(); }
  void SetPosition(int32_t position) override { inner_.SetPosition(position); }

 protected:
  zel_CSink& inner_;
};

// A read-only window of a given length on an inner sink. Reading past the
// window throws; when the window goes, the inner sink is moved just past it.
class zel_CLimitingReadSink : public zel_CSinkAdapter {
 public:
  zel_CLimitingReadSink(zel_CSink& inner, int32_t limit) : zel_CSinkAdapter(inner), limit_(limit > 0 ? limit : 0) {}
  ~zel_CLimitingReadSink() override;
  int32_t ReadableBytes() override;
  int32_t WritableBytes() override { return 0; }
  int32_t Length() override { return limit_; }
  void SetLength(int32_t) override {}
  void SetPosition(int32_t) override {}
  int32_t Rewind() override { return zel_CSink::Rewind(); }
  // Reads what the window holds of count bytes, then throws underflow_error
  // when that was fewer than count. A negative count throws the core's invalid
  // argument (as a VgpErrTag) and reads nothing.
  int32_t Read(void* buffer, int32_t count) override;
  // Always throws overflow_error: the window is read-only.
  int32_t Write(const void* buffer, int32_t count) override;

  int32_t Limit() const { return limit_; }

 private:
  int32_t limit_;
};

// The base of the typed streams: every stream of this system swaps, so its
// multi-byte values are big-endian.
class zel_CStream {
 public:
  explicit zel_CStream(zel_CSink& sink) : sink_(sink) {}
  virtual ~zel_CStream() = default;
  virtual bool SwapsBytes() const { return swaps_; }
  zel_CSink& Sink() { return sink_; }

 protected:
  zel_CSink& sink_;
  bool swaps_ = true;
};

class zel_CReadStream : public zel_CStream {
 public:
  using zel_CStream::zel_CStream;
  uint8_t ReadU8();
  int8_t ReadI8() { return static_cast<int8_t>(ReadU8()); }
  uint16_t ReadU16();
  int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
  uint32_t ReadU32();
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  float ReadFloat();
  double ReadDouble();
  // n single-byte reads whose bytes are dropped.
  void Skip(int32_t n);
  // Raw bytes, never reversed.
  void ReadBytes(void* buffer, int32_t n);
  // 4n (8n) bytes in one read, then each group reversed in place when swapping.
  void ReadArray32(uint32_t* values, int32_t n);
  void ReadArray32(int32_t* values, int32_t n);
  void ReadArray64(uint64_t* values, int32_t n);

 private:
  uint64_t ReadValue(int size);
};

class zel_CWriteStream : public zel_CStream {
 public:
  using zel_CStream::zel_CStream;
  void WriteU8(uint8_t value);
  void WriteI8(int8_t value) { WriteU8(static_cast<uint8_t>(value)); }
  void WriteU16(uint16_t value);
  void WriteI16(int16_t value) { WriteU16(static_cast<uint16_t>(value)); }
  void WriteU32(uint32_t value);
  void WriteI32(int32_t value) { WriteU32(static_cast<uint32_t>(value)); }
  void WriteFloat(float value);
  void WriteDouble(double value);
  void WriteBytes(const void* buffer, int32_t n);
  // Without swapping one write of the whole array; with swapping one per element.
  void WriteArray16(const uint16_t* values, int32_t n);
  void WriteArray32(const uint32_t* values, int32_t n);
  void WriteFloatArray(const float* values, int32_t n);
  void WriteDoubleArray(const double* values, int32_t n);

 private:
  void WriteValue(uint64_t value, int size);
};

}  // namespace vgp
