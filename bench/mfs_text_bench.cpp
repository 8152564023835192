// Every caption of a sketch is parsed from a template and laid out whenever its
// object changes: both are on the path of every drag.

#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"

#include "fixed_metrics_port.h"

namespace {

using namespace vgp;

using FixedMetricsPort = vgp::bench::FixedMetricsPort;

// An angle measurement with its label: m∠ABC = 37.50°.
const std::u16string kCaption = u"<H<T2xm\u2220><SS2<T3xABC>><T3x = ><T5x37.50><!B0>>";
// A text object: a styled sentence with a reference and a fraction.
const std::u16string kParagraph =
    u"<VL<H<T'\u5728\u4E09\u89D2\u5F62ABC\u4E2D\uFF0C'><SW2<T'AB'>><T' \u7684\u957F\u5EA6\u662F '>"
    u"<?1x10001<H<T'4.27'><T' cm'>>><T' and the ratio of the two sides is '></<T'AB'><T'AC'>>"
    u"<T', which stays the same when the triangle is dragged.'>>>";

MfsNode* ParseOrSkip(benchmark::State& state, const std::u16string& text) {
  MfsNode* tree = nullptr;
  if (ParseMfs(nullptr, &tree, std::u16string_view(text)) != kMfsParseOk) state.SkipWithError("text did not parse");
  return tree;
}

void BM_ParseCaption(benchmark::State& state) {
  for (auto _ : state) {
    MfsNode* tree = nullptr;
    if (ParseMfs(nullptr, &tree, std::u16string_view(kCaption)) != kMfsParseOk) state.SkipWithError("did not parse");
    FreeMfsNode(tree);
  }
}
BENCHMARK(BM_ParseCaption);

void BM_ParseCaptionNarrow(benchmark::State& state) {
  const std::string bytes = "<H<T3xm\xA1\xCF><SS2<T3xABC>><T3x = ><T5x37.50><!B0>>";
  MfsParseOptions options;
  options.encoding = 87;
  for (auto _ : state) {
    MfsNode* tree = nullptr;
    if (ParseMfs(&options, &tree, std::string_view(bytes)) != kMfsParseOk) state.SkipWithError("did not parse");
    FreeMfsNode(tree);
  }
}
BENCHMARK(BM_ParseCaptionNarrow);

void BM_PrintCaption(benchmark::State& state) {
  MfsNode* tree = ParseOrSkip(state, kCaption);
  for (auto _ : state) benchmark::DoNotOptimize(PrintMfs(tree));
  FreeMfsNode(tree);
}
BENCHMARK(BM_PrintCaption);

// A caption whose value changed: its text is measured again, the rest follows.
void BM_LayoutCaption(benchmark::State& state) {
  FixedMetricsPort port;
  TextDrawState draw;
  draw.port = &port;
  MfsNode* tree = ParseOrSkip(state, kCaption);
  for (auto _ : state) {
    MarkMfsTreeDirty(tree);
    LayoutMfsTree(tree, draw);
    benchmark::DoNotOptimize(tree->width);
  }
  FreeMfsNode(tree);
}
BENCHMARK(BM_LayoutCaption);

// The whole paragraph re-wrapped, as when its wrap width is dragged.
void BM_LayoutWrappedParagraph(benchmark::State& state) {
  FixedMetricsPort port;
  TextDrawState draw;
  draw.port = &port;
  MfsNode* tree = ParseOrSkip(state, kParagraph);
  SetTextWrapWidth(&tree, 1, static_cast<int>(state.range(0)));
  LayoutMfsTree(tree, draw);
  for (auto _ : state) {
    MarkMfsTreeDirty(tree);
    LayoutMfsTree(tree, draw);
    benchmark::DoNotOptimize(tree->width);
  }
  FreeMfsNode(tree);
}
BENCHMARK(BM_LayoutWrappedParagraph)->Arg(120)->Arg(400);

}  // namespace
