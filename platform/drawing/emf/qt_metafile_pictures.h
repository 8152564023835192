#pragma once
// Metafile pictures drawn off the GUI thread. A picture made of a metafile
// exists at once, at its size, with the metafile's bytes as its source, but
// shows the placeholder of a picture without pixels until the converter's
// drawing arrives; then its pixels are filled in and the views are told. A
// converter that crashes, meets a limit or runs out of time leaves the
// placeholder, and the document being read when the picture was made gets one
// message, while any picture of that read is alive. Drawings are kept by (the
// metafile's bytes, the size), so a picture is drawn once however often it is
// opened; of failures only the converter's answer that it cannot draw the
// metafile is kept: a crash, a limit or a timeout may pass (a child killed from
// outside, a loaded machine), and the next picture of those bytes tries again.
// A conversion whose pictures are all freed meanwhile is ended at once.
//
// All of this lives on the GUI thread; only the conversions run on workers.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/drawing/emf/qt_metafile_converter.h"

namespace vgp {

struct PictureImage;

// The pixels all metafile pictures alive at once may take: past it, a picture
// is not made (it shows the placeholder), however small its document.
inline constexpr int64_t kMetafilePixelBudget = int64_t{1} << 25;
// The drawings kept for pictures made again, in pixels.
inline constexpr int64_t kKeptDrawingPixels = int64_t{1} << 24;

class MetafilePictures : public QObject {
 public:
  static MetafilePictures& Instance();
  ~MetafilePictures() override;

  // A picture of the metafile at the size; null when the size is refused or
  // the budget is spent.
  PictureImage* Make(std::span<const uint8_t> bytes, int32_t width, int32_t height);
  // The picture is being freed: it waits for nothing any more.
  void Forget(PictureImage* picture);

  // The document being read: failures of the pictures made meanwhile are its.
  // Returns the read's number for NoteReported.
  int BeginDocument(const QString& name);
  void EndDocument();
  // The read is refused: it ends, and the drawings it started that no
  // picture waits for any more are ended with it.
  void AbandonDocument();
  // The read already told its user of a problem: no second message.
  void NoteReported(int read);

  // Called once per arrival of pixels, on the GUI thread.
  void SetPixelsArrivedHandler(std::function<void()> handler) { arrived_ = std::move(handler); }
  // Called once per document read whose pictures could not be drawn.
  void SetFailureHandler(std::function<void(const QString& document)> handler) { failed_ = std::move(handler); }

  void SetLimits(const ConverterLimits& limits) { limits_ = limits; }
  const ConverterLimits& Limits() const { return limits_; }
  // Conversions started and neither delivered nor ended for want of pictures.
  int Outstanding() const { return outstanding_; }
  // Runs the GUI thread's events until every conversion is delivered or the
  // time is up. For commands that need the pixels now, and for tests.
  bool WaitUntilSettled(int milliseconds);
  // Forgets every kept drawing and failure (tests).
  void ForgetKept();
  int64_t LivePixels() const { return livePixels_; }

 private:
  enum class State { kPending, kDrawn, kFailed };
  struct Entry {
    State state = State::kPending;
    // The conversion under way for a pending entry: its number, so that the
    // delivery of one ended meanwhile is told from a later one of the same
    // key, and the flag that ends its child.
    uint64_t conversion = 0;
    std::shared_ptr<std::atomic<bool>> stop;
    QImage pixels;
    int64_t pixelCount = 0;
    std::vector<PictureImage*> waiters;
    std::vector<int> reads;
  };
  struct Read {
    QString name;
    bool reported = false;
    int livePictures = 0;  // made during the read and not yet freed
  };

  MetafilePictures();
  void Start(const QByteArray& key, std::span<const uint8_t> bytes, int32_t width, int32_t height);
  void Deliver(const QByteArray& key, uint64_t conversion, ConversionResult result);
  void Report(const std::vector<int>& reads);
  // A read none of whose pictures is alive, and that is over, is forgotten.
  void ForgetReadIfDone(int read);
  void Keep(const QByteArray& key);

  QThreadPool pool_;
  ConverterLimits limits_;
  std::map<QByteArray, Entry> entries_;
  std::list<QByteArray> keptOrder_;  // drawn entries, least recently used first
  int64_t keptPixels_ = 0;
  int64_t livePixels_ = 0;
  int outstanding_ = 0;
  std::map<int, Read> reads_;
  int currentRead_ = 0;
  int nextRead_ = 1;
  uint64_t nextConversion_ = 1;
  std::function<void()> arrived_;
  std::function<void(const QString&)> failed_;
};

}  // namespace vgp
