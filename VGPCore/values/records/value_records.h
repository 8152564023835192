#pragma once
// The records of measurements (kind 7) and value objects (kind 11): the value
// part both begin with, the value object's expression and parameter settings,
// and the creation parameters their Init slots take.
//
// Records start zeroed (CreateObjectRecord), so every owned pointer here is
// null until Init sets it and Destroy may run on a record whose Init failed.

#include <cstdint>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/values/expressions/expression_records.h"

namespace vgp {

struct MfsNode;
struct CaptionPartList;
class VectorProgramCache;
struct SampleTable;

// What a measurement and a value object share, in this order.
struct ValuePart {
  // Owned: the caption's nodes by item (0 the name, 1 the unit, 2 the value
  // choice, from 3 the parts the number refresh writes into).
  CaptionPartList* captionReferences;
  int32_t captionRebuildGuard;  // 1 while the caption is rebuilt: stops recursion
  int32_t captionRefreshPending;
  MfsNode* caption;  // the styled caption, owned
  int32_t valueValid;
  int32_t precision;    // decimals 0..5
  int32_t displayMode;  // 0..3
  MfsNode* alternateCaption;
  int32_t shownDistanceUnit;
  int32_t shownAngleUnit;
  int32_t piAllowed;
  int32_t shownAsPi;
  uint16_t measureCode;
  double value;  // in display units
  // The style the caption was last laid out in. A new number keeps it; a
  // rebuild, a restyle or a rename looks it up again.
  int16_t captionStyle[11];
  int32_t captionStyleKnown;
};

struct MeasurementObject {
  GObj header;
  ValuePart value;
};

// Change settings of a parameter, in internal units (pixels, radians).
struct ParameterSettings {
  uint16_t flags = 0;  // bits 0-1 mode, bit 2 discrete; other bits kept
  double low = 0;
  double high = 0;
  double rate = 0;
  double period = 0;
  double step = 0;
};

inline constexpr uint16_t kParameterModeMask = 0x3;
inline constexpr uint16_t kParameterDiscrete = 0x4;

// The compiled program and the infix tokens a value object owns. A clone
// shares the compiled program with its source (and marks itself a detached
// copy, which never frees it).
struct ValueObject {
  GObj header;
  ValuePart value;
  uint32_t expressionClass;  // ExpressionForm; 4 a calculation
  uint32_t tokenCount;
  ExpressionToken* tokens;        // owned
  uint32_t cacheStamp;            // raised whenever the expression changes
  int32_t cacheError;             // the VectorBuildStatus of the cached program
  VectorProgramCache* evaluator;  // owned; null in a clone, built on first use
  int32_t functionNotation;       // 1: f(x) = ..., 0: f: y = ...
  CompiledExpression* compiled;
  ExpressionUnits units;
  ParameterSettings settings;
  int32_t showsControls;
  // Owned: a data function's samples, which take the place of the compiled
  // expression; null for every other value object.
  SampleTable* samples;
};

// Value flags of the creation parameters and the stored record.
inline constexpr uint16_t kValueNotFunctionNotation = 0x1;
inline constexpr uint16_t kValueShowsControls = 0x2;

// What a new measurement or value object is made with. The caller keeps the
// parameters; Init copies what it keeps.
struct ValueObjectParams {
  int32_t precision = 0;
  int32_t displayMode = 0;
  uint32_t expressionClass = kFormCalculation;
  std::vector<ExpressionToken> tokens;  // infix; empty for a data function
  ParameterSettings settings;
  uint16_t valueFlags = 0;
  // Set for a value read from a document: where its caption stood.
  bool hasCaptionPosition = false;
  int16_t captionX = 0;
  int16_t captionY = 0;
  // Owned until Init takes it; Init with a null object frees it and the tokens.
  MfsNode* alternateCaption = nullptr;
};

inline bool IsValueKind(int32_t kind) { return kind == kMeasurementKind || kind == kValueKind; }
inline ValuePart* ValuePartOf(GObj* object) {
  return IsValueKind(object->kind) ? &reinterpret_cast<MeasurementObject*>(object)->value : nullptr;
}
inline const ValuePart* ValuePartOf(const GObj* object) {
  return IsValueKind(object->kind) ? &reinterpret_cast<const MeasurementObject*>(object)->value : nullptr;
}
inline ValueObject* ValueObjectOf(GObj* object) {
  return object->kind == kValueKind ? reinterpret_cast<ValueObject*>(object) : nullptr;
}
inline const ValueObject* ValueObjectOf(const GObj* object) {
  return object->kind == kValueKind ? reinterpret_cast<const ValueObject*>(object) : nullptr;
}

}  // namespace vgp
