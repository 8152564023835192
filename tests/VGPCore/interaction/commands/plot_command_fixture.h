#pragma once
// A front sketch with a window, stand-in measured values and functions that
// the plot commands read, and a host whose dialogs run a script: the script
// fills the command's record as the user would and answers OK or Cancel.

#include <algorithm>
#include <functional>
#include <string>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/interaction_fixture.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/drawing/objects/register_object_drawing.h"

namespace vgp::testing {

class ScriptedDialogHost : public RecordingHost {
 public:
  // (kind, record, completion) -> OK.
  std::function<bool(int, void*, const DialogCompletion&)> script;
  std::vector<int> kinds;
  bool RunDialogOfKind(int picking, DialogCompletion callback, int kind, void* record, int helpTopic) override {
    RecordingHost::RunDialogOfKind(picking, callback, kind, record, helpTopic);
    kinds.push_back(kind);
    return script ? script(kind, record, callback) : false;
  }
};

class PlotCommandTest : public InteractionTest {
 protected:
  struct StandIn {
    GObj header;
    double number;
  };

  void SetUp() override {
    InteractionTest::SetUp();
    RegisterObjectDrawing();
    SetDefaultViewMetrics();
    KindOperations value;
    // The value kinds' own routines still read stand-ins as value objects
    // (a plot asks its function for its program): the record is as large as
    // one, zeroed beyond the number.
    value.instanceSize = std::max(sizeof(StandIn), sizeof(ValueObject));
    RegisterKindOperations(KindId{kValueKind}, value);
    SetParentValueReader(&ReadNumber);
    InstallHostBridge(&dialogs_);
    sketch_->visibleRect = Rect16{0, 0, 400, 300};
    sketch_->view = &viewStandIn_;
  }
  void TearDown() override {
    sketch_->view = nullptr;
    InstallHostBridge(&host_);
    SetParentValueReader(nullptr);
    InteractionTest::TearDown();
  }

  static bool ReadNumber(const GObj* object, double& value) {
    if (object->kind != kValueKind) return false;
    value = reinterpret_cast<const StandIn*>(object)->number;
    return true;
  }

  // A shown object of the stand-in kind with the genus: a measured value
  // (28) or a function (54).
  GObj* StandInOf(int32_t genus, double number, bool defined = true) {
    GObj prototype{};
    prototype.kind = kValueKind;
    prototype.genus = genus;
    prototype.layerOrder = kLayerOrderUnset;
    prototype.opacity = 1.0f;
    uint16_t flags = 0;
    GObj* object = CreateObject(prototype, nullptr, 0, 0, nullptr, true, false, &flags, false);
    EXPECT_NE(object, nullptr);
    reinterpret_cast<StandIn*>(object)->number = number;
    object->defined = defined ? 1 : 0;
    return object;
  }
  GObj* Measured(double number, bool defined = true) { return StandInOf(kMeasurementGenus, number, defined); }

  size_t Count(bool (*test)(const GObj*)) const {
    size_t n = 0;
    for (const GObj* o = sketch_->firstObject; o; o = o->nextInOrder) n += test(o) ? 1 : 0;
    return n;
  }
  static void Run(int32_t execute, int32_t argument) {
    CommandExecuteHandler handler = CommandExecuteHandlerAt(execute);
    ASSERT_NE(handler, nullptr);
    handler(argument);
  }
  // The number of undo steps that can be taken back.
  static size_t UndoSteps() {
    size_t n = 0;
    while (UndoOrRedo(true) == 0) ++n;
    for (size_t i = 0; i < n; ++i) UndoOrRedo(false);
    return n;
  }

  // Whether the host showed the message of the code.
  bool Showed(int32_t code) const {
    std::u16string text;
    if (!Error_GetText(code, text)) return false;
    const std::string wanted = Utf8(text);
    for (const std::string& call : dialogs_.calls) {
      if (call.find(wanted) != std::string::npos) return true;
    }
    return false;
  }
  size_t ObjectCount() const {
    size_t n = 0;
    for (const GObj* o = sketch_->firstObject; o; o = o->nextInOrder) ++n;
    return n;
  }

  ScriptedDialogHost dialogs_;
  int viewStandIn_ = 0;
};

}  // namespace vgp::testing
