// Normalising styled-text trees: rows, style nodes, empty lines, columns and nested column markers.

#include <gtest/gtest.h>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "mfs_test_support.h"

namespace vgp {
namespace {

using testing::MfsTest;
using testing::ParseOk;
using testing::PrintUtf8;
using testing::Tree;

// Trees are compared as printed MFS text, so the input and the expected result of a case are
// written in the same notation.
class MfsNormalize : public MfsTest {
 protected:
  // Normalising takes over the tree and may return a different root, so ownership is released
  // before the call and only the returned pointer is wrapped again. The root's change count must
  // be back at 0 afterwards. `inherited` is the style already in force around the tree; null means
  // there is none.
  std::string Normalized(const char* mfs, const MfsStyle* inherited = nullptr) {
    MfsNode* root = ParseOk(mfs).release();
    root = NormalizeMfsTree(root, inherited);
    Tree tree(root);
    EXPECT_EQ(tree->changed, 0) << mfs;
    return PrintUtf8(tree.get());
  }
};

// Empty nodes drop out, neighbouring texts of equal style merge, and a row left with one child
// gives way to it: a, an empty node and b become the single text "ab". When a column replaces its
// row, what stood before it joins the first line and what followed joins the last, so a, (b over
// c), d becomes "ab" over "cd".
TEST_F(MfsNormalize, Rows) {
  struct Case {
    const char* input;
    const char* output;
  } cases[] = {
      {"<H<T1xa>>", "<T1xa>"},
      {"<H<T1xa><0><T1xb>>", "<T2xab>"},
      {"<H<T1xa><T''><!71>>", "<H<T1xa><!71>>"},
      {"<H<T1xa><H<T1xb><!71>><T1xc>>", "<H<T2xab><!71><T1xc>>"},
      {"<H<SW2<T1xa>><0><SW2<T1xb>>>", "<SW2<T2xab>>"},
      {"<H<T1xa><SW2<T1xb>><SW2<T1xc>><T1xd>>", "<H<T1xa><SW2<T2xbc>><T1xd>>"},
      {"<H<T1xa><SW2<T1xb>><S#18<T1xc>>>", "<H<T1xa><SW2<T1xb>><S#18<T1xc>>>"},
      {"<H>", "<H>"},
      // A column inside a row takes the row's place.
      {"<H<T1xa><VL<H<T1xb>><H<T1xc>>><T1xd>>", "<VL<T2xab><T2xcd>>"},
      // A style node holding a column hands its style to the rows.
      {"<H<T1xz><SW2<VL<H<T1xa>><H<T1xb>>>>>", "<VL<H<T1xz><SW2<T1xa>>><SW2<T1xb>>>"},
      // Untouched structures stay.
      {"<H<T1xa></<T1x1><T1x2>>>", "<H<T1xa></<T1x1><T1x2>>>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Normalized(c.input), c.output) << c.input;
}

// A style node goes away when it has no effect on its content. If even one field differs from the
// inherited style, the node keeps all its fields: with weight 2 in force, W2#18 still prints both.
TEST_F(MfsNormalize, StyleNodes) {
  MfsStyle bold;
  bold[kStyleWeight] = 2;
  struct Case {
    const char* input;
    const MfsStyle* inherited;
    const char* output;
  } cases[] = {
      {"<S#18<SW2<T1xa>>>", nullptr, "<S#18W2<T1xa>>"},
      {"<SW2<SW1<T1xa>>>", nullptr, "<SW1<T1xa>>"},  // the inner fields win
      {"<S+1<S+1<T1xa>>>", nullptr, "<S+2<T1xa>>"},  // levels add
      {"<SW2<0>>", nullptr, "<0>"},
      {"<S<T1xa>>", nullptr, "<T1xa>"},
      {"<SW2<T1xa>>", &bold, "<T1xa>"},  // nothing to change against the style in force
      {"<SW2#18<T1xa>>", &bold, "<S#18W2<T1xa>>"},
      {"<SW2<T1xa><T1xb>>", nullptr, "<SW2<T2xab>>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Normalized(c.input, c.inherited), c.output) << c.input;
}

// Without the mark on the empty node, the same text normalises to a bare `<0>`, as the StyleNodes
// cases show. The mark is set by hand on the parsed tree and does not appear in the printed text.
TEST_F(MfsNormalize, TheEmptyLineOfALineBreakKeepsItsStyle) {
  Tree tree = ParseOk("<SW2<0>>");
  tree->firstChild->userValue = kMfsEmptyLineValue;
  MfsNode* root = NormalizeMfsTree(tree.release(), nullptr);
  tree.reset(root);
  EXPECT_EQ(PrintUtf8(tree.get()), "<SW2<0>>");
}

// An inner column's rows move into the outer one and take its alignment, so VC inside VL leaves
// only VL. A style shared by all rows moves outside the column, while a style around an inner
// column is copied to each of its rows.
TEST_F(MfsNormalize, Columns) {
  struct Case {
    const char* input;
    const char* output;
  } cases[] = {
      {"<VL<H<T1xa>>>", "<T1xa>"},
      {"<VL<H<T1xa>><H<T1xb>>>", "<VL<T1xa><T1xb>>"},
      {"<VR<SW2<T1xa>><SW2<T1xb>>>", "<SW2<VR<T1xa><T1xb>>>"},
      {"<VL<VC<H<T1xa>><H<T1xb>>><H<T1xc>>>", "<VL<T1xa><T1xb><T1xc>>"},
      {"<VL<SW2<VC<T1xa><T1xb>>><T1xc>>", "<VL<SW2<T1xa>><SW2<T1xb>><T1xc>>"},
      // Style nodes without content have no style to give.
      {"<VL<S><S>>", "<VL<S><S>>"},
      {"<H<SW2><SW2>>", "<SW2<H>>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Normalized(c.input), c.output) << c.input;
}

// With no wrap width the same column collapses to `<T1xa>`. Here only the inner row is dissolved.
TEST_F(MfsNormalize, AWrappingColumnOfOneRowStays) {
  Tree tree = ParseOk("<VL<H<T1xa>>>");
  static_cast<MfsColumnNode*>(tree.get())->wrapWidth = 50;
  MfsNode* root = NormalizeMfsTree(tree.release(), nullptr);
  tree.reset(root);
  EXPECT_EQ(PrintUtf8(tree.get()), "<VL<T1xa>>");
}

// Marker i belongs to the gap after row i. The outer column has ' ' before the inner one and '-'
// after it; the inner has '+' after b and nothing after c. Spliced, the gaps of a, b, c, d, e read
// ' ', '+', 0, '-', and index 4, past the last gap, gives 0. The printed row shows a space for
// every gap, so the markers are read back separately.
TEST_F(MfsNormalize, NestedColumnMarkersAreSplicedIn) {
  Tree tree = ParseOk("<VL<T1xa><VL<T1xb><T1xc><T1xd>><T1xe>>");
  auto* outer = static_cast<MfsColumnNode*>(tree.get());
  auto* inner = static_cast<MfsColumnNode*>(tree->firstChild->next);
  outer->wrapWidth = inner->wrapWidth = 100;
  SetColumnMarker(outer, 0, u' ');
  SetColumnMarker(outer, 1, u'-');
  SetColumnMarker(inner, 0, u'+');
  MfsNode* root = NormalizeMfsTree(tree.release(), nullptr);
  tree.reset(root);
  ASSERT_EQ(PrintUtf8(tree.get(), kMfsPrintColumnsAsRows), "<H<T1xa><T1x ><T1xb><T1x ><T1xc><T1x ><T1xd><T1x ><T1xe>>");
  const auto* column = static_cast<const MfsColumnNode*>(tree.get());
  std::vector<uint16_t> markers;
  for (int i = 0; i < 5; ++i) markers.push_back(ColumnMarker(column, i));
  EXPECT_EQ(markers, (std::vector<uint16_t>{u' ', u'+', 0, u'-', 0}));
}

// The first layout gives the nodes sizes that the merge into "abc" makes stale. The merged node
// must therefore be dirty, or the second layout could keep a width measured for less text than the
// 21 expected for all three letters.
TEST_F(MfsNormalize, NormalisedTreesAreMarkedForLayout) {
  testing::RecordingPort port;
  TextDrawState state;
  state.port = &port;
  Tree tree = ParseOk("<H<T1xa><H<T1xb>><T1xc>>");
  LayoutMfsTree(tree.get(), state);
  MarkMfsNodeChanged(tree->firstChild->next);
  MfsNode* root = NormalizeMfsTree(tree.release(), nullptr);
  tree.reset(root);
  EXPECT_EQ(PrintUtf8(tree.get()), "<T3xabc>");
  EXPECT_NE(tree->dirty, kMfsClean);
  LayoutMfsTree(tree.get(), state);
  EXPECT_EQ(tree->width, 21);
}

}  // namespace
}  // namespace vgp
