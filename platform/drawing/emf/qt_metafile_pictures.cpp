// Metafile pictures drawn off the GUI thread, kept by bytes and size.

#include "platform/drawing/emf/qt_metafile_pictures.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/drawing/picture_limits.h"
#include "platform/drawing/qt_picture_layer.h"

namespace vgp {

namespace {

// Hands out metafile pictures at once as white bitmaps and fills them in when a pool thread has
// had them converted. Make looks up an entry by the hash of bytes and size, and either copies a
// kept drawing, marks a known refusal, or waits on a conversion, starting one if none runs.
// Deliver comes back as a queued call on this object's thread; no lock guards the state, so the
// other methods belong on that thread too. Documents are read between BeginDocument and
// EndDocument or AbandonDocument, which ties pictures to a read so that a failure is reported once
// for each.
constexpr int kConversionThreads = 2;

// The size is hashed as well, because the same bytes at another size need another drawing.
QByteArray KeyOf(std::span<const uint8_t> bytes, int32_t width, int32_t height) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArrayView(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  const int32_t size[2] = {width, height};
  hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
  return hash.result();
}

void FillPixels(PictureImage& picture, const QImage& pixels) {
  for (int y = 0; y < picture.height; ++y) {
    // The bitmap has a border one pixel wide, so drawing pixel (0, 0) lands at column 1 of row 1.
    std::memcpy(reinterpret_cast<uint32_t*>(picture.bitmap.scanLine(y + 1)) + 1, pixels.constScanLine(y),
                size_t(picture.width) * 4);
  }
  MakeOpaque(picture);
  FillBorder(picture);
  picture.pixelsPending = false;
  picture.pixelsMissing = false;
}

}  // namespace

MetafilePictures& MetafilePictures::Instance() {
  static MetafilePictures instance;
  return instance;
}

MetafilePictures::MetafilePictures() { pool_.setMaxThreadCount(kConversionThreads); }

MetafilePictures::~MetafilePictures() {
  // Children still running are killed at their next check.
  for (auto& [key, entry] : entries_) {
    if (entry.stop) *entry.stop = true;
  }
  // The tasks use this object, so they must be over before its members go.
  pool_.waitForDone();
}

PictureImage* MetafilePictures::Make(std::span<const uint8_t> bytes, int32_t width, int32_t height) {
  if (!PictureSizeAllowed(width, height)) return nullptr;
  const int64_t pixels = int64_t{width} * height;
  // Tested before the bitmap is allocated, against the pixels of all pictures still alive.
  if (livePixels_ + pixels > kMetafilePixelBudget) return nullptr;
  PictureImage* picture = CreateBorderedBitmap(width, height);
  if (!picture) return nullptr;
  // Until its drawing comes the picture is the white a metafile is played on:
  // opaque, as its drawing will be, for hits and for what takes it in.
  picture->bitmap.fill(0xFFFFFFFF);
  QByteArray key;
  try {
    picture->sourceBytes.assign(bytes.begin(), bytes.end());
    key = KeyOf(bytes, width, height);
  } catch (const std::bad_alloc&) {
    delete picture;
    return nullptr;
  }
  picture->metafileKey = key;
  // Forget subtracts metafilePixels from livePixels_, so both are set together, after the last
  // step that can fail and delete the picture.
  picture->metafilePixels = pixels;
  livePixels_ += pixels;
  if (currentRead_ != 0) {
    picture->metafileRead = currentRead_;
    ++reads_[currentRead_].livePictures;
  }
  const auto found = entries_.find(key);
  if (found != entries_.end() && found->second.state == State::kDrawn) {
    FillPixels(*picture, found->second.pixels);
    Keep(key);
    return picture;
  }
  if (found != entries_.end() && found->second.state == State::kFailed) {
    picture->pixelsMissing = true;
    if (currentRead_ != 0) {
      const std::vector<int> reads{currentRead_};
      // Queued, so that the callback does not run in the middle of the read that is calling Make.
      QMetaObject::invokeMethod(
          this, [this, reads] { Report(reads); }, Qt::QueuedConnection);
    }
    return picture;
  }
  picture->pixelsPending = true;
  Entry& entry = entries_[key];
  // Later pictures with the same key join this list and share the one conversion.
  entry.waiters.push_back(picture);
  if (currentRead_ != 0 && std::find(entry.reads.begin(), entry.reads.end(), currentRead_) == entry.reads.end()) {
    entry.reads.push_back(currentRead_);
  }
  if (found == entries_.end()) Start(key, bytes, width, height);
  return picture;
}

void MetafilePictures::Start(const QByteArray& key, std::span<const uint8_t> bytes, int32_t width, int32_t height) {
  ++outstanding_;
  Entry& entry = entries_[key];
  // An entry can be ended and made again under the same key; the number lets Deliver tell a late
  // result of the old conversion from the current one.
  entry.conversion = nextConversion_++;
  entry.stop = std::make_shared<std::atomic<bool>>(false);
  // The caller's bytes may be gone by the time a pool thread is free, so the task owns a copy. The
  // path and limits are likewise those in force now.
  QByteArray copy(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  const QString converter = MetafileConverterPath();
  const ConverterLimits limits = limits_;
  pool_.start([this, key, conversion = entry.conversion, stop = entry.stop, copy, converter, limits, width, height] {
    ConversionResult result =
        ConvertMetafile(converter, std::span(reinterpret_cast<const uint8_t*>(copy.constData()), size_t(copy.size())),
                        width, height, limits, stop.get());
    // Whoever set the flag has already dealt with the entry and the count, so there is nothing to
    // deliver.
    if (*stop) return;
    QMetaObject::invokeMethod(
        this,
        [this, key, conversion, result = std::move(result)]() mutable { Deliver(key, conversion, std::move(result)); },
        Qt::QueuedConnection);
  });
}

void MetafilePictures::Deliver(const QByteArray& key, uint64_t conversion, ConversionResult result) {
  const auto found = entries_.find(key);
  // Ended meanwhile for want of pictures (and maybe started again since).
  if (found == entries_.end() || found->second.state != State::kPending || found->second.conversion != conversion) {
    return;
  }
  // Code that ends a conversion early lowers the count itself and removes the entry, so such a
  // result returns above and is not counted twice.
  --outstanding_;
  Entry& entry = found->second;
  entry.stop.reset();
  // Moved out because the entry may be erased below, while both lists are still needed after that.
  const std::vector<PictureImage*> waiters = std::move(entry.waiters);
  const std::vector<int> reads = std::move(entry.reads);
  entry.waiters.clear();
  entry.reads.clear();
  if (result.end == ConversionEnd::kDrawn) {
    entry.state = State::kDrawn;
    entry.pixels = std::move(result.pixels);
    entry.pixelCount = int64_t{entry.pixels.width()} * entry.pixels.height();
    for (PictureImage* picture : waiters) FillPixels(*picture, entry.pixels);
    // Comes after the pictures are filled, since a drawing larger than the whole allowance is
    // dropped again at once, and the entry with it.
    Keep(key);
  } else {
    for (PictureImage* picture : waiters) {
      picture->pixelsPending = false;
      picture->pixelsMissing = true;
    }
    // Only the converter's own refusal says something of the bytes; any other
    // end may not come again, and the next picture of them tries anew.
    if (result.end == ConversionEnd::kNotDrawable) {
      entry.state = State::kFailed;
    } else {
      entries_.erase(found);
    }
    Report(reads);
  }
  if (!waiters.empty() && arrived_) arrived_();
}

// Keeps drawings in order of use, the oldest at the front, and drops from there. With an allowance
// of 100 and drawings of 60 and 30 kept, a new one of 50 makes 140; the 60 goes and 80 remain.
// Pictures hold their own copy of the pixels, so dropping an entry does not touch them.
void MetafilePictures::Keep(const QByteArray& key) {
  Entry& entry = entries_[key];
  const auto at = std::find(keptOrder_.begin(), keptOrder_.end(), key);
  if (at != keptOrder_.end()) {
    keptOrder_.splice(keptOrder_.end(), keptOrder_, at);
    return;
  }
  keptOrder_.push_back(key);
  keptPixels_ += entry.pixelCount;
  while (keptPixels_ > kKeptDrawingPixels && !keptOrder_.empty()) {
    const auto oldest = entries_.find(keptOrder_.front());
    keptPixels_ -= oldest->second.pixelCount;
    entries_.erase(oldest);
    keptOrder_.pop_front();
  }
}

void MetafilePictures::Report(const std::vector<int>& reads) {
  for (const int id : reads) {
    const auto read = reads_.find(id);
    // A read whose pictures are all gone (its document closed, or refused)
    // has nobody left to tell.
    if (read == reads_.end() || read->second.reported || read->second.livePictures == 0) continue;
    read->second.reported = true;
    if (failed_) failed_(read->second.name);
  }
}

void MetafilePictures::Forget(PictureImage* picture) {
  // Zero marks a picture that was never counted or is already forgotten, so a second call changes
  // nothing.
  if (!picture || picture->metafilePixels == 0) return;
  livePixels_ -= picture->metafilePixels;
  picture->metafilePixels = 0;
  // A picture freed by the read that made it (the document holds an equal
  // one instead) still speaks for that read: its drawing goes on, and the
  // read is told how it ends.
  const bool duringItsRead = picture->metafileRead != 0 && picture->metafileRead == currentRead_;
  // For a picture freed during its own read the count stays as it is; Report passes over reads
  // with no live pictures, so lowering it could silence the failure.
  if (picture->metafileRead != 0 && !duringItsRead) {
    const auto read = reads_.find(picture->metafileRead);
    if (read != reads_.end()) --read->second.livePictures;
    ForgetReadIfDone(picture->metafileRead);
    picture->metafileRead = 0;
  }
  const auto found = entries_.find(picture->metafileKey);
  if (found == entries_.end()) return;
  Entry& entry = found->second;
  std::vector<PictureImage*>& waiters = entry.waiters;
  // Must happen before the picture is freed, or Deliver would write through a dangling pointer.
  waiters.erase(std::remove(waiters.begin(), waiters.end(), picture), waiters.end());
  // Nothing needs the drawing any more: its child is ended now rather than
  // left to run to its limits.
  if (entry.state == State::kPending && waiters.empty() && !duringItsRead) {
    if (entry.stop) *entry.stop = true;
    --outstanding_;
    entries_.erase(found);
  }
}

void MetafilePictures::ForgetReadIfDone(int read) {
  const auto found = reads_.find(read);
  // The current read is spared even without pictures, as more may follow.
  if (found != reads_.end() && found->second.livePictures <= 0 && read != currentRead_) reads_.erase(found);
}

int MetafilePictures::BeginDocument(const QString& name) {
  currentRead_ = nextRead_++;
  reads_[currentRead_] = Read{name, false};
  return currentRead_;
}

void MetafilePictures::EndDocument() {
  const int ended = currentRead_;
  // Cleared first, because ForgetReadIfDone does not remove the current read.
  currentRead_ = 0;
  ForgetReadIfDone(ended);
}

void MetafilePictures::AbandonDocument() {
  const int read = currentRead_;
  // Marked as told before anything else, so that a conversion shared with another document does
  // not report a failure for this one.
  NoteReported(read);
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    const bool itsOwn = std::find(entry.reads.begin(), entry.reads.end(), read) != entry.reads.end();
    // Forget leaves conversions running when their pictures are freed during the read; those
    // nobody waits for are ended here. An entry another picture waits on goes on.
    if (entry.state == State::kPending && entry.waiters.empty() && itsOwn) {
      if (entry.stop) *entry.stop = true;
      --outstanding_;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  EndDocument();
}

void MetafilePictures::NoteReported(int read) {
  const auto found = reads_.find(read);
  if (found != reads_.end()) found->second.reported = true;
}

bool MetafilePictures::WaitUntilSettled(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (outstanding_ > 0 && timer.elapsed() < milliseconds) {
    // Results arrive as queued calls, so without processing events the count would not fall. On a
    // timeout the conversions go on and the answer is false.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (outstanding_ > 0) QThread::msleep(2);
  }
  return outstanding_ == 0;
}

void MetafilePictures::ForgetKept() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Pending entries stay, since their waiters and the running child depend on them. Remembered
    // refusals go along with the drawings, so those bytes are tried anew.
    if (it->second.state == State::kPending) {
      ++it;
    } else {
      it = entries_.erase(it);
    }
  }
  keptOrder_.clear();
  keptPixels_ = 0;
}

}  // namespace vgp
