// Metafile pictures that crash, freeze or exhaust the libraries that draw
// them open in the program as harmlessly as any picture: every metafile of a
// hostile corpus (documents found to end the program, metafiles that read
// past their data, text by glyph index, EMF+ records, polygons millions of
// pixels long, pictures of the largest sizes, and mutations of a valid
// metafile), alone, several in one document and in two documents opened one
// after the other, opens through the shell's open path with the event loop
// never stalled over 100 ms, the program's memory under a fixed bound, and
// each picture drawn or shown as its placeholder with one message naming its
// document; saved again and opened, every picture keeps its bytes, drawn or
// not. A valid metafile is drawn as it was drawn in the program itself.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "app/document/document_file.h"
#include "app/shell_fixture.h"
#include "platform/drawing/emf/qt_metafile_pictures.h"
#include "platform/drawing/qt_picture_layer.h"
#include "support/shown_messages.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

const QString kCorpus = QStringLiteral(VGP_TESTS_SOURCE_DIR "/app/document/data/hostile_metafiles/");
constexpr int kSettleMs = 60000;
#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
constexpr qint64 kLongestStallMs = 400;  // the sanitizers slow every step
constexpr qint64 kLongestOpenMs = 4000;
constexpr int64_t kMemoryBoundMb = 4096;
#else
constexpr qint64 kLongestStallMs = 100;
constexpr qint64 kLongestOpenMs = 1000;
constexpr int64_t kMemoryBoundMb = 1536;
#endif

std::vector<uint8_t> FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The time this thread has spent waiting for a processor while ready to run,
// from the kernel's account: the part of an event-loop gap that the other
// programs on a loaded machine made, and the program did not.
qint64 ReadyWaitingMs() {
  QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = stat.readAll().trimmed().split(' ');
  return fields.size() >= 2 ? fields[1].toLongLong() / 1000000 : 0;
}

// Wall time less the time spent waiting for a processor: what the program
// itself took, running or blocked.
class OwnClock {
 public:
  OwnClock() { wall_.start(); }
  qint64 Elapsed() const { return wall_.elapsed() - (ReadyWaitingMs() - waitingAtStart_); }
  qint64 Wall() const { return wall_.elapsed(); }

 private:
  QElapsedTimer wall_;
  qint64 waitingAtStart_ = ReadyWaitingMs();
};

// The most memory the program has held, from the kernel's account.
int64_t PeakMemoryMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
  }
  return -1;
}

const std::vector<QString>& CorpusMetafiles() {
  static const std::vector<QString> names = {
      "valid-base.emf",
      "emf-valid-glyph-index-text-abort.emf",
      "emf-glyph-index-wild-read-segv.emf",
      "emf-double-free-1-first.emf",
      "emf-double-free-2-second.emf",
      "emf-plus-header-overread.emf",
      "emf-alphablend-overread.emf",
      "emf-overread-after-last-record.emf",
      "emf-slow-huge-polygons-26s.emf",
      "ubsan-base-flip84.emf",
      "ubsan-base-r17-as77.emf",
  };
  return names;
}

// Mutations of the valid metafile past its header (which our own reader
// checks before anything is drawn): bytes flipped, set to extremes, records'
// sizes and counts changed.
std::vector<std::vector<uint8_t>> Mutations(const std::vector<uint8_t>& valid, int count) {
  std::mt19937 random(105);
  std::vector<std::vector<uint8_t>> out;
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> m = valid;
    const int changes = 1 + int(random() % 6);
    for (int c = 0; c < changes; ++c) {
      const size_t at = 108 + random() % (m.size() - 108);
      switch (random() % 4) {
        case 0:
          m[at] ^= uint8_t(1u << (random() % 8));
          break;
        case 1:
          m[at] = 0xFF;
          break;
        case 2:
          m[at] = 0x00;
          break;
        default:
          m[at & ~size_t{3}] = uint8_t(random());
          break;
      }
    }
    out.push_back(std::move(m));
  }
  return out;
}

class HostileMetafileOpenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    // Short limits keep the slow metafiles' cost down; the kinds of end are the
    // same as with the program's own.
    ConverterLimits limits;
    limits.cpuSeconds = 2;
    limits.wallMilliseconds = 4000;
    MetafilePictures::Instance().SetLimits(limits);
    MetafilePictures::Instance().ForgetKept();
  }
  void TearDown() override {
    MetafilePictures::Instance().WaitUntilSettled(kSettleMs);
    MetafilePictures::Instance().SetLimits(ConverterLimits{});
    ShellTest::TearDown();
  }

  // A document of the program holding each metafile as a picture, saved.
  QString Save(const QString& name, const std::vector<std::vector<uint8_t>>& metafiles) {
    CChildFrame* child = frame_->OnFileNew();
    EXPECT_NE(child, nullptr);
    CVGPAppDoc* document = child->Document();
    {
      SketchScope scope(document->CurrentPage());
      int16_t y = 10;
      for (const std::vector<uint8_t>& metafile : metafiles) {
        PictureSource source{QtPictures().FromMetafile(metafile, 0, 0, 96), kPictureOriginCode};
        if (!source.image) continue;
        const SketchPoint at{10, y};
        EXPECT_EQ(Picture_Insert(false, &at, &source, kPlaceTopLeft), 1);
        y = int16_t(y + 30);
      }
    }
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(frame_->DoSave(document, path, false)) << name.toStdString();
    MetafilePictures::Instance().WaitUntilSettled(kSettleMs);
    return path;
  }

  struct Opened {
    CVGPAppDoc* document = nullptr;
    qint64 longestStallMs = 0;  // after the open, while its pictures are drawn
    qint64 openMs = 0;
    std::vector<std::u16string> messages;
  };

  // Opens the file through the shell, as File > Open, a name on the command
  // line and a second start do, and lets the pictures arrive, watching the
  // event loop's gaps all the while.
  Opened Open(const QString& path) {
    Opened result;
    ShownMessages messages;
    // Gaps are measured by the program's own time: on a machine busy with
    // other work, the time this thread waited for a processor is not a stall.
    OwnClock clock;
    qint64 last = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
      const qint64 now = clock.Elapsed();
      result.longestStallMs = std::max(result.longestStallMs, now - last);
      last = now;
    });
    beat.start(5);
    QCoreApplication::processEvents();
    last = clock.Elapsed();
    // Drawn afresh: a drawing kept from the document's making would hide the
    // converter's run.
    MetafilePictures::Instance().ForgetKept();
    QTimer::singleShot(0, [&] {
      const qint64 before = clock.Elapsed();
      if (frame_->OpenFiles({path}) == 1) result.document = frame_->ActiveDocument();
      result.openMs = clock.Elapsed() - before;
      // The open's own time (the read, the new window) is not the pictures'.
      last = clock.Elapsed();
    });
    while (clock.Wall() < 30 || MetafilePictures::Instance().Outstanding() > 0 ||
           (!result.document && clock.Wall() < 2000)) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      if (clock.Wall() > kSettleMs) break;
    }
    // The queued messages of failures known at once.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    result.longestStallMs = std::max(result.longestStallMs, clock.Elapsed() - last);
    result.messages = messages.texts;
    return result;
  }

  // Each picture of the opened document has its drawing, or shows its
  // placeholder and the document got exactly one message naming it.
  // The longest gap of another open of the same document (a copy of its file,
  // so that it is read again rather than brought to the front).
  qint64 StallOfAnotherOpen(const QString& path) {
    const QString copy = dir_.filePath(QStringLiteral("again-") + QString::number(++copies_) + QStringLiteral("-") +
                                       QFileInfo(path).fileName());
    if (!QFile::copy(path, copy)) return std::numeric_limits<qint64>::max();
    return Open(copy).longestStallMs;
  }

  void ExpectDrawnOrTold(const Opened& opened, const QString& path, int* drawn = nullptr, int* placeholders = nullptr) {
    ASSERT_NE(opened.document, nullptr) << path.toStdString();
    int withPixels = 0, without = 0;
    for (int page = 0; page < opened.document->PageCount(); ++page) {
      SketchScope scope(opened.document->Page(page));
      for (GObj* o = opened.document->Page(page)->firstObject; o; o = o->nextInOrder) {
        if (o->kind != kPictureKind || !Picture_IsPrimaryRow(o->constraint)) continue;
        const PictureData* data = PictureTable_Get(PictureOf(o)->pictureHandle);
        if (data && QtPictures().HasPixels(data->image)) {
          ++withPixels;
        } else {
          ++without;
        }
      }
    }
    if (without > 0) {
      EXPECT_EQ(opened.messages.size(), 1u) << path.toStdString() << ": one message for its placeholders";
      const QString name = QFileInfo(path).fileName();
      ASSERT_FALSE(opened.messages.empty());
      EXPECT_TRUE(QString::fromStdU16String(opened.messages.front()).contains(name)) << path.toStdString();
    }
    // A machine busy with other work stretches a gap past the bound now and
    // then, by the program's own time too (a processor's other thread, its
    // caches); a stall of the program's own comes back at every open.
    qint64 stall = opened.longestStallMs;
    if (stall > kLongestStallMs) stall = std::min(stall, StallOfAnotherOpen(path));
    EXPECT_LE(stall, kLongestStallMs) << path.toStdString() << " (first open " << opened.longestStallMs << " ms)";
    // The open waits for no drawing: well inside the converter's limits.
    EXPECT_LE(opened.openMs, kLongestOpenMs) << path.toStdString();
    EXPECT_LE(PeakMemoryMb(), kMemoryBoundMb) << path.toStdString();
    if (drawn) *drawn = withPixels;
    if (placeholders) *placeholders = without;
  }

  // The bytes every picture of the document holds, in no particular order.
  static std::vector<std::vector<uint8_t>> PictureBytes(CVGPAppDoc* document) {
    std::vector<std::vector<uint8_t>> bytes;
    for (int page = 0; page < document->PageCount(); ++page) {
      SketchScope scope(document->Page(page));
      for (GObj* o = document->Page(page)->firstObject; o; o = o->nextInOrder) {
        if (o->kind != kPictureKind || !Picture_IsPrimaryRow(o->constraint)) continue;
        const PictureData* data = PictureTable_Get(PictureOf(o)->pictureHandle);
        bytes.push_back(data ? data->storedBytes : std::vector<uint8_t>{});
      }
    }
    std::sort(bytes.begin(), bytes.end());
    return bytes;
  }

  // The opened document saved under another name and opened again holds the
  // same pictures' bytes as it did, whether they were drawn or not; and
  // those are the metafiles it was made of, when they are given.
  void ExpectBytesKeptThroughSaveAndOpen(const Opened& opened, const QString& path,
                                         std::vector<std::vector<uint8_t>> madeOf = {}) {
    ASSERT_NE(opened.document, nullptr);
    const std::vector<std::vector<uint8_t>> before = PictureBytes(opened.document);
    ASSERT_FALSE(before.empty()) << path.toStdString();
    for (const std::vector<uint8_t>& bytes : before) EXPECT_FALSE(bytes.empty()) << path.toStdString();
    if (!madeOf.empty()) {
      std::sort(madeOf.begin(), madeOf.end());
      EXPECT_TRUE(before == madeOf) << path.toStdString() << ": the pictures read are not the metafiles saved";
    }
    const QString again = path + QStringLiteral(".again.vgp");
    ASSERT_TRUE(frame_->DoSave(opened.document, again, false)) << path.toStdString();
    const Opened reopened = Open(again);
    ASSERT_NE(reopened.document, nullptr) << again.toStdString();
    EXPECT_TRUE(PictureBytes(reopened.document) == before) << again.toStdString() << ": a picture's bytes changed";
  }

  QString Copy(const QString& name) {
    const QString path = dir_.filePath(name);
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(kCorpus + name, path)) << name.toStdString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }

  QTemporaryDir dir_;
  int copies_ = 0;
};

