#pragma once
// Sketch services for tests: every call is recorded as one line of text (with
// the sketch that was current, where that matters), and the answers come from
// fields a test sets beforehand.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"

namespace vgp::testing {

class RecordingSketchServices : public SketchServices {
 public:
  // Names for sketches in the log ("?" for others, "none" for null).
  std::map<const Sketch*, std::string> names;
  std::vector<std::string> calls;
  std::vector<GObj*> destroyed;

  bool promptPending = false;
  std::u16string promptText;
  // What one idle pass does, and answers.
  std::function<int32_t()> idlePass;
  // Category of an object by kind; kinds not listed have none.
  std::map<int32_t, int32_t> categoryOfKind;

  std::string Name(const Sketch* sketch) const {
    if (!sketch) return "none";
    auto it = names.find(sketch);
    return it == names.end() ? "?" : it->second;
  }

  void RaiseStatusPromptGeneration() override { calls.push_back("RaiseStatusPromptGeneration"); }
  bool TakePendingStatusPrompt(std::u16string& text) override {
    calls.push_back("TakePendingStatusPrompt");
    if (!promptPending) return false;
    promptPending = false;
    text = promptText;
    return true;
  }
  void EndToolTracking(int32_t tracking) override {
    calls.push_back("EndToolTracking " + std::to_string(tracking) + " in " + Name(CurrentSketch()));
  }
  void RefreshMotionControllerFlags() override { calls.push_back("RefreshMotionControllerFlags"); }
  void StopActivitiesExcept(int32_t mask) override { calls.push_back("StopActivitiesExcept " + std::to_string(mask)); }
  void MarkCommandGroupDirty(int32_t group) override {
    calls.push_back("MarkCommandGroupDirty " + std::to_string(group));
  }
  void RemoveSelectionAnalysisTask() override { calls.push_back("RemoveSelectionAnalysisTask"); }
  void UpdateScriptViewTitle(Sketch* sketch) override { calls.push_back("UpdateScriptViewTitle " + Name(sketch)); }

  int32_t RunDueIdleTasks() override {
    calls.push_back("RunDueIdleTasks");
    return idlePass ? idlePass() : 0;
  }
  void ShutdownSketchInteraction(Sketch* sketch) override {
    calls.push_back("ShutdownSketchInteraction " + Name(sketch) + " in " + Name(CurrentSketch()));
  }
  void ClearUndoHistory(Sketch* sketch) override { calls.push_back("ClearUndoHistory " + Name(sketch)); }
  void DestroyObject(GObj* object) override {
    destroyed.push_back(object);
    SketchServices::DestroyObject(object);
  }
  void InitAutoLabelSequences(Sketch* sketch) override {
    calls.push_back("InitAutoLabelSequences");
    (void)sketch;
  }
  int32_t ObjectCategory(const GObj* object) override {
    auto it = categoryOfKind.find(object->kind);
    return it == categoryOfKind.end() ? -1 : it->second;
  }

  // The calls from the first one that starts with the prefix on.
  std::vector<std::string> CallsFrom(const std::string& prefix) const {
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].rfind(prefix, 0) == 0) return {calls.begin() + static_cast<std::ptrdiff_t>(i), calls.end()};
    }
    return {};
  }
};

class ScopedRecordingSketchServices : public RecordingSketchServices {
 public:
  ScopedRecordingSketchServices() { InstallSketchServices(this); }
  ~ScopedRecordingSketchServices() override { InstallSketchServices(nullptr); }
  ScopedRecordingSketchServices(const ScopedRecordingSketchServices&) = delete;
  ScopedRecordingSketchServices& operator=(const ScopedRecordingSketchServices&) = delete;
};

// Object records of every kind are the bare header plus a few bytes of kind
// data, until the kind table supplies the real sizes.
inline constexpr size_t kTestObjectSize = sizeof(GObj) + 24;
inline size_t TestObjectSize(int32_t) { return kTestObjectSize; }

}  // namespace vgp::testing
