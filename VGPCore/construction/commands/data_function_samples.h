#pragma once
// The sample table of a data function (a function read off a drawing) and the
// smoothing level of its construction. Its arrays come from the core
// allocator and belong to the value object that samples them.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kSmoothingLevels = 8;
// A change of the smoothing level as one undo step (string list 8).
inline constexpr uint16_t kSmoothingUndoName = 15;

struct SampleTable {
  double firstX = 0;  // start of the first sample's interval
  double lastX = 0;
  int32_t capacity = 0;
  int32_t count = 0;
  double step = 0;
  double* values = nullptr;  // owned
  int32_t* valid = nullptr;  // owned
  void* spare = nullptr;     // owned
  // The update stamps of the drawing and the coordinate system when sampled;
  // a table whose stamps differ from its parents' is sampled again.
  uint32_t stamps[2] = {};
};

// The default number of samples a table asks for.
inline constexpr int32_t kDefaultSampleCapacity = 512;
// The entries of the history of unsmoothed values a smoothing pass keeps.
inline constexpr int32_t kSmoothingHistory = 64;

// The table's value at x, interpolated between the middles of neighbouring
// defined samples; false outside the table or on an undefined sample. The end
// of the last interval still answers the last sample.
bool LookupSampledValue(const SampleTable& table, double& out, double x);
// Runs `passes` passes of the 1/6, 2/3, 1/6 smoothing over each run of
// defined samples; the ends of a run keep their values.
void SmoothSamples(SampleTable& table, int32_t passes);
// The passes a smoothing level asks for over `count` samples: level x count /
// 56.
int32_t SmoothingPasses(int32_t level, int32_t count);

// Frees the arrays that are set and empties the table.
void FreeSampleBuffer(SampleTable* table);
// The level (low three bits of the parameter block's first word; 0 without a
// block).
int32_t DataFunctionSmoothing(const GObj* object);
// Stores a new level 0..7 and clears the table's stamps so that it is sampled
// again; false for any other construction, an unchanged level or a level
// outside 0..7. The caller recomputes the object.
bool SetDataFunctionSmoothing(int32_t level, GObj* object);
// The same as one undo step, the object recomputed; 1 when the step was made,
// 0 when nothing changed.
int32_t RecordSmoothingUndo(int32_t level, GObj* object);

}  // namespace vgp
