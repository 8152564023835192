#pragma once
// The tool of the current sketch's selection, built as the definition builds
// it (without its naming): shared by the benchmarks of custom tools.

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/custom_tools/tool_classification.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"

namespace vgp::bench {

inline Sketch* ToolOfSelection() {
  const ToolStamps stamps = ReserveToolStamps();
  const ToolCounts counts = ClassifyToolObjects(stamps);
  ToolEntries entries = BuildToolEntries(stamps, counts);
  for (GObj* o = CurrentSketch()->firstObject; o; o = o->nextInOrder) o->visitStamp = 0;
  if (entries.empty()) return nullptr;
  const auto objects = static_cast<int32_t>(entries.size() - 1);
  Tool_GeneraliseGivens(counts.givens, objects, entries);
  Sketch* tool = nullptr;
  BuildToolSketch(entries, counts.givens, objects, false, &tool);
  return tool;
}

}  // namespace vgp::bench