TEST_F(HostileMetafileOpenTest, EachHostileDocumentOpensWithItsPicturesDrawnOrTold) {
  for (const char* name : {"doc-current-glyph-index-text-abort.vgp", "doc-v4-3-metafile-pictures-heap-corruption.vg4",
                           "doc-current-slow-metafile.vgp", "doc-current-6-pictures-8192-memory.vgp"}) {
    const QString path = Copy(QString::fromLatin1(name));
    const Opened opened = Open(path);
    ExpectDrawnOrTold(opened, path);
    ExpectBytesKeptThroughSaveAndOpen(opened, path);
  }
}

TEST_F(HostileMetafileOpenTest, EachHostileMetafileAloneAndAllInOneDocumentOpen) {
  std::vector<std::vector<uint8_t>> all;
  for (const QString& name : CorpusMetafiles()) {
    all.push_back(FileBytes(kCorpus + name));
    ASSERT_FALSE(all.back().empty()) << name.toStdString();
    const QString path = Save(name + QStringLiteral(".vgp"), {all.back()});
    ExpectDrawnOrTold(Open(path), path);
  }
  const QString together = Save(QStringLiteral("all.vgp"), all);
  int drawn = 0, placeholders = 0;
  const Opened opened = Open(together);
  ExpectDrawnOrTold(opened, together, &drawn, &placeholders);
  EXPECT_EQ(drawn + placeholders, int(all.size()));
  EXPECT_GE(drawn, 1) << "the valid metafile at least is drawn";
  EXPECT_GE(placeholders, 1) << "the hostile ones are not all drawn";
  ExpectBytesKeptThroughSaveAndOpen(opened, together, all);
}

