// Parsing MFS text: round trips, malformed input, nesting limits, placeholders, choices, envelopes and 8-bit input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "mfs_test_support.h"

namespace vgp {
namespace {

using testing::MfsTest;
using testing::ParseOk;
using testing::PrintUtf8;
using testing::Tree;
using testing::U;
using testing::Utf8;

int Parse(std::u16string_view text, Tree* out = nullptr, MfsParseOptions* options = nullptr) {
  MfsNode* root = reinterpret_cast<MfsNode*>(uintptr_t{1});
  const int result = ParseMfs(options, &root, text);
  if (result > kMfsParseWarning) {
    EXPECT_EQ(root, nullptr);
  }
  if (out)
    out->reset(root);
  else
    FreeMfsNode(root);
  return result;
}

class MfsParse : public MfsTest {};

// Texts that print back exactly as they were read.
TEST_F(MfsParse, CanonicalTextsRoundTrip) {
  const char* texts[] = {
      "<T''>",
      "<T3xabc>",
      "<T2x<>>",
      "<T1x'>",
      "<T2x圆心>",
      "<T5xa b c>",
      "<H>",
      "<H<T1xa><T1xb>>",
      "<S#18W2<T1xa>>",
      "<SPA#C<T1xa>>",
      "<SRFFFFFFFFG1L80<T1xa>>",  // -1 is written as eight F digits
      "<SO5<T2xAB>>",
      "<S+1<H<T1xa><!B0>>>",
      "<S+FFFFFFFF<T1xa>>",
      "<VL<H<T1xa>><H<T1xb>>>",
      "<VC>",
      "<VR<T1xa>>",
      "<(<T1xx>>",
      "<[<T1xx>>",
      "<{<T1xx>>",
      "<|<T1xx>>",
      "<R<T1x2>>",
      "</<T1x1><T1x2>>",
      "<+<T1xx><T1x2>>",
      "<-<T1xa><T1x1>>",
      "<!71>",
      "<!100>",
      "<!>",
      "<0>",
      "<?>",
      "<?1<T1xa>>",
      "<?2x5<T1xa><T1xb>>",
      "<?1xFFFFFFFF<T1xa>>",
      "<H<T1xa><?1x10002<H<T1xb><S+1<T1x2>>>><T1xc>>",
  };
  for (const char* text : texts) {
    Tree tree = ParseOk(text);
    ASSERT_TRUE(tree) << text;
    EXPECT_EQ(PrintUtf8(tree.get()), text);
  }
}

TEST_F(MfsParse, EquivalentFormsGiveTheSameTree) {
  struct Case {
    const char* input;
    const char* canonical;
  } cases[] = {
      {"<T'abc'>", "<T3xabc>"},
      {"<T\"a'b\">", "<T3xa'b>"},
      {"<T0x>", "<T''>"},
      {"<T\"\">", "<T''>"},
      {"<T3xABC>", "<T3xABC>"},
      {"<S#012W2<T1xa>>", "<S#12W2<T1xa>>"},      // leading zeros
      {"<SW2#18<T1xa>>", "<S#18W2<T1xa>>"},       // fields in letter order
      {"<SW0<T1xa>>", "<S<T1xa>>"},               // zero fields are left out
      {"<SZ5W2<T1xa>>", "<SW2<T1xa>>"},           // an unknown letter's value is dropped
      {"<S#1FFFF<T1xa>>", "<S#FFFFFFFF<T1xa>>"},  // read back by truncation
      {"<!0071>", "<!71>"},
      {"<?02<T1xa><T1xb>>", "<?2<T1xa><T1xb>>"},
      {"<?1x0<T1xa>>", "<?1<T1xa>>"},
      {"<H<T1xa>>anything after", "<H<T1xa>>"},
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.input);
    ASSERT_TRUE(tree) << c.input;
    EXPECT_EQ(PrintUtf8(tree.get()), c.canonical) << c.input;
  }
}

TEST_F(MfsParse, MalformedInputs) {
  struct Case {
    std::u16string input;
    int result;
  } cases[] = {
      {u"", kMfsParseSyntax},
      {u"T1xa>", kMfsParseSyntax},
      {u"<", kMfsParseSyntax},
      {u"<X>", kMfsParseSyntax},
      {u"<t1xa>", kMfsParseSyntax},  // letters are case-sensitive
      {u"< T1xa>", kMfsParseSyntax},
      {u"<T3xab>", kMfsParseSyntax},  // the count swallows ">"
      {u"<T4xab>", kMfsParseSyntax},  // the count runs past the end
      {u"<TFFFFFFFFxa>", kMfsParseSyntax},
      {u"<T100000001xa>", kMfsParseSyntax},  // the count does not fit 32 bits
      // Numbers too large for their fields are refused, not wrapped into
      // another value that would print back as different text.
      {u"<H<!FFFFFFFFFFFF>>", kMfsParseSyntax},
      {u"<!100000000>", kMfsParseSyntax},
      {u"<SW100000002<T1xa>>", kMfsParseSyntax},
      {u"<?100000001<T1xa>>", kMfsParseSyntax},
      {u"<?1x1FFFFFFFF<T1xa>>", kMfsParseSyntax},
      {u"<T'abc>", kMfsParseSyntax},
      {u"<T\"abc'>", kMfsParseSyntax},
      {u"<Tabc>", kMfsParseSyntax},  // no "x" after the count
      {u"<T1xa", kMfsParseSyntax},
      {u"<T1xa<T1xb>>", kMfsParseSyntax},
      {u"<H<T1xa>", kMfsParseSyntax},
      {u"<H<T1xa>x>", kMfsParseSyntax},
      {u"<SW2<T1xa>", kMfsParseSyntax},
      {u"<SW2", kMfsParseSyntax},
      {u"<!71", kMfsParseSyntax},
      {u"<!71<T1xa>>", kMfsParseSyntax},
      {u"<0<T1xa>>", kMfsParseSyntax},
      {u"<?3<T1xa><T1xb>>", kMfsParseSyntax},
      {u"<?1>", kMfsParseSyntax},
      {u"<?1<T1xa>", kMfsParseSyntax},
      {u"<%ab>", kMfsParseSyntax},
      {u"<%'ab>", kMfsParseSyntax},
      {u"<%[ab>", kMfsParseSyntax},
      {u"<%2xa>", kMfsParseSyntax},
      {u"<%2ab>", kMfsParseSyntax},
      {u"<F", kMfsParseSyntax},
      {u"<FP9x<T1xa>>", kMfsParseSyntax},  // the payload runs past the end
      {u"<FPx>", kMfsParseSyntax},
      {u"<FP6x<T1xa><T1xb>", kMfsParseSyntax},
      {u"<FQ1x", kMfsParseSyntax},
      {u"<V", kMfsParseSyntax},
      // UTF-16 units of 256 and above never read as syntax, even when their low
      // byte is an ASCII syntax character.
      {u"<\u0148>", kMfsParseSyntax},
      {u"\u013CT1xa>", kMfsParseSyntax},
      {u"<T1xa\u013E", kMfsParseSyntax},
      {u"<T1\u0178a>", kMfsParseSyntax},
      {u"<T\u0127a'>", kMfsParseSyntax},
      // Warnings.
      {u"<VX<H>>", kMfsParseWarning},
      {u"<%>", kMfsParseWarning},
      {u"<H<%A><%''>>", kMfsParseWarning},
      // Valid after all.
      {u"<F1>", kMfsParseOk},
      {u"<FP5x<T1xa>", kMfsParseOk},  // a broken payload node is dropped
      {u"<T1x\u0148>", kMfsParseOk},
      {u"<T1x\u013E>", kMfsParseOk},
  };
  for (const auto& c : cases) {
    Tree tree;
    EXPECT_EQ(Parse(c.input, &tree), c.result) << Utf8(c.input);
    EXPECT_EQ(tree != nullptr, c.result <= kMfsParseWarning) << Utf8(c.input);
  }
}

TEST_F(MfsParse, ColumnAlignmentLetters) {
  struct Case {
    const char* input;
    int alignment;
    int result;
  } cases[] = {{"<VL>", 0, kMfsParseOk},
               {"<VC>", 1, kMfsParseOk},
               {"<VR>", 2, kMfsParseOk},
               {"<VX<H>>", 1, kMfsParseWarning},
               {"<V?<H>>", 1, kMfsParseWarning}};
  for (const auto& c : cases) {
    Tree tree;
    EXPECT_EQ(Parse(U(c.input), &tree), c.result) << c.input;
    ASSERT_TRUE(tree);
    EXPECT_EQ(static_cast<MfsColumnNode*>(tree.get())->alignment, c.alignment) << c.input;
  }
}

TEST_F(MfsParse, NestingDeeperThanTheLimitIsRefused) {
  auto nested = [](int depth) {
    std::u16string text;
    for (int i = 0; i < depth; ++i) text += u"<H";
    text += u"<T1xa>";
    for (int i = 0; i < depth; ++i) text += u">";
    return text;
  };
  EXPECT_EQ(Parse(nested(kMfsMaxParseDepth - 1)), kMfsParseOk);
  EXPECT_EQ(Parse(nested(kMfsMaxParseDepth)), kMfsParseTooDeep);
  // A hostile text far deeper than any stack allows ends the same way, and
  // nothing of it is left.
  EXPECT_EQ(Parse(nested(1000000)), kMfsParseTooDeep);
  // Choices, style nodes and envelope payloads count as nesting too.
  std::u16string choices;
  for (int i = 0; i < 5000; ++i) choices += u"<?1";
  EXPECT_EQ(Parse(choices), kMfsParseTooDeep);
  std::u16string styles;
  for (int i = 0; i < 5000; ++i) styles += u"<S+1";
  EXPECT_EQ(Parse(styles), kMfsParseTooDeep);
}

TEST_F(MfsParse, OutOfMemoryFreesEverything) {
  const std::u16string text = U("<VL<H<T1xa><S#18<T2xbc>>><H<?1x5<T1xd>><!71><FP6x<T1xe>>>>");
  int failures = 0;
  for (long budget = 0; budget < 60; ++budget) {
    detail::SetMfsAllocationBudget(budget);
    Tree tree;
    const int result = Parse(text, &tree);
    detail::SetMfsAllocationBudget(-1);
    if (result == kMfsParseNoMemory) {
      ++failures;
      EXPECT_FALSE(tree);
    } else {
      EXPECT_EQ(result, kMfsParseOk);
    }
  }
  EXPECT_GT(failures, 10);
}

// --- placeholders -----------------------------------------------------------------

struct PlaceholderLog {
  std::vector<std::u16string> contents;
  int answer = kMfsParseOk;
  bool attach = true;
};

int RecordingPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                         MfsParseOptions* options) {
  auto* log = static_cast<PlaceholderLog*>(options->userData);
  std::u16string text;
  for (size_t i = 0; i < content.size(); ++i) text.push_back(content.at(i));
  log->contents.push_back(text);
  if (log->answer > kMfsParseWarning) return log->answer;
  *out = CreateTextNode(log->attach ? parent : nullptr, u"[" + text + u"]");
  return log->answer;
}

