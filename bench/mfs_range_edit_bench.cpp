// Typing, deleting and pressing Enter in a text object each run one edit and a
// layout of the text, on every key.

#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_range_edit.h"
#include "VGPCore/text/styled/mfs_text_node.h"

#include "fixed_metrics_port.h"

namespace {

using namespace vgp;

using FixedMetricsPort = vgp::bench::FixedMetricsPort;

// A text object of a few wrapped lines, with styled words and a fraction.
const std::u16string kParagraph =
    u"<VL<H<T'In triangle ABC the side '><SW2<T'AB'>><T' is 4.27 cm long and the ratio of the two sides is '>"
    u"</<T'AB'><T'AC'>><T', which stays the same when the triangle is dragged.'>>"
    u"<H<T'The angle at A is the largest of the three.'>>>";

MfsNode* Paragraph(benchmark::State& state, const TextDrawState& draw) {
  MfsNode* tree = nullptr;
  if (ParseMfs(nullptr, &tree, std::u16string_view(kParagraph)) != kMfsParseOk) state.SkipWithError("did not parse");
  SetTextWrapWidth(&tree, 1, 200);
  tree = NormalizeMfsTree(tree, nullptr);
  LayoutMfsTree(tree, draw);
  return tree;
}

// Each benchmark undoes its edit, so the text must end as it began.
void Finish(benchmark::State& state, MfsNode* tree, const std::string& before) {
  if (PrintMfsPlainText(tree, 0) != before) state.SkipWithError("the text changed");
  FreeMfsNode(tree);
}

// One character typed in the middle of a word, then deleted again.
void BM_TypeAndDeleteACharacter(benchmark::State& state) {
  FixedMetricsPort port;
  TextDrawState draw;
  draw.port = &port;
  MfsNode* tree = Paragraph(state, draw);
  const std::string before = PrintMfsPlainText(tree, 0);
  const int position = 30;
  for (auto _ : state) {
    if (!InsertMfsTreeAt(&tree, position, draw, CreateTextNode(nullptr, u"x"), true)) state.SkipWithError("insert");
    int start = position;
    int end = position + 1;
    if (!ReplaceMfsRange(&tree, draw, &start, &end, nullptr, nullptr)) state.SkipWithError("remove");
    benchmark::DoNotOptimize(tree->width);
  }
  Finish(state, tree, before);
}
BENCHMARK(BM_TypeAndDeleteACharacter);

// A selection across the line break cut out and pasted back.
void BM_CutAndPasteAcrossLines(benchmark::State& state) {
  FixedMetricsPort port;
  TextDrawState draw;
  draw.port = &port;
  MfsNode* tree = Paragraph(state, draw);
  const std::string before = PrintMfsPlainText(tree, 0);
  for (auto _ : state) {
    int start = 100;
    int end = 150;
    MfsNode* removed = nullptr;
    if (!ReplaceMfsRange(&tree, draw, &start, &end, nullptr, &removed)) state.SkipWithError("cut");
    if (!InsertMfsTreeAt(&tree, start, draw, removed, true)) state.SkipWithError("paste");
    benchmark::DoNotOptimize(tree->width);
  }
  Finish(state, tree, before);
}
BENCHMARK(BM_CutAndPasteAcrossLines);

// Enter in the middle of the first line, then the break deleted again.
void BM_SplitAndJoinALine(benchmark::State& state) {
  FixedMetricsPort port;
  TextDrawState draw;
  draw.port = &port;
  MfsNode* tree = Paragraph(state, draw);
  const std::string before = PrintMfsPlainText(tree, 0);
  const int position = 40;
  for (auto _ : state) {
    if (!SplitMfsLine(&tree, position, draw, false)) state.SkipWithError("split");
    int start = position;
    int end = position + 1;
    if (!ReplaceMfsRange(&tree, draw, &start, &end, nullptr, nullptr)) state.SkipWithError("join");
    benchmark::DoNotOptimize(tree->width);
  }
  Finish(state, tree, before);
}
BENCHMARK(BM_SplitAndJoinALine);

}  // namespace
