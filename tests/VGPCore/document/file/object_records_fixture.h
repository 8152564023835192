#pragma once
// A sketch of the built-in kinds (with coordinate frames) and a small stand-in for the sketch level of
// the stream: it numbers the objects in construction order and writes or
// reads their records one after another, as the sketch writer and reader do
// between their own records.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/preferences_defaults.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_layer.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "VGPCore/values/objects/free_value.h"
#include "VGPCore/values/objects/value_objects.h"

namespace vgp::testing {

class ObjectRecordsTest : public CoordinateTest {
 protected:
  void SetUp() override {
    CoordinateTest::SetUp();
    ASSERT_TRUE(StreamTable_Create());
  }
  void TearDown() override {
    for (Sketch* sketch : extra_) {
      if (CurrentSketch() == sketch) SetCurrentSketch(sketch_);
      Sketch_Destroy(sketch);
    }
    SetCurrentSketch(sketch_);
    StreamTable_Destroy();
    CoordinateTest::TearDown();
  }

  static FormatDescriptor Format(int32_t saveType) {
    FormatDescriptor format = InitFileVersionInfo(saveType, 0);
    format.streamKind = 1;
    // The record version of pages: 1 in the oldest format, else 4.
    format.recordVersion = saveType == kSaveOldest ? 1 : 4;
    return format;
  }

  static std::vector<GObj*> ObjectsOf(Sketch* sketch) {
    std::vector<GObj*> objects;
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) objects.push_back(o);
    return objects;
  }

  struct Written {
    std::vector<uint8_t> bytes;
    uint32_t count = 0;            // objects written
    std::vector<int32_t> results;  // one per object of the sketch
  };

  // Writes every object of the current sketch; an object left out (13) gives
  // its number to the next one, so that the numbers stay dense.
  static Written WriteAll(const FormatDescriptor& format) {
    Written out;
    StreamHandle stream = 0;
    EXPECT_EQ(Stream_OpenMemory(0, true, stream), 0);
    ObjectRecordContext context;
    context.stream = stream;
    context.format = format;
    context.sketch = CurrentSketch();
    const std::vector<GObj*> objects = ObjectsOf(CurrentSketch());
    for (GObj* o : objects) o->visitStamp = 0;
    context.objects.assign(objects.size() + 1, nullptr);
    for (GObj* o : objects) {
      const uint32_t number = out.count + 1;
      context.objects[number] = o;
      o->visitStamp = static_cast<int32_t>(number);
      const int32_t result = WriteObjectRecords(context, o, 0);
      out.results.push_back(result);
      if (result == kResultNotSaveable || IsFailure(result)) {
        context.objects[number] = nullptr;
        o->visitStamp = 0;
      } else {
        ++out.count;
      }
    }
    EXPECT_EQ(Stream_TakeContents(stream, out.bytes), 0);
    return out;
  }

  struct Read {
    Sketch* sketch = nullptr;
    std::vector<GObj*> objects;    // by number, entry 0 unused
    std::vector<int32_t> results;  // one per number read
    int32_t result = 0;            // the largest
    ObjectRecordContext notes;
  };

  // Reads `count` objects into a new sketch, which becomes current.
  Read ReadAll(const std::vector<uint8_t>& bytes, const FormatDescriptor& format, uint32_t count) {
    Read out;
    out.sketch = Sketch_Create(nullptr);
    EXPECT_NE(out.sketch, nullptr);
    extra_.push_back(out.sketch);
    SetCurrentSketch(out.sketch);
    StreamHandle stream = 0;
    EXPECT_EQ(Stream_OpenReadBuffer(std::vector<uint8_t>(bytes), stream), 0);
    ObjectRecordContext& context = out.notes;
    context.stream = stream;
    context.format = format;
    context.sketch = out.sketch;
    context.objects.assign(count + 1, nullptr);
    for (uint32_t n = 1; n <= count; ++n) {
      const int32_t result = ReadObjectRecords(context, n);
      out.results.push_back(result);
      out.result = CombineResults(out.result, result);
      if (IsFailure(result)) break;
    }
    out.objects = context.objects;
    Stream_CloseMemory(stream);
    return out;
  }

  static void Label(GObj* object, std::u16string_view text, int32_t level = 7) {
    ASSERT_EQ(StoreLabelText(object->label, text), 0);
    object->label.level = level;
    object->label.shown = 1;
    // A placed label: a point's anchor is the point itself (parameter 0), a
    // path's lies a quarter along it.
    object->label.parameter = object->kind == kPointKind ? 0.0 : 0.25;
  }

