// Lays out, wraps, draws, hit-tests and edits arbitrary MFS text on a port with
// fixed metrics, checking the tree after each step. The first byte chooses the
// wrap width, the second the range the operations act on, the third (when not
// 0) how many allocations the edits may make before memory runs out. An edit
// that fails for want of memory must leave the text as it was; with memory to
// spare the edits succeed.

#include <cstddef>
#include <cstdint>
#include <string>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_range_edit.h"
#include "fuzz_support.h"

using namespace vgp;
using vgp::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int wrapChoice = data[0];
  const int rangeChoice = data[1];
  const long budget = static_cast<long>(data[2]) - 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
  const long live = detail::MfsLiveNodeCount();
  {
    MfsNode* tree = nullptr;
    MfsParseOptions options;
    options.encoding = 3;
    options.flags = kMfsParseKeepWrapWidth;
    if (ParseMfs(&options, &tree, text) > kMfsParseWarning) return 0;

    fuzz::FixedPort port;
    TextDrawState state;
    state.port = &port;
    state.penX = 20;
    state.penY = 40;

    LayoutMfsTree(tree, state);
    fuzz::CheckTree(tree, nullptr);
    const Rect16 clip{0, 0, 200, 100};
    DrawMfsTree(tree, state, &clip);
    DrawMfsTree(tree, state, nullptr);
    const int count = tree->positions;
    Require(count >= 0);
    for (int i = 0; i <= count && i < 64; ++i) {
      SketchPoint top;
      SketchPoint bottom;
      GetMfsCaretRect(tree, state, i, &top, &bottom);
      int flag = 0;
      const int hit = HitTestMfsTree(tree, state, {static_cast<int16_t>(i * 9), static_cast<int16_t>(i * 5)}, &flag);
      Require(hit >= 0 && hit <= count);
    }
    const int start = count ? (rangeChoice & 15) % (count + 1) : 0;
    const int end = count ? (rangeChoice >> 4) % (count + 1) : 0;
    DrawMfsHighlight(tree, state, start, end, (rangeChoice & 1) != 0);
    MfsStyle style;
    GetSelectionStyle(tree, state, start, end, &style);
    int wordStart = 0;
    int wordEnd = 0;
    GetMfsRangeAt(tree, state, start, (rangeChoice & 2) != 0, (rangeChoice & 4) != 0, &wordStart, &wordEnd);
    Require(0 <= wordStart && wordStart <= wordEnd && wordEnd <= count);

    // From here on the edits may run out of memory; the tree stays whole.
    detail::SetMfsAllocationBudget(budget);
    if (wrapChoice > 0 && SetTextWrapWidth(&tree, wrapChoice & 1, wrapChoice == 255 ? -1 : wrapChoice)) {
      LayoutMfsTree(tree, state);
      fuzz::CheckTree(tree, nullptr);
      // What wrapping made reads back as it was printed.
      const long saved = budget;
      detail::SetMfsAllocationBudget(-1);
      const std::u16string printed = PrintMfs(tree);
      MfsNode* again = nullptr;
      const int result = ParseMfs(&options, &again, std::u16string_view(printed));
      Require(result <= kMfsParseWarning || result == kMfsParseTooDeep);
      if (again) Require(PrintMfs(again) == printed);
      FreeMfsNode(again);
      detail::SetMfsAllocationBudget(saved);
      RefitTextWidth(&tree, state, (wrapChoice & 2) != 0);
      fuzz::CheckTree(tree, nullptr);
    }

    MfsStyle bold;
    bold[kStyleWeight] = 2;
    bold[kStyleScriptLevel] = static_cast<int16_t>(rangeChoice & 1);
    if (ApplyStyleToRange(&tree, state, start, end, bold)) Require(tree->dirty == kMfsClean);
    fuzz::CheckTree(tree, nullptr);
    bool atStart = false;
    FindMfsLeafAt(&tree, state, end, &atStart);
    fuzz::CheckTree(tree, nullptr);
    SetColumnAlignmentInRange(tree, state, start, end, rangeChoice % 3);
    if (rangeChoice & 0x80) {
      AutoWrapWidth(state, &tree);
      fuzz::CheckTree(tree, nullptr);
    }
    tree = NormalizeMfsTree(tree, nullptr);
    fuzz::CheckTree(tree, nullptr);

    // Removing, replacing, inserting and splitting, each with a fresh budget.
    const bool unlimited = budget < 0;
    detail::SetMfsAllocationBudget(-1);
    LayoutMfsTree(tree, state);
    std::u16string before = PrintMfs(tree);
    MfsNode* replacement = (rangeChoice & 8) ? CloneMfsTree(FirstMfsLeaf(tree)) : nullptr;
    int editStart = start;
    int editEnd = end;
    MfsNode* removed = nullptr;
    detail::SetMfsAllocationBudget(budget);
    bool done = ReplaceMfsRange(&tree, state, &editStart, &editEnd, replacement, &removed);
    detail::SetMfsAllocationBudget(-1);
    fuzz::CheckTree(tree, nullptr);
    if (removed) fuzz::CheckTree(removed, nullptr);
    if (done) {
      Require(0 <= editStart && editStart <= editEnd && editEnd <= tree->positions);
      Require(tree->dirty == kMfsClean);
    } else {
      Require(!unlimited && !removed && PrintMfs(tree) == before);
    }
    FreeMfsNode(removed);

    LayoutMfsTree(tree, state);
    before = PrintMfs(tree);
    MfsNode* insert = CloneMfsTree(LastMfsLeaf(tree));
    detail::SetMfsAllocationBudget(budget);
    done = InsertMfsTreeAt(&tree, end, state, insert, (rangeChoice & 0x20) != 0);
    detail::SetMfsAllocationBudget(-1);
    fuzz::CheckTree(tree, nullptr);
    Require(done || (!unlimited && PrintMfs(tree) == before));

    LayoutMfsTree(tree, state);
    before = PrintMfs(tree);
    const bool insideStructures = (rangeChoice & 0x10) != 0;
    detail::SetMfsAllocationBudget(budget);
    done = SplitMfsLine(&tree, start, state, insideStructures);
    detail::SetMfsAllocationBudget(-1);
    fuzz::CheckTree(tree, nullptr);
    Require(done || ((!unlimited || !insideStructures) && PrintMfs(tree) == before));

    detail::SetMfsAllocationBudget(-1);
    LayoutMfsTree(tree, state);
    Require(port.depth == 0);
    FreeMfsNode(tree);
  }
  Require(detail::MfsLiveNodeCount() == live);
  return 0;
}