TEST_F(MfsParse, PlaceholderForms) {
  PlaceholderLog log;
  MfsParseOptions options;
  options.placeholder = RecordingPlaceholder;
  options.userData = &log;
  Tree tree;
  ASSERT_EQ(Parse(U("<H<%><%A><%''><%\"a'b\"><%'x\"y'><%[I<T'x'>]><%2xab><%3x<>]>>"), &tree, &options), kMfsParseOk);
  const std::vector<std::u16string> expected = {u"", u"A", u"", u"a'b", u"x\"y", u"I<T'x'>", u"ab", u"<>]"};
  EXPECT_EQ(log.contents, expected);
  EXPECT_EQ(PrintUtf8(tree.get()), "<H<T2x[]><T3x[A]><T2x[]><T5x[a'b]><T5x[x\"y]><T9x[I<T'x'>]><T4x[ab]><T5x[<>]]>>");
}

TEST_F(MfsParse, PlaceholderCallbackResultsAndDetachedNodes) {
  PlaceholderLog log;
  MfsParseOptions options;
  options.placeholder = RecordingPlaceholder;
  options.userData = &log;
  // A detached node is put in the placeholder's place.
  log.attach = false;
  Tree tree;
  EXPECT_EQ(Parse(u"<H<T1xa><%q><T1xb>>", &tree, &options), kMfsParseOk);
  EXPECT_EQ(PrintUtf8(tree.get()), "<H<T1xa><T3x[q]><T1xb>>");
  log.attach = true;
  log.answer = kMfsParseWarning;
  EXPECT_EQ(Parse(u"<H<%q>>", &tree, &options), kMfsParseWarning);
  log.answer = kMfsParseSyntax;
  EXPECT_EQ(Parse(u"<H<T1xa><%q>>", &tree, &options), kMfsParseSyntax);
  log.answer = kMfsParseNoMemory;
  EXPECT_EQ(Parse(u"<%q>", &tree, &options), kMfsParseNoMemory);
  // The placeholder may be the whole text.
  log.answer = kMfsParseOk;
  EXPECT_EQ(Parse(u"<%q>", &tree, &options), kMfsParseOk);
  EXPECT_EQ(PrintUtf8(tree.get()), "<T3x[q]>");
}

