// Damaged documents: cut short at every point, bits flipped, empty, random
// bytes. The reader never crashes and never reads past the data; a file cut
// short says it is damaged (never that a newer version made it), and keeps
// open as a copy what it could read before the cut, or fails as damaged when
// that is nothing.

#include <gtest/gtest.h>

#include <random>

#include "VGPCore/document/file/object_records_fixture.h"
#include "VGPCore/kinds/iteration/iteration_create.h"

namespace vgp::testing {
namespace {

class DamagedDocument : public DocumentTest {
 protected:
  Bytes Saved() {
    GObj* a = FreePoint(100, 100);
    GObj* b = FreePoint(200, 120);
    GObj* c = FreePoint(150, 220);
    Segment(a, b);
    Circle(a, c);
    Polygon({a, b, c});
    OnPath(Segment(b, c), 0.5);
    Label(a, u"A");
    MakePage();
    int32_t written = -1;
    const Bytes bytes = Save(document_, kSaveCurrent, &written);
    EXPECT_EQ(written, 0);
    return bytes;
  }
  static size_t Count(const Sketch* sketch) {
    size_t n = 0;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) ++n;
    return n;
  }
  // The reader's answer and what it opened: objects of the first page, or -1.
  struct Opened {
    int32_t result;
    bool endedEarly;
    long objects;
  };
  Opened Read(const Bytes& bytes) {
    CoreDocument_Destroy(opened_);
    opened_ = nullptr;
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(Bytes(bytes), h), 0);
    DocumentReadOutcome outcome;
    const int32_t result = OpenDocumentFile(h, nullptr, false, &opened_, outcome);
    Stream_CloseMemory(h);
    const long objects = opened_ && opened_->pageCount > 0 ? static_cast<long>(Count(opened_->pages[0])) : -1;
    return {result, outcome.endedEarly, objects};
  }
};

TEST_F(DamagedDocument, AFileCutShortAnywhereSaysItIsDamagedAndKeepsWhatWasRead) {
  const Bytes whole = Saved();
  ASSERT_EQ(Open(whole), 0);
  const long all = static_cast<long>(Count(opened_->pages[0]));
  long lastObjects = 0;
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(whole.size()));
    const Opened opened = Read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
    if (cut < 4) {
      // Not even the magic: nothing says it is a document.
      EXPECT_EQ(opened.result, kReadNotADocument);
      continue;
    }
    // Never "made by a newer version" or "a different version": the file is damaged.
    EXPECT_NE(opened.result, kReadUnreadableVersion);
    if (IsFailure(opened.result)) {
      EXPECT_EQ(opened.result, kResultDamaged);
      EXPECT_EQ(opened.objects, -1);
      EXPECT_EQ(opened_, nullptr);
      continue;
    }
    // Opened: a copy of what came before the cut, and the note says the file ended early.
    EXPECT_TRUE(opened.endedEarly);
    EXPECT_GE(opened.result, kResultObjectsDropped);
    EXPECT_LE(opened.objects, all);
    // A longer part never shows fewer objects.
    EXPECT_GE(opened.objects, lastObjects);
    lastObjects = std::max(lastObjects, opened.objects);
  }
  // Cut right before the end record: every object is there.
  EXPECT_EQ(lastObjects, all);
}

