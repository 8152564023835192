// A document read from its file answers exactly as the same bytes read from
// memory: the file stream reads ahead through a window of its own, and neither
// a whole document, a damaged one nor one cut short anywhere may read
// differently because of where the window's edges fall.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "VGPCore/base/page_mapping.h"
#include "VGPCore/document/file/document_file_io.h"
#include "VGPCore/document/file/object_records_fixture.h"
#include "platform/services/system_page_mapping.h"
#include "tests_source_dir.h"

namespace vgp::testing {
namespace {

// The file stream's read-ahead window.
constexpr size_t kWindow = 64 * 1024;

class DocumentFileReading : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    std::string pattern = ::testing::TempDir() + "vgpreadXXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    DocumentTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  // What a read gave: the answer, the outcome, and the document written again.
  struct Read {
    int32_t result = 0;
    bool openedAsCopy = false;
    bool endedEarly = false;
    uint32_t legacySimplified = 0;
    std::u16string message;
    Bytes saved;
    bool operator==(const Read&) const = default;
  };
  static Read Finish(int32_t result, const DocumentReadOutcome& outcome, CoreDocument* document) {
    Read read{result, outcome.openedAsCopy, outcome.endedEarly, outcome.legacySimplified, outcome.message, {}};
    if (document) {
      int32_t written = -1;
      read.saved = Save(document, kSaveCurrent, &written);
      read.saved.push_back(static_cast<uint8_t>(written));
      CoreDocument_Destroy(document);
    }
    return read;
  }
  static Read FromMemory(const Bytes& bytes) {
    StreamHandle h = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(Bytes(bytes), h), 0);
    CoreDocument* document = nullptr;
    DocumentReadOutcome outcome;
    const int32_t result = OpenDocumentFile(h, nullptr, false, &document, outcome);
    Stream_CloseMemory(h);
    return Finish(result, outcome, document);
  }
  Read FromFile(const Bytes& bytes) const {
    const std::string path = dir_ + "/document.vgp";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::filesystem::path system(path);
    CoreDocument* document = nullptr;
    DocumentReadOutcome outcome;
    const int32_t result = OpenDocumentAtPath(system.u16string(), nullptr, &document, outcome);
    return Finish(result, outcome, document);
  }
  void ExpectSameRead(const Bytes& bytes, const std::string& what) const {
    SCOPED_TRACE(what);
    const Read memory = FromMemory(bytes);
    Read file = FromFile(bytes);
    EXPECT_EQ(file.result, memory.result);
    EXPECT_EQ(file.endedEarly, memory.endedEarly);
    // Some documents of an older format do not write again alike from one
    // open to the next (their new form is not a function of the bytes alone):
    // their writing is compared only where two reads from memory agree.
    if (file.saved != memory.saved && FromMemory(bytes).saved != memory.saved) file.saved = memory.saved;
    EXPECT_TRUE(file == memory);
  }

  // A page of many objects, so that the document spans several windows.
  Bytes LargeDocument(int segments) {
    for (int i = 0; i < segments; ++i) {
      GObj* a = FreePoint(20 + i % 600, 20 + i % 300);
      GObj* b = FreePoint(30 + i % 500, 25 + i % 200);
      Segment(a, b);
      if (i % 7 == 0) Label(a, u"点");
    }
    MakePage();
    int32_t written = -1;
    Bytes bytes = Save(document_, kSaveCurrent, &written);
    EXPECT_EQ(written, 0);
    return bytes;
  }

  std::string dir_;
};

TEST_F(DocumentFileReading, EveryStoredSeedReadsFromAFileAsFromMemory) {
  int seeds = 0;
  for (const char* folder : {"document_file", "object_records", "legacy_document"}) {
    const std::filesystem::path corpus = std::filesystem::path(VGP_TESTS_SOURCE_DIR) / "../fuzz/corpus" / folder;
    if (!std::filesystem::is_directory(corpus)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ExpectSameRead(bytes, entry.path().string());
      ++seeds;
    }
  }
  EXPECT_GE(seeds, 9) << "the stored seeds were not found";
}