TEST_F(MfsParse, PlaceholderWithoutCallbackLeavesAnEmptyNode) {
  Tree tree;
  EXPECT_EQ(Parse(u"<H<T1xa><%2xbc>>", &tree), kMfsParseWarning);
  EXPECT_EQ(PrintUtf8(tree.get()), "<H<T1xa><0>>");
}

TEST_F(MfsParse, ArgumentTemplates) {
  MfsNode* argument = CreateTextNode(nullptr, u"x");
  Tree tree(ParseMfsWithArgument(u"<H<T1x(><%A><T1x)>>", &argument));
  EXPECT_EQ(argument, nullptr);
  EXPECT_EQ(PrintUtf8(tree.get()), "<H<T1x(><T1xx><T1x)>>");
  // A second use gets an empty node.
  argument = CreateTextNode(nullptr, u"y");
  tree.reset(ParseMfsWithArgument(u"<H<%A><%A>>", &argument));
  EXPECT_EQ(PrintUtf8(tree.get()), "<H<T1xy><0>>");
  // Other contents are refused; the unused argument is freed either way.
  argument = CreateTextNode(nullptr, u"z");
  EXPECT_EQ(ParseMfsWithArgument(u"<H<%B>>", &argument), nullptr);
  EXPECT_EQ(argument, nullptr);
  argument = CreateTextNode(nullptr, u"z");
  tree.reset(ParseMfsWithArgument(u"<T1xa>", &argument));
  EXPECT_EQ(PrintUtf8(tree.get()), "<T1xa>");
  // A warning counts as failure here.
  argument = CreateTextNode(nullptr, u"z");
  EXPECT_EQ(ParseMfsWithArgument(u"<VQ<%A>>", &argument), nullptr);
}

