// One character typed into a wrapped caption of 5,000 characters through the
// editing session: the insertion, the tree made simple again, the layout and
// the caret placed; then deleted, so that every round starts from the same text.

#include <benchmark/benchmark.h>

#include <string>

#include "VGPCore/text/editing/mfs_edit_session.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_text_node.h"

#include "fixed_metrics_port.h"

namespace {

using namespace vgp;

MfsNode* LongCaption(const TextDrawState& draw) {
  std::u16string text;
  while (text.size() < 5000) text += u"The side AB of the triangle is longer than AC. ";
  text.resize(5000);
  MfsNode* tree = CreateTextNode(nullptr, text);
  SetTextWrapWidth(&tree, 1, 300);
  tree = NormalizeMfsTree(tree, nullptr);
  LayoutMfsTree(tree, draw);
  return tree;
}

void BM_TypeIntoAWrappedCaption(benchmark::State& state) {
  vgp::bench::FixedMetricsPort port;
  TextDrawState draw;
  draw.port = &port;
  MfsEditSession* session = BeginMfsEditSession(draw, LongCaption(draw), SketchPoint{10, 10}, MfsEditCallbacks{});
  if (!session) {
    state.SkipWithError("no session");
    return;
  }
  const int32_t position = static_cast<int32_t>(state.range(0));
  SetEditorCaretRange(session, position, position);
  for (auto _ : state) {
    InsertEditorText(session, u"x");
    HandleMfsEditKey(session, mfs_key::kBackspace, false);
    benchmark::DoNotOptimize(session->root->width);
  }
  if (EditorTextLength(session) < 5000) state.SkipWithError("the text changed");
  FreeMfsNode(EndMfsEditSession(session, false));
}
BENCHMARK(BM_TypeIntoAWrappedCaption)->Arg(40)->Arg(2500)->Arg(4990)->Unit(benchmark::kMicrosecond);

}  // namespace