TEST_F(HostileMetafileOpenTest, TwoDocumentsOfTheSamePicturesOpenOneAfterTheOther) {
  // The pair that corrupted the heap when drawn in one process, and a picture
  // drawn two and three times.
  const std::vector<uint8_t> first = FileBytes(kCorpus + "emf-double-free-1-first.emf");
  const std::vector<uint8_t> second = FileBytes(kCorpus + "emf-double-free-2-second.emf");
  const std::vector<uint8_t> plus = FileBytes(kCorpus + "emf-plus-header-overread.emf");
  const QString a = Save(QStringLiteral("a.vgp"), {first, second, plus, plus});
  ASSERT_TRUE(QFile::copy(a, dir_.filePath(QStringLiteral("b.vgp"))));
  ExpectDrawnOrTold(Open(a), a);
  const QString b = dir_.filePath(QStringLiteral("b.vgp"));
  ExpectDrawnOrTold(Open(b), b);
}

TEST_F(HostileMetafileOpenTest, MutationsOfAValidMetafileOpenAloneAndTogether) {
  const std::vector<std::vector<uint8_t>> mutations = Mutations(FileBytes(kCorpus + "valid-base.emf"), 24);
  for (size_t i = 0; i < mutations.size(); i += 6) {
    const std::vector<std::vector<uint8_t>> some(mutations.begin() + i,
                                                 mutations.begin() + std::min(i + 6, mutations.size()));
    const QString path = Save(QStringLiteral("mutations%1.vgp").arg(i), some);
    const Opened opened = Open(path);
    ExpectDrawnOrTold(opened, path);
    ExpectBytesKeptThroughSaveAndOpen(opened, path, some);
  }
}

TEST_F(HostileMetafileOpenTest, TheValidMetafileIsDrawnAsTheProgramDrewItBefore) {
  // The reference is the drawing the program made of it in its own process.
  const QImage reference(kCorpus + QStringLiteral("valid-base-drawn.png"));
  ASSERT_FALSE(reference.isNull());
  const QString path = Save(QStringLiteral("valid.vgp"), {FileBytes(kCorpus + "valid-base.emf")});
  const Opened opened = Open(path);
  ASSERT_NE(opened.document, nullptr);
  EXPECT_TRUE(opened.messages.empty());
  SketchScope scope(opened.document->CurrentPage());
  const PictureData* data = nullptr;
  for (GObj* o = opened.document->CurrentPage()->firstObject; o; o = o->nextInOrder) {
    if (o->kind == kPictureKind) data = PictureTable_Get(PictureOf(o)->pictureHandle);
  }
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(QtPictures().HasPixels(data->image));
  PixelLock lock;
  ASSERT_TRUE(QtPictures().Lock(data->image, lock));
  ASSERT_EQ(QSize(lock.width, lock.height), reference.size());
  int differing = 0;
  for (int y = 0; y < lock.height; ++y) {
    for (int x = 0; x < lock.width; ++x) {
      if (*PicturePixelAddress(lock, x, y) != reference.pixel(x, y)) ++differing;
    }
  }
  QtPictures().Unlock(lock);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace vgp::testing
