/*
 * Stands in for the views while a test runs. Methods that do something append a line to one shared
 * log, so a test can compare both which calls came and in what order, while plain queries such as
 * the label or shown-page lookup answer without leaving a line. The scoped subclass is the one
 * that makes code under test reach this object, for as long as it lives.
 */
#pragma once
// Sketch view services for tests: calls are recorded as lines of text (with
// the sketch that was current where that matters) and the answers come from
// fields a test sets beforehand.

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"

namespace vgp::testing {

class RecordingSketchViewServices : public SketchViewServices {
 public:
  std::vector<std::string> calls;
  std::map<const Sketch*, std::string> names;

  std::set<const GObj*> unbounded;
  std::map<const GObj*, Rect16> labels;
  bool editing = false;
  Rect16 editedText{};
  std::set<const Sketch*> shownPages;
  // Used up one per step: {1, 0, 2} answers 1, 0, 2 and from then on 0.
  std::deque<int32_t> motionAnswers;  // then 0
  bool balloonsAnimate = false;
  bool dropActive = false;
  bool dropHighlighted = false;
  // The visible rectangle the views publish when their viewports are
  // recomputed; none: the sketch keeps its own.
  std::optional<Rect16> publishedVisible;

  std::string Name(const Sketch* sketch) const {
    if (!sketch) return "none";
    auto it = names.find(sketch);
    return it == names.end() ? "?" : it->second;
  }
  // Built at the moment of the call, so the line shows which sketch the caller had made current by
  // then.
  std::string InCurrent() const { return " in " + Name(CurrentSketch()); }

  bool IsUnbounded(const GObj* object) override { return unbounded.count(object) != 0; }
  // Without an entry the caller's rectangle is left as it was.
  bool LabelRect(const GObj* object, Rect16& rect) override {
    auto it = labels.find(object);
    if (it == labels.end()) return false;
    rect = it->second;
    return true;
  }
  bool EditedTextRect(Rect16& rect) override {
    if (editing) rect = editedText;
    return editing;
  }
  void ScheduleViewUpdate(Sketch* sketch) override { calls.push_back("ScheduleViewUpdate " + Name(sketch)); }
  bool IsShownPage(const Sketch* sketch) override { return shownPages.count(sketch) != 0; }
  void FadeTraces() override { calls.push_back("FadeTraces" + InCurrent()); }
  // Writes straight into the current sketch, so code that reads visibleRect after this call sees
  // the published one. With no current sketch the call is only logged.
  void UpdateViewports() override {
    calls.push_back("UpdateViewports" + InCurrent());
    if (publishedVisible && CurrentSketch()) CurrentSketch()->visibleRect = *publishedVisible;
  }
  int32_t StepSketchMotions() override {
    calls.push_back("StepSketchMotions" + InCurrent());
    if (motionAnswers.empty()) return 0;
    const int32_t answer = motionAnswers.front();
    motionAnswers.pop_front();
    return answer;
  }
  // Reads "StopSketchMotions refresh in S" or "StopSketchMotions in S", so a test can tell the two
  // apart.
  void StopSketchMotions(bool refreshViews) override {
    calls.push_back("StopSketchMotions" + std::string(refreshViews ? " refresh" : "") + InCurrent());
  }
  void BlinkEditorCaret() override { calls.push_back("BlinkEditorCaret"); }
  void TickButtons() override { calls.push_back("TickButtons"); }
  bool TickInfoBalloons() override {
    calls.push_back("TickInfoBalloons");
    return balloonsAnimate;
  }
  void FreeInfoBalloons() override { calls.push_back("FreeInfoBalloons" + InCurrent()); }
  bool DropTrackingActive() override { return dropActive; }
  bool TrackDropTarget() override {
    calls.push_back("TrackDropTarget");
    return dropHighlighted;
  }
  void EndDropTracking() override { calls.push_back("EndDropTracking"); }
  void StopSoundButtons() override { calls.push_back("StopSoundButtons" + InCurrent()); }
  void ClearMotionControllerBits(int32_t bits) override {
    calls.push_back("ClearMotionControllerBits " + std::to_string(bits));
  }
};

class ScopedRecordingSketchViewServices : public RecordingSketchViewServices {
 public:
  ScopedRecordingSketchViewServices() { InstallSketchViewServices(this); }
  // Null goes back, not the services installed before, so the lifetimes of two of these must not
  // overlap.
  ~ScopedRecordingSketchViewServices() override { InstallSketchViewServices(nullptr); }
  // The installed pointer is this object's own address; a copy's destructor would uninstall the
  // original.
  ScopedRecordingSketchViewServices(const ScopedRecordingSketchViewServices&) = delete;
  ScopedRecordingSketchViewServices& operator=(const ScopedRecordingSketchViewServices&) = delete;
};

}  // namespace vgp::testing