TEST_F(MfsParse, FontNumbersGoThroughTheCallback) {
  MfsParseOptions options;
  options.font = [](uint32_t number, MfsParseOptions*) { return static_cast<int>(number) + 100; };
  Tree tree;
  ASSERT_EQ(Parse(u"<SP3W2<T1xa>>", &tree, &options), kMfsParseOk);
  EXPECT_EQ(static_cast<MfsStyleNode*>(tree.get())->style[kStyleFont], 103);
}

// --- choices and envelopes --------------------------------------------------------

TEST_F(MfsParse, ChoicesOwnTheirAlternatives) {
  Tree tree = ParseOk("<?2x5<T1xa><T1xb>>");
  auto* choice = static_cast<MfsChoiceNode*>(tree.get());
  EXPECT_EQ(choice->count, 2);
  EXPECT_EQ(choice->current, 2);
  EXPECT_EQ(tree->userValue, 5);
  EXPECT_EQ(tree->firstChild, nullptr);
  EXPECT_EQ(MfsNodeText(CurrentChoiceItem(tree.get())), u"b");
  EXPECT_EQ(CurrentChoiceItem(tree.get())->parent, nullptr);
}

TEST_F(MfsParse, Envelopes) {
  struct Case {
    const char* input;
    const char* printed;
  } cases[] = {
      {"<FPCx<T1xa><T1xb>>", "<T1xb>"},  // the last payload node is kept
      {"<FP6x<T1xa><T1xz>>", "<T1xa>"},  // children after the payload are dropped
      {"<FP6:<T1xa>>", "<T1xa>"},        // any separator unit
      {"<FQ3xabc<T1xa>>", "<0>"},        // other kinds leave an empty node
      {"<F19xx64x20x8x>", "<0>"},        // a soft-break record outside a column
      {"<H<T1xa><FP6x<T1xb>><T1xc>>", "<H<T1xa><T1xb><T1xc>>"},
      {"<FPBx<T1xa><T1x>>", "<T1xa>"},  // a failing payload node ends the payload
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.input);
    ASSERT_TRUE(tree) << c.input;
    EXPECT_EQ(PrintUtf8(tree.get()), c.printed) << c.input;
  }
}

