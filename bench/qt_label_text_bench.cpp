// Measuring and drawing 10,000 short labels, half Latin ("A12", "c7") and half
// Chinese ("点A3", "圆c"), through the styled-text engine on the Qt port with
// the installed fonts: the text cost of a view full of labelled objects. Each
// label takes its style as the label layout does (the default style of its
// class) and is laid out afresh, as after a zoom or a change of style.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>
#include <vector>

#include "VGPCore/text/styled/default_text_styles.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "platform/drawing/qt_graphics_port.h"
#include "platform/drawing/qt_system_fonts.h"
#include "platform/services/qt_platform_services.h"
#include "qt_bench_application.h"

namespace vgp::bench {
namespace {

constexpr int kLabelCount = 10000;

std::u16string Number(int n) {
  std::u16string s;
  for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
  return s;
}

struct Labels {
  std::vector<MfsNode*> trees;
  Labels() {
    static constexpr char16_t kLatin[] = u"ABCDEFGHabcdefgh";
    static constexpr char16_t kChinese[] = u"点线圆弧角边面轴";
    trees.reserve(kLabelCount);
    for (int i = 0; i < kLabelCount; ++i) {
      std::u16string text;
      if (i % 2 == 0) {
        text.push_back(kLatin[i % 16]);
      } else {
        text.push_back(kChinese[i % 8]);
        text.push_back(kLatin[(i / 8) % 16]);
      }
      if (i % 3 != 0) text += Number(i % 97);
      trees.push_back(CreateTextNode(nullptr, text));
    }
  }
  ~Labels() {
    for (MfsNode* tree : trees) FreeMfsNode(tree);
  }
  Labels(const Labels&) = delete;
  Labels& operator=(const Labels&) = delete;
};

// styleOnce: the default style taken once for all labels rather than for
// each, which shows what the look-up costs.
void LabelsSized(benchmark::State& state, bool draw, bool styleOnce = false) {
  EnsureQtApplication();
  EnumerateSystemFonts();
  // The program's own services answer which faces are installed.
  QtPlatformServices services;
  InstallPlatformServices(&services);
  Labels labels;
  QtGraphicsPort port;
  SketchColorScheme scheme;
  scheme.background = 0xFFFFFF;
  port.SetColorScheme(scheme);
  port.SetBackBufferSize(1920, 1080);
  port.clipRect = {0, 0, 1920, 1080};
  MfsStyle shared;
  GetDefaultTextStyle(shared, 0);
  for (auto _ : state) {
    port.BeginPortFrame(nullptr, nullptr);
    for (int i = 0; i < kLabelCount; ++i) {
      MfsNode* tree = labels.trees[static_cast<size_t>(i)];
      TextDrawState text;
      text.port = &port;
      if (styleOnce) {
        text.style = shared;
      } else {
        GetDefaultTextStyle(text.style, 0);
      }
      MarkMfsTreeDirty(tree);
      LayoutMfsTree(tree, text);
      if (draw) {
        text.penX = static_cast<int16_t>((i * 37) % 1900);
        text.penY = static_cast<int16_t>(20 + (i * 53) % 1040);
        DrawMfsTree(tree, text, nullptr);
      }
    }
    port.EndPortFrame();
    benchmark::DoNotOptimize(port.BackBuffer().constBits());
  }
  state.SetItemsProcessed(state.iterations() * kLabelCount);
  InstallPlatformServices(nullptr);
}

void BM_QtLabelsMeasure(benchmark::State& state) { LabelsSized(state, false); }
void BM_QtLabelsMeasureAndDraw(benchmark::State& state) { LabelsSized(state, true); }
void BM_QtLabelsMeasureStyleOnce(benchmark::State& state) { LabelsSized(state, false, true); }
BENCHMARK(BM_QtLabelsMeasure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtLabelsMeasureStyleOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtLabelsMeasureAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vgp::bench
