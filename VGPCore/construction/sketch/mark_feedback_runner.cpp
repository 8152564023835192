// The installed routine that shows a mark's feedback.

#include "VGPCore/construction/sketch/mark_feedback_runner.h"

namespace vgp {

namespace {

MarkFeedbackRunner g_runner = nullptr;

}  // namespace

void SetMarkFeedbackRunner(MarkFeedbackRunner runner) { g_runner = runner; }

MarkFeedbackRunner MarkFeedbackRunnerInUse() { return g_runner; }

}  // namespace vgp