TEST_F(DamagedDocument, FlippedBitsEmptyFilesAndNoiseFailWithATrueCode) {
  const Bytes whole = Saved();
  std::mt19937 random(77);
  struct Case {
    std::string what;
    Bytes bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"three bytes", {'V', 'G', 'P'}},
      {"the magic alone", {'V', 'G', 'P', '4'}},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}},
  };
  for (int i = 0; i < 8; ++i) {
    Bytes noise(64 + 97 * i);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    cases.push_back({"random bytes " + std::to_string(i), noise});
    Bytes noisy(noise);
    std::copy_n("VGP4", 4, noisy.begin());
    cases.push_back({"random bytes after the magic " + std::to_string(i), noisy});
  }
  for (size_t at = 4; at < whole.size(); at += 5) {
    Bytes flipped = whole;
    flipped[at] ^= static_cast<uint8_t>(1u << (at % 8));
    cases.push_back({"bit flipped at " + std::to_string(at), flipped});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Opened opened = Read(c.bytes);
    // Any answer of the error table, never a crash and never a raw end of data.
    EXPECT_NE(opened.result, kResultEndOfData);
    if (IsFailure(opened.result)) {
      EXPECT_TRUE(opened.result == kReadNotADocument || opened.result == kResultDamaged ||
                  opened.result == kReadUnreadableVersion || opened.result == kReadVeryOldFormat ||
                  opened.result == kResultOutOfMemory)
          << opened.result;
      EXPECT_EQ(opened_, nullptr);
    } else {
      ASSERT_NE(opened_, nullptr);
    }
  }
  EXPECT_EQ(Read({}).result, kReadNotADocument);
  EXPECT_EQ(Read({'V', 'G', 'P', '4'}).result, kResultDamaged);
}

// An iteration rule whose image is not what its pre-image is cannot be walked:
// the document opens without the rule and what hangs on it, with the note
// that objects were left out, as for any object whose parents do not fit.
TEST_F(DamagedDocument, ARuleWhoseImageIsNoPointIsLeftOutWithANote) {
  GObj* a = FreePoint(100, 100);
  GObj* ab = Segment(a, FreePoint(200, 120));
  GObj* middle = Build(kMidpointRow, {ab});
  IterationRequest request;
  request.mapping = {a, middle};
  request.n = 1;
  request.m = 1;
  request.depth = 3;
  ASSERT_NE(Iteration_Create(request).rule, nullptr);
  MakePage();
  int32_t written = -1;
  Bytes bytes = Save(document_, kSaveCurrent, &written);
  ASSERT_EQ(written, 0);
  ASSERT_EQ(Open(bytes), 0);
  const auto iterationObjects = [](const Sketch* page) {
    size_t n = 0;
    for (GObj* o = page->firstObject; o; o = o->nextInOrder) {
      n += o->kind == kIterationRuleKind || o->kind == kIteratedImageKind;
    }
    return n;
  };
  ASSERT_GE(iterationObjects(opened_->pages[0]), 2u);
  const size_t kept = Count(opened_->pages[0]) - iterationObjects(opened_->pages[0]);

  // The rule's parents are {pre-image, image, chain...}; the chain begins with
  // the segment the midpoint is built on. That segment becomes the image.
  constexpr uint32_t kParentsTag = 2002;
  constexpr uint32_t kRuleClassDataTag = 2314;
  bool patched = false;
  for (size_t at = 0; at + 8 <= bytes.size() && !patched; ++at) {
    if (LoadLe32(bytes.data() + at + 4) != kParentsTag) continue;
    const uint32_t length = LoadLe32(bytes.data() + at);
    const size_t next = at + 8 + length + (length & 1);
    if (length < 16 || next + 8 > bytes.size() || LoadLe32(bytes.data() + next + 4) != kRuleClassDataTag) continue;
    uint8_t* numbers = bytes.data() + at + 8;
    ASSERT_GE(LoadLe32(numbers), 3u);
    StoreLe32(numbers + 8, LoadLe32(numbers + 12));
    patched = true;
  }
  ASSERT_TRUE(patched);

  CoreDocument_Destroy(opened_);
  opened_ = nullptr;
  DocumentReadOutcome outcome;
  // 12 is the result the shell tells as the note that objects were left out.
  EXPECT_EQ(OpenDocumentBytes(bytes, &opened_, &outcome), kResultObjectsDropped);
  ASSERT_NE(opened_, nullptr);
  EXPECT_EQ(iterationObjects(opened_->pages[0]), 0u);
  EXPECT_EQ(Count(opened_->pages[0]), kept);
}

}  // namespace
}  // namespace vgp::testing