  std::vector<Sketch*> extra_;
};

// Bytes of a record as they lie on a padding stream.
inline void AppendRecord(std::vector<uint8_t>& out, uint32_t tag, std::vector<uint8_t> payload) {
  uint8_t head[8];
  StoreLe32(head, static_cast<uint32_t>(payload.size()));
  StoreLe32(head + 4, tag);
  out.insert(out.end(), head, head + 8);
  out.insert(out.end(), payload.begin(), payload.end());
  if (payload.size() & 1) out.push_back(0);
}

// Little-endian field builders for payloads written by hand.
struct Payload {
  std::vector<uint8_t> bytes;
  Payload& U16(uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  Payload& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Payload& F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return *this;
  }
  operator std::vector<uint8_t>() const { return bytes; }
};

// A whole document written to memory in a save type; result receives the writer's answer.
inline std::vector<uint8_t> SaveDocumentBytes(CoreDocument* document, int32_t saveType, int32_t* result) {
  StreamHandle h = 0;
  EXPECT_EQ(Stream_OpenMemory(0, true, h), 0);
  *result = WriteDocumentFile(h, document, saveType);
  std::vector<uint8_t> bytes(1 << 20);
  size_t size = 0;
  EXPECT_EQ(Stream_CopyContents(h, bytes.data(), bytes.size(), size), 0);
  bytes.resize(size);
  Stream_CloseMemory(h);
  return bytes;
}

// Opens a document from its bytes into *out (which must be empty); the reader's
// answer, and what the open noted into *noted when asked.
inline int32_t OpenDocumentBytes(const std::vector<uint8_t>& bytes, CoreDocument** out,
                                 DocumentReadOutcome* noted = nullptr) {
  StreamHandle h = 0;
  EXPECT_EQ(Stream_OpenReadBuffer(std::vector<uint8_t>(bytes), h), 0);
  DocumentReadOutcome outcome;
  const int32_t result = OpenDocumentFile(h, nullptr, false, out, noted ? *noted : outcome);
  Stream_CloseMemory(h);
  return result;
}

// A document of one empty page for the document-level tests, with the global
// preferences at their defaults for the test's length; whatever a test opens
// goes into opened_.
class DocumentTest : public ObjectRecordsTest {
 protected:
  using Bytes = std::vector<uint8_t>;

  void SetUp() override {
    saved_ = GlobalPreferences();
    Prefs_SetDefaults(GlobalPreferences(), true);
    ObjectRecordsTest::SetUp();
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    document_->windowWidth = 800;
    document_->windowHeight = 600;
  }
  void TearDown() override {
    DestroyDocuments();
    SetCurrentSketch(sketch_);
    ObjectRecordsTest::TearDown();
    GlobalPreferences() = saved_;
  }

  // A free parameter holding the one number token, computed.
  static GObj* Parameter(ExpressionToken digit) {
    ValueObjectParams free;
    free.tokens = {digit};
    GObj* parameter = CreateFreeValueObject(free);
    EXPECT_NE(parameter, nullptr);
    if (parameter) RecomputeObject(parameter, nullptr, false);
    return parameter;
  }

  // The fixture's sketch becomes the document's only page, and stays current.
  void MakePage() {
    sketch_->document = document_;
    Sketch* page = sketch_;
    sketch_ = nullptr;
    ASSERT_EQ(InsertPageOrTool(document_, kAddPage, page, nullptr), 0);
    SetCurrentSketch(page);
  }
  // Both documents go while the kinds their objects need are still registered.
  void DestroyDocuments() {
    CoreDocument_Destroy(document_);
    document_ = nullptr;
    CoreDocument_Destroy(opened_);
    opened_ = nullptr;
  }

  static Bytes Save(CoreDocument* document, int32_t saveType, int32_t* result) {
    return SaveDocumentBytes(document, saveType, result);
  }
  int32_t Open(const Bytes& bytes) {
    CoreDocument_Destroy(opened_);
    opened_ = nullptr;
    return OpenDocumentBytes(bytes, &opened_);
  }

  PreferencesRecord saved_;
  CoreDocument* document_ = nullptr;
  CoreDocument* opened_ = nullptr;
};

}  // namespace vgp::testing
