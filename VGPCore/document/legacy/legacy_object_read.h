#pragma once
// One old object on its way to becoming a new one: its record in native
// order, the prototype built from the maps, and what its kind's data, its
// parents and the fix-ups gathered for the creation.

#include <array>
#include <cstdint>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/legacy/legacy_reader_state.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {

// One point an old animate button moved: the direction (0 forward, 1 back
// and forth, 2 backward) and speed index (slow, medium, fast) it moved with,
// and the path it moved along.
struct LegacyAnimationRecord {
  uint8_t direction = 0;
  uint8_t speed = 0;
  GObj* point = nullptr;
  GObj* path = nullptr;
};

struct LegacyObjectRead {
  std::array<uint8_t, kLegacyObjectBytes> record{};
  uint32_t number = 0;
  int32_t oldClass = 0;
  int32_t oldGenus = 0;
  int32_t oldConstruction = 0;
  int32_t kind = 0;
  int32_t genus = 0;
  int32_t row = 0;
  int32_t parentOrder = 0;
  uint16_t parentCount = 0;
  GObj prototype{};

  std::vector<GObj*> parents;
  bool parentsRead = false;
  ListHandle block = 0;

  // What the kind's data gave.
  bool hasPosition = false;  // a point's x and y
  double x = 0;
  double y = 0;
  bool hasLabelOffset = false;
  SketchPoint labelOffset;
  bool hasLabelParameter = false;  // a path's label placed along it
  double labelParameter = 0;
  bool isText = false;
  TextBlockInit text;
  bool isButton = false;
  bool isTable = false;
  TableInit table;
  ButtonInit button;
  std::vector<LegacyAnimationRecord> animations;  // an animate button's
  bool isValue = false;
  ValueObjectParams value;
  bool wantsValueKind = false;   // a measurement read as a calculation
  int32_t sampleCount = -1;      // a locus's
  ListHandle presetParents = 0;  // a locus's chain, taken as it is
  bool isCalculation = false;
  std::vector<uint8_t> calculationTokens;  // in the file's byte order
  bool handledWithoutObject = false;       // axes stand for existing objects
  GObj* made = nullptr;                    // made by the kind's reader itself

  int32_t result = 0;

  uint8_t Byte(size_t offset) const { return record[offset]; }
  uint16_t U16(size_t offset) const { return LegacyU16(&record[offset]); }
  float F32(size_t offset) const { return LegacyF32(&record[offset]); }
  int16_t I16(size_t offset) const { return static_cast<int16_t>(LegacyU16(&record[offset])); }
};

// Reads the parent numbers (in the file's order) that follow the data:
// 65,535 is no parent, a number ahead of the objects read gives 39 and a
// dropped parent 12.
int32_t ReadLegacyParents(LegacyReader& reader, LegacyObjectRead& object);

// A table's record: its counts, column entries and cells, bounded by its
// byte count; fills the object's table creation form.
int32_t LegacyDoc_ReadSwappedRecord(LegacyReader& reader, LegacyObjectRead& object);

// Reads the data of the object's kind and sets what it gives; a result of 12
// drops the object, 20 and above ends the read.
int32_t ReadLegacyKindData(LegacyReader& reader, LegacyObjectRead& object);

}  // namespace vgp
