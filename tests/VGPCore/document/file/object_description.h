#pragma once
// What an object is, as far as memory shows it, as one line of text, and
// the records the current format writes for it: what a document that opens
// again must give back, object by object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/document_file.h"
#include "VGPCore/document/file/object_records.h"
#include "VGPCore/document/streams/stream_layer.h"

namespace vgp::testing {

// Kind, row, parents by number in `order`, visibility, colour, style,
// definedness, label, appearance, opacity, and the geometry of its kind to
// the bit.
inline std::string DescribeObject(GObj* o, const std::vector<GObj*>& order) {
  std::string d = "kind " + std::to_string(o->kind) + " row " + std::to_string(o->constraint) + " parents";
  size_t count = 0;
  GObj* const* parents = ParentsOf(o, &count);
  for (size_t i = 0; i < count; ++i) {
    d += " " + std::to_string(std::find(order.begin(), order.end(), parents[i]) - order.begin());
  }
  d += " vis " + std::to_string(o->visibility) + " colour " + std::to_string(o->color) + " style " +
       std::to_string(o->style[0]) + std::to_string(o->style[1]) + std::to_string(o->style[2]) + " defined " +
       std::to_string(o->defined) + " label " + std::to_string(o->label.level) + "/" + std::to_string(o->label.shown);
  d += " appearance";
  for (int16_t field : o->appearance.fields) d += " " + std::to_string(field);
  // Opacity travels as a 16-bit fraction.
  d += " opacity " + std::to_string(std::lround(static_cast<double>(o->opacity) * 65535.0));
  // A sampled curve keeps no samples in the file: what it covers tells
  // whether the samples made again on opening are those it had.
  if (o->kind == kPointArrayKind && o->defined) {
    d += " covers " + std::to_string(o->bounds.left) + " " + std::to_string(o->bounds.top) + " " +
         std::to_string(o->bounds.right) + " " + std::to_string(o->bounds.bottom);
  }
  // An undefined object has no geometry to keep.
  const ClassDescriptor* kind = KindDescriptorOf(o);
  if (kind && kind->transferGeometry && o->defined) {
    GeometryTransfer measure;
    measure.mode = GeometryTransferMode::kMeasure;
    kind->transferGeometry(o, measure);
    std::vector<uint8_t> bytes(measure.length);
    GeometryTransfer store;
    store.mode = GeometryTransferMode::kStore;
    store.buffer = bytes.data();
    store.capacity = bytes.size();
    kind->transferGeometry(o, store);
    d += " geometry";
    for (uint8_t byte : bytes) d += " " + std::to_string(byte);
  }
  return d;
}

// Every object of the sketch in construction order, described with the
// sketch current.
inline std::vector<std::string> DescribeSketch(Sketch* sketch) {
  std::vector<GObj*> order;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) order.push_back(o);
  std::vector<std::string> out;
  Sketch* previous = nullptr;
  SetCurrentSketch(sketch, &previous);
  for (GObj* o : order) out.push_back(DescribeObject(o, order));
  SetCurrentSketch(previous);
  return out;
}

// The records the current format writes for each of the objects (of the
// sketch, made current), the objects numbered in the order given.
inline std::vector<std::vector<uint8_t>> ObjectRecordsOf(Sketch* sketch, const std::vector<GObj*>& objects) {
  Sketch* previous = nullptr;
  SetCurrentSketch(sketch, &previous);
  ObjectRecordContext context;
  context.format = InitFileVersionInfo(kSaveCurrent, 0);
  context.format.streamKind = 1;
  context.format.recordVersion = 4;
  context.sketch = sketch;
  context.objects.push_back(nullptr);
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) o->visitStamp = 0;
  for (GObj* o : objects) {
    o->visitStamp = static_cast<int32_t>(context.objects.size());
    context.objects.push_back(o);
  }
  std::vector<std::vector<uint8_t>> out;
  for (GObj* o : objects) {
    EXPECT_EQ(Stream_OpenMemory(0, true, context.stream), 0);
    EXPECT_LT(WriteObjectRecords(context, o, 0), 20);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(Stream_TakeContents(context.stream, bytes), 0);
    out.push_back(std::move(bytes));
  }
  SetCurrentSketch(previous);
  return out;
}

// Every object's records, numbered in construction order.
inline std::vector<std::vector<uint8_t>> SketchRecords(Sketch* sketch) {
  std::vector<GObj*> order;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) order.push_back(o);
  return ObjectRecordsOf(sketch, order);
}

}  // namespace vgp::testing
