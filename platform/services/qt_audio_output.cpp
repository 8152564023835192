// The Qt audio sink behind the sound's output devices.

#include "platform/services/qt_audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace vgp {
namespace {

// What the sink reads: the queued buffers in order. A buffer counts as taken
// when its last byte went to the sink; the sound may then fill it again. When
// nothing is queued the sink gets silence, so that a late refill is heard as a
// gap and not as a stopped stream.
class BufferReader final : public QIODevice {
 public:
  // readData holds the same lock while it reports a buffer, so once this returns no report to the
  // previous owner is still under way.
  void SetOwner(AudioOutput* owner) {
    std::lock_guard<std::mutex> hold(lock_);
    owner_ = owner;
  }
  // The samples are copied into the queue before this returns; the queue never points into the
  // caller's memory.
  void Append(int32_t index, const int16_t* frames, int32_t count) {
    const auto* bytes = reinterpret_cast<const char*>(frames);
    std::lock_guard<std::mutex> hold(lock_);
    queue_.push_back({index, std::vector<char>(bytes, bytes + static_cast<size_t>(count) * kAudioBytesPerFrame), 0});
  }
  void Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    queue_.clear();
  }
  bool isSequential() const override { return true; }
  // Sums the unread rest of each queued buffer and adds what the base class holds in its own
  // buffer. The silence that readData makes up is not counted.
  qint64 bytesAvailable() const override {
    std::lock_guard<std::mutex> hold(lock_);
    qint64 queued = 0;
    for (const Pending& p : queue_) queued += static_cast<qint64>(p.bytes.size() - p.offset);
    return queued + QIODevice::bytesAvailable();
  }

 protected:
  // One read may span several buffers. With 6 and 8 bytes queued and maxlen 10, it takes 6,
  // reports the first buffer, then takes 4 and leaves the second at offset 4.
  qint64 readData(char* data, qint64 maxlen) override {
    std::lock_guard<std::mutex> hold(lock_);
    qint64 written = 0;
    while (written < maxlen && !queue_.empty()) {
      Pending& p = queue_.front();
      const qint64 n = std::min<qint64>(maxlen - written, static_cast<qint64>(p.bytes.size() - p.offset));
      std::memcpy(data + written, p.bytes.data() + p.offset, static_cast<size_t>(n));
      p.offset += static_cast<size_t>(n);
      written += n;
      if (p.offset == p.bytes.size()) {
        // Saved first, because pop_front destroys the entry that p refers to. The report below
        // runs with lock_ held, and the mutex is not recursive, so the callee must not call
        // Append, Clear or SetOwner on this thread.
        const int32_t index = p.index;
        queue_.pop_front();
        if (owner_) AudioOutput_BufferDone(owner_, index);
      }
    }
    // Zero is silence for signed 16-bit samples. Filling up to maxlen means the sink never sees a
    // short read.
    if (written < maxlen) {
      std::memset(data + written, 0, static_cast<size_t>(maxlen - written));
      written = maxlen;
    }
    return written;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  struct Pending {
    int32_t index;
    std::vector<char> bytes;
    // Bytes already handed to the sink; the entry leaves the queue when this reaches bytes.size().
    size_t offset;
  };
  mutable std::mutex lock_;
  std::deque<Pending> queue_;
  AudioOutput* owner_ = nullptr;
};

class QtAudioDevice final : public AudioDevice {
 public:
  QtAudioDevice(const QAudioDevice& device, const QAudioFormat& format) : sink_(device, format) {
    sink_.setBufferSize(QtAudioOutput::kSinkBufferBytes);
    // QIODevice refuses reads until it is open, so this must precede the first start of the sink.
    reader_.open(QIODevice::ReadOnly);
  }
  // reader_ is declared after sink_ and so is destroyed before it; stopping here keeps the sink
  // from pulling on a reader that is gone.
  ~QtAudioDevice() override { sink_.stop(); }

  void SetOwner(AudioOutput* owner) override { reader_.SetOwner(owner); }
  bool Write(int32_t index, const int16_t* frames, int32_t count) override {
    reader_.Append(index, frames, count);
    // The sink starts with the first buffer already queued, and starts again the same way after a
    // Reset or an error.
    if (sink_.state() == QAudio::StoppedState) sink_.start(&reader_);
    // A failure drops the whole queue, earlier buffers included, and none of the dropped ones is
    // reported as done.
    if (sink_.error() != QAudio::NoError) {
      sink_.stop();
      reader_.Clear();
      return false;
    }
    return true;
  }
  void Reset() override {
    // Stopped before the queue is emptied, so that the sink does not play filler silence in
    // between. Dropped buffers are not reported as done.
    sink_.stop();
    reader_.Clear();
  }

 private:
  QAudioSink sink_;
  BufferReader reader_;
};

}  // namespace

bool QtAudioOutput::HasDevice() { return !QMediaDevices::defaultAudioOutput().isNull(); }

int32_t QtAudioOutput::OpenDevice(AudioDevice** device) {
  *device = nullptr;
  const QAudioDevice out = QMediaDevices::defaultAudioOutput();
  if (out.isNull()) return kAudioDeviceError;
  QAudioFormat format;
  format.setSampleRate(kAudioSampleRate);
  format.setChannelCount(kAudioChannels);
  format.setSampleFormat(QAudioFormat::Int16);
  // No conversion is attempted: a device that does not take this exact format counts as a device
  // error.
  if (!out.isFormatSupported(format)) return kAudioDeviceError;
  auto* made = new (std::nothrow) QtAudioDevice(out, format);
  if (!made) return kAudioOutOfMemory;
  *device = made;
  return 0;
}

}  // namespace vgp