TEST_F(DocumentFileReading, ALargeDocumentWholeCutAndFlippedReadsFromAFileAsFromMemory) {
  const Bytes whole = LargeDocument(2000);
  ASSERT_GT(whole.size(), 2 * kWindow);
  const Read read = FromFile(whole);
  EXPECT_EQ(read.result, 0);
  EXPECT_EQ(read.saved, FromMemory(whole).saved);
  std::mt19937 random(82);
  // Cuts and flips near the window's edges and anywhere else.
  std::vector<size_t> places;
  for (size_t edge = kWindow; edge < whole.size(); edge += kWindow) {
    for (size_t d = 0; d < 4; ++d) places.push_back(edge - 2 + d);
  }
  for (int i = 0; i < 6; ++i) places.push_back(random() % whole.size());
  for (const size_t at : places) {
    ExpectSameRead(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at)),
                   "cut at " + std::to_string(at));
    Bytes flipped = whole;
    flipped[at] ^= static_cast<uint8_t>(1u << (random() % 8));
    ExpectSameRead(flipped, "bit flipped at " + std::to_string(at));
  }
}

// The system's mapping, counting the ranges it maps.
int g_rangesMapped = 0;
void* CountedMap(size_t bytes) {
  ++g_rangesMapped;
  return SystemPageMapping()->map(bytes);
}
void* SystemRemap(void* range, size_t oldBytes, size_t newBytes) {
  return SystemPageMapping()->remap(range, oldBytes, newBytes);
}
void SystemUnmap(void* range, size_t bytes) { SystemPageMapping()->unmap(range, bytes); }

// A whole document written to memory, however large.
std::vector<uint8_t> WriteWhole(CoreDocument* document) {
  StreamHandle h = 0;
  EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
  EXPECT_EQ(WriteDocumentFile(h, document, kSaveCurrent), 0);
  std::vector<uint8_t> bytes(64u << 20);
  size_t size = 0;
  EXPECT_EQ(Stream_CopyContents(h, bytes.data(), bytes.size(), size), 0);
  bytes.resize(size);
  Stream_CloseMemory(h);
  return bytes;
}

// The document read from the bytes and written again.
std::vector<uint8_t> ReadAndWriteAgain(const std::vector<uint8_t>& bytes) {
  StreamHandle h = 0;
  EXPECT_EQ(Stream_OpenReadBuffer(std::vector<uint8_t>(bytes), h), 0);
  CoreDocument* document = nullptr;
  DocumentReadOutcome outcome;
  EXPECT_EQ(OpenDocumentFile(h, nullptr, false, &document, outcome), 0);
  Stream_CloseMemory(h);
  if (!document) return {};
  std::vector<uint8_t> again = WriteWhole(document);
  CoreDocument_Destroy(document);
  return again;
}

// A page large enough that its lists leave the heap for mapped pages reads
// and writes again exactly as with every list on the heap.
TEST_F(DocumentFileReading, ALargeDocumentReadOntoMappedPagesReadsAsOnTheHeap) {
  for (int i = 0; i < 40000; ++i) {
    GObj* a = FreePoint(20 + i % 600, 20 + i % 300);
    GObj* b = FreePoint(30 + i % 500, 25 + i % 200);
    Segment(a, b);
    if (i % 7 == 0) Label(a, u"点");
  }
  MakePage();
  const Bytes whole = WriteWhole(document_);
  const Bytes onHeap = ReadAndWriteAgain(whole);
  ASSERT_FALSE(onHeap.empty());
  EXPECT_EQ(onHeap, whole);
  const PageMapping counted{SystemPageMapping()->granule, &CountedMap, &SystemRemap, &SystemUnmap};
  g_rangesMapped = 0;
  InstallPageMapping(&counted);
  const Bytes mapped = ReadAndWriteAgain(whole);
  InstallPageMapping(nullptr);
  EXPECT_GT(g_rangesMapped, 0);
  EXPECT_EQ(mapped, onHeap);
}

}  // namespace
}  // namespace vgp::testing