// --- 8-bit input ------------------------------------------------------------------

TEST_F(MfsParse, EightBitTextCountsBytesAndConverts) {
  MfsParseOptions options;
  options.encoding = 87;  // code page 936
  MfsNode* root = nullptr;
  ASSERT_EQ(ParseMfs(&options, &root, std::string_view("<H<T4x\xD4\xB2\xD0\xC4><T'\xD4\xB2'>>")), kMfsParseOk);
  Tree tree(root);
  EXPECT_EQ(MfsNodeText(tree->firstChild), u"圆心");
  EXPECT_EQ(MfsNodeText(tree->firstChild->next), u"圆");
  EXPECT_EQ(options.lossy, 0);
}

TEST_F(MfsParse, EightBitTextThatDoesNotConvertIsLossy) {
  MfsParseOptions options;
  options.encoding = 87;
  MfsNode* root = nullptr;
  ASSERT_EQ(ParseMfs(&options, &root, std::string_view("<T2xx\xD6>")), kMfsParseOk);
  Tree tree(root);
  EXPECT_EQ(MfsNodeText(tree.get()), u"x?");
  EXPECT_EQ(options.lossy, 1);
}

TEST_F(MfsParse, NullOptionsMeanTheFallbackEncoding) {
  MfsNode* root = nullptr;
  ASSERT_EQ(ParseMfs(nullptr, &root, std::string_view("<T2x\xE9\x80>")), kMfsParseOk);
  Tree tree(root);
  EXPECT_EQ(MfsNodeText(tree.get()), u"é€");
}

TEST_F(MfsParse, EightBitBytesAreSyntaxWhateverTheirValue) {
  // Bytes are units as they stand: a byte above 127 is no syntax character, and
  // a placeholder's content is handed over as bytes.
  PlaceholderLog log;
  MfsParseOptions options;
  options.encoding = 3;
  options.placeholder = RecordingPlaceholder;
  options.userData = &log;
  MfsNode* root = nullptr;
  EXPECT_EQ(ParseMfs(&options, &root, std::string_view("<H<%2x\xE9z>>")), kMfsParseOk);
  Tree tree(root);
  ASSERT_EQ(log.contents.size(), 1u);
  EXPECT_EQ(log.contents[0], u"\u00E9z");
  EXPECT_EQ(ParseMfs(&options, &root, std::string_view("<\xC8>")), kMfsParseSyntax);
}

TEST_F(MfsParse, EncodingEightReadsBytesAsUtf16) {
  MfsParseOptions options;  // encoding 8
  const char bytes[] = "<\0T\0001\0x\0\x06\x57>\0";
  MfsNode* root = nullptr;
  ASSERT_EQ(ParseMfs(&options, &root, std::string_view(bytes, sizeof bytes - 1)), kMfsParseOk);
  Tree tree(root);
  EXPECT_EQ(MfsNodeText(tree.get()), u"圆");
}

}  // namespace
}  // namespace vgp
