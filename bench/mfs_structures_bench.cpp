// Captions with fractions and roots are laid out and drawn on every repaint;
// long texts (pasted or read from a document) are parsed, copied and wrapped
// whole. Both must stay linear in the size of the text.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"

#include "fixed_metrics_port.h"

namespace {

using namespace vgp;

using FixedMetricsPort = vgp::bench::FixedMetricsPort;

// A calculation's caption: x = (a + 1)/2 + the root of b.
const std::u16string kStructureCaption = u"<H<T4xx = ></<H<T1xa><T4x + 1>><T1x2>><T3x + ><R<T1xb>>>";

// A column of one row of `runs` runs, plain and bold in turn, each a word and a space.
std::u16string LongCaption(int runs) {
  std::u16string text = u"<VL<H";
  text.reserve(static_cast<size_t>(runs) * 16 + 16);
  for (int i = 0; i < runs; ++i) text += i % 2 == 0 ? u"<T5xword >" : u"<SW2<T5xword >>";
  text += u">>";
  return text;
}

// A column of one row holding one text of `words` words.
std::u16string LongText(int words) {
  std::u16string chars;
  for (int i = 0; i < words; ++i) chars += u"word ";
  return u"<VL<H<T'" + chars + u"'>>>";
}

MfsNode* ParseOrSkip(benchmark::State& state, const std::u16string& text) {
  MfsNode* tree = nullptr;
  if (ParseMfs(nullptr, &tree, std::u16string_view(text)) != kMfsParseOk) state.SkipWithError("text did not parse");
  return tree;
}

void BM_LayOutAndDrawStructureCaptions(benchmark::State& state) {
  FixedMetricsPort port;
  TextDrawState draw;
  draw.port = &port;
  std::vector<MfsNode*> captions;
  for (int i = 0; i < 1000; ++i) captions.push_back(ParseOrSkip(state, kStructureCaption));
  for (auto _ : state) {
    for (MfsNode* caption : captions) {
      MarkMfsTreeDirty(caption);
      LayoutMfsTree(caption, draw);
      DrawMfsTree(caption, draw, nullptr);
    }
  }
  for (MfsNode* caption : captions) FreeMfsNode(caption);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LayOutAndDrawStructureCaptions)->Unit(benchmark::kMicrosecond);

void BM_ParseLongCaption(benchmark::State& state) {
  const std::u16string text = LongCaption(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MfsNode* tree = ParseOrSkip(state, text);
    FreeMfsNode(tree);
  }
}
BENCHMARK(BM_ParseLongCaption)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_CopyLongCaption(benchmark::State& state) {
  MfsNode* tree = ParseOrSkip(state, LongCaption(static_cast<int>(state.range(0))));
  for (auto _ : state) FreeMfsNode(CloneMfsTree(tree));
  FreeMfsNode(tree);
}
BENCHMARK(BM_CopyLongCaption)->Arg(80000)->Unit(benchmark::kMillisecond);

// A choice node of `options` alternatives, as a generated or damaged text can hold.
std::u16string ManyChoices(int64_t options) {
  std::u16string text = u"<?1x10001";
  for (int64_t i = 0; i < options; ++i) text += u"<T'a'>";
  return text + u">";
}

void BM_ParseManyChoices(benchmark::State& state) {
  const std::u16string text = ManyChoices(state.range(0));
  for (auto _ : state) FreeMfsNode(ParseOrSkip(state, text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseManyChoices)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_CopyManyChoices(benchmark::State& state) {
  MfsNode* tree = ParseOrSkip(state, ManyChoices(state.range(0)));
  for (auto _ : state) FreeMfsNode(CloneMfsTree(tree));
  FreeMfsNode(tree);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CopyManyChoices)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Lays out a fresh copy of the source wrapped at `width` units; only the layout is timed.
void WrapEachIteration(benchmark::State& state, const std::u16string& text, int width = 400) {
  FixedMetricsPort port;
  TextDrawState draw;
  draw.port = &port;
  MfsNode* source = ParseOrSkip(state, text);
  for (auto _ : state) {
    state.PauseTiming();
    MfsNode* tree = CloneMfsTree(source);
    SetTextWrapWidth(&tree, 1, width);
    state.ResumeTiming();
    LayoutMfsTree(tree, draw);
    state.PauseTiming();
    FreeMfsNode(tree);
    state.ResumeTiming();
  }
  FreeMfsNode(source);
}

void BM_WrapLongCaption(benchmark::State& state) {
  WrapEachIteration(state, LongCaption(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_WrapLongCaption)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_WrapLongText(benchmark::State& state) { WrapEachIteration(state, LongText(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_WrapLongText)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

// One text of range(0) words wrapped at 50 units, a word a line: every line is
// broken off the same text, as the column's own text and inside a row.
void BM_WrapWordsNarrow(benchmark::State& state) {
  std::u16string chars;
  for (int64_t i = 0; i < state.range(0); ++i) chars += u"word ";
  WrapEachIteration(state, u"<VL<T'" + chars + u"'>>", 50);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WrapWordsNarrow)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_WrapWordsNarrowInARow(benchmark::State& state) {
  WrapEachIteration(state, LongText(static_cast<int>(state.range(0))), 50);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WrapWordsNarrowInARow)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
