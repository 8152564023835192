#pragma once
// What an object is, as far as memory shows it, as one line of text: what
// a document that opens again must give back, object by object.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"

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

}  // namespace vgp::testing
