// Construction checks: genus ancestry, parent types and counts for every row, the diagnostic sink and distinct parents.

#include "VGPCore/construction/tables/construction_checks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "VGPCore/base/diagnostic_sink.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/parent_genera_report.h"

namespace vgp {
namespace {

std::vector<GenusRow> Genera(const std::vector<int32_t>& rows) {
  std::vector<GenusRow> genera;
  for (int32_t r : rows) genera.push_back(GenusRow{r});
  return genera;
}

std::string Join(const std::vector<int32_t>& rows) {
  std::string s;
  for (int32_t r : rows) s += (s.empty() ? "" : " ") + std::to_string(r);
  return "{" + s + "}";
}

// --- ancestry -------------------------------------------------------------------

TEST(GenusIsA, AnswersOverTheTreeAndTheUnions) {
  struct Case {
    int32_t a, b;
    bool isA;
  };
  const Case cases[] = {
      // plain descent
      {11, 4, true},
      {4, 11, false},
      {4, 4, true},
      {40, 3, true},
      {70, 4, true},
      {35, 4, true},
      {33, 12, true},
      {33, 7, true},
      {33, 14, false},
      {47, 15, true},
      {47, 9, true},
      {47, 6, true},
      {26, 25, true},
      {26, 23, true},
      {26, 8, true},
      {26, 9, false},
      {65, 43, true},
      {65, 28, true},
      {65, 46, false},
      {64, 46, true},
      {60, 54, true},
      {58, 57, true},
      {59, 54, true},
      {54, 28, false},
      {68, 67, true},
      {63, 62, true},
      {72, 62, false},
      {37, 6, false},
      {37, 5, true},
      {71, 37, true},
      {22, 0, true},
      {1, 0, true},
      {0, 0, true},
      {0, 1, false},
      {17, 1, true},
      {2, 1, true},
      // unions as requirements
      {14, 89, true},
      {13, 89, true},
      {39, 89, true},
      {12, 89, false},
      {14, 77, true},
      {65, 77, true},
      {43, 77, true},
      {13, 77, false},
      {46, 77, false},
      {22, 78, true},
      {16, 78, true},
      {24, 78, false},
      {47, 79, true},
      {22, 79, true},
      {26, 79, false},
      {4, 80, true},
      {22, 80, true},
      {37, 80, false},
      {24, 81, true},
      {16, 81, true},
      {25, 81, true},
      {15, 81, false},
      {26, 82, true},
      {15, 82, true},
      {14, 82, false},
      {15, 83, true},
      {27, 83, true},
      {16, 83, false},
      {55, 84, true},
      {76, 84, true},
      {42, 84, false},
      {22, 85, true},
      {24, 85, true},
      {23, 85, false},
      {33, 86, true},
      {24, 86, true},
      {37, 87, true},
      {71, 87, true},
      {14, 87, true},
      {15, 87, false},
      {26, 87, false},
      {62, 88, true},
      {63, 88, true},
      {4, 88, true},
      {72, 88, false},
      {61, 88, false},
      // unions as the type asked about
      {89, 14, false},
      {89, 7, false},
      {88, 1, false},
      {80, 80, true},
      {80, 88, true},
      {77, 89, false},
  };
  for (const Case& c : cases) EXPECT_EQ(GenusIsA(GenusRow{c.a}, GenusRow{c.b}), c.isA) << c.a << " is a " << c.b;
}

TEST(GenusIsA, RowsOutsideTheTableDescendFromNothing) {
  for (int32_t bad : {90, 91, 92, 93, -1, 100000}) {
    EXPECT_FALSE(GenusIsA(GenusRow{bad}, GenusRow{0})) << bad;
    EXPECT_FALSE(GenusIsA(GenusRow{4}, GenusRow{bad})) << bad;
    EXPECT_FALSE(GenusIsA(GenusRow{bad}, GenusRow{bad})) << bad;
  }
}

TEST(GenusIsA, EveryRowDescendsFromTheRootAndItsParents) {
  for (int32_t r = 0; r < 77; ++r) {
    EXPECT_TRUE(GenusIsA(GenusRow{r}, GenusRow{0})) << r;
    EXPECT_TRUE(GenusIsA(GenusRow{r}, GenusTable()[r].parent)) << r;
  }
}

TEST(CommonGenus, FindsTheNearestSharedType) {
  struct Case {
    int32_t a, b, common;
  };
  const Case cases[] = {
      {12, 13, 7},  {13, 12, 7},  {0, 22, 22},  {22, 0, 0},   {80, 88, 1},  {88, 80, 1},  {80, 80, 80},
      {88, 4, 1},   {4, 88, 1},   {11, 40, 4},  {47, 48, 15}, {47, 16, 9},  {22, 16, 6},  {43, 44, 28},
      {65, 66, 28}, {4, 22, 2},   {17, 20, 1},  {5, 5, 5},    {14, 14, 14}, {26, 27, 25}, {24, 26, 23},
      {57, 60, 54}, {59, 60, 54}, {33, 41, 12}, {39, 14, 7},  {56, 28, 17}, {63, 72, 1},  {52, 38, 2},
      {1, 1, 1},    {0, 0, 0},    {35, 36, 4},  {68, 69, 67}, {74, 75, 73}, {37, 55, 5},  {71, 76, 37},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommonGenus(GenusRow{c.a}, GenusRow{c.b}), GenusRow{c.common}) << c.a << ", " << c.b;
  }
}

TEST(CommonGenus, RowsOutsideTheTableGiveObject) {
  for (int32_t bad : {90, 91, 93, -1}) {
    EXPECT_EQ(CommonGenus(GenusRow{bad}, GenusRow{4}), GenusRow{1}) << bad;
    EXPECT_EQ(CommonGenus(GenusRow{4}, GenusRow{bad}), GenusRow{1}) << bad;
    EXPECT_EQ(CommonGenus(GenusRow{bad}, GenusRow{bad}), GenusRow{1}) << bad;
  }
}

// --- parent genera --------------------------------------------------------------

class ParentGenera : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetDiagnosticSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override { SetDiagnosticSink(std::move(previous_)); }

  bool Check(int32_t row, const std::vector<int32_t>& parents) {
    lines_.clear();
    const auto genera = Genera(parents);
    return CheckParentGenera(genera, ConstraintRow{row});
  }

  std::vector<std::string> lines_;

 private:
  DiagnosticSink previous_;
};

TEST_F(ParentGenera, MismatchLineHasTheFixedWording) {
  EXPECT_EQ(ParentGeneraMismatchLine(ConstraintRow{2}, 4, GenusRow{14}, 2),
            "Constrained GObj (constraint=2) mismatches parent genera template. Template expected 4, found 14, in "
            "(1-based) parent position 2.\n");
  EXPECT_FALSE(Check(2, {4, 14}));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0],
            "Constrained GObj (constraint=2) mismatches parent genera template. Template expected 4, found 14, in "
            "(1-based) parent position 2.\n");
}

// A read of a damaged document checks thousands of objects: their
// mismatches come out as one line when the read ends, not one line each.
TEST_F(ParentGenera, MismatchesInsideAReportScopeComeOutAsOneLineAtItsEnd) {
  const std::string first = ParentGeneraMismatchLine(ConstraintRow{2}, 4, GenusRow{14}, 2);
  {
    const ParentGeneraReportScope read;
    EXPECT_FALSE(CheckParentGenera(Genera({4, 14}), ConstraintRow{2}));
    {
      const ParentGeneraReportScope inner;  // a read within the read adds nothing of its own
      for (int i = 0; i < 1000; ++i) EXPECT_FALSE(CheckParentGenera(Genera({12}), ConstraintRow{1}));
    }
    EXPECT_TRUE(lines_.empty());
  }
  EXPECT_EQ(lines_, std::vector<std::string>{ParentGeneraSummaryLine(1001, first)});
  EXPECT_EQ(lines_[0].rfind("1001 ", 0), 0u) << lines_[0];
  EXPECT_NE(lines_[0].find(first), std::string::npos) << lines_[0];
  // A single mismatch is its own line; none writes nothing; after the scope
  // each check writes again.
  lines_.clear();
  {
    const ParentGeneraReportScope read;
    EXPECT_FALSE(CheckParentGenera(Genera({4, 14}), ConstraintRow{2}));
  }
  { const ParentGeneraReportScope read; }
  EXPECT_EQ(lines_, std::vector<std::string>{first});
  EXPECT_FALSE(CheckParentGenera(Genera({4, 14}), ConstraintRow{2}));
  EXPECT_EQ(lines_.size(), 2u);
}

// How a row treats parent lists around the one that fits.
enum class Arity {
  kFixed,         // one more parent fails with a line (expected 0), one fewer fails silently
  kOpen,          // one more parent like the last still fits; tooFew fails silently
  kAnything,      // no template or an empty one: every list fits
  kCountVariant,  // the count picks the codes; see its own test
};

struct RowCase {
  int32_t row;
  Arity arity;
  std::vector<int32_t> fits;
  std::vector<int32_t> wrong;  // empty when no parent can be wrong
  int32_t expected;            // code the line names for `wrong`
  int32_t position;            // 1-based position the line names for `wrong`
  std::vector<int32_t> tooFew = {};
};

// For every construction, a list of parents of realistic types that fits, one in
// which a parent has the wrong type, and the count limits. Type rows: 4 point,
// 10 point on path, 11 midpoint, 12 line, 13 ray, 14 segment, 15 polygon,
// 16 circle interior, 17 text, 20 button, 22 circle, 24 arc, 33 axis, 34
// coordinate system, 35 unit point, 36 origin, 37 locus, 40 intersection, 43
// distance, 44 angle, 46 measurement, 54 function, 62 picture, 74 angle mark.
const RowCase kRowCases[] = {
    {0, Arity::kAnything, {17, 4}, {}, 0, 0},
    {1, Arity::kFixed, {14}, {12}, 14, 1},
    {2, Arity::kOpen, {4, 11}, {4, 14}, 4, 2, {}},
    {3, Arity::kOpen, {40, 10}, {22, 4}, 4, 1, {}},
    {4, Arity::kFixed, {36, 14}, {4, 13}, 77, 2},
    {5, Arity::kFixed, {4, 33}, {4, 22}, 7, 2},
    {6, Arity::kFixed, {53, 42}, {14, 12}, 4, 1},
    {7, Arity::kOpen, {4, 4, 4}, {4, 4, 14}, 4, 3, {}},
    {8, Arity::kOpen, {4, 11, 40, 35}, {4, 4, 22}, 4, 3, {}},
    {9, Arity::kFixed, {14, 39}, {14, 22}, 7, 2},
    {10, Arity::kFixed, {22}, {16}, 22, 1},
    {11, Arity::kFixed, {13, 22}, {22, 13}, 7, 1},
    {12, Arity::kFixed, {41, 24}, {12, 15}, 8, 2},
    {13, Arity::kFixed, {22, 24}, {22, 14}, 8, 2},
    {14, Arity::kFixed, {24, 22}, {16, 22}, 8, 1},
    {15, Arity::kFixed, {37}, {4}, 5, 1},
    {16, Arity::kAnything, {4, 4, 17}, {}, 0, 0},
    {17, Arity::kAnything, {51, 46}, {}, 0, 0},
    {18, Arity::kOpen, {17, 4, 20}, {}, 0, 0, {}},
    {19, Arity::kOpen, {34}, {}, 0, 0, {}},
    {20, Arity::kOpen, {22, 4, 4}, {37, 4}, 88, 1, {22}},
    {21, Arity::kFixed, {63}, {17}, 88, 1},
    {22, Arity::kOpen, {4, 43}, {4, 14}, 43, 2, {4}},
    {23, Arity::kOpen, {15, 43, 43}, {51, 43}, 88, 1, {15}},
    {24, Arity::kOpen, {14, 65}, {14, 17}, 43, 2, {14}},
    {25, Arity::kFixed, {4}, {34}, 88, 1},
    {26, Arity::kOpen, {14, 4, 4, 4}, {14, 4, 22}, 4, 3, {14}},
    {27, Arity::kFixed, {22, 44}, {22, 14}, 44, 2},
    {28, Arity::kFixed, {47, 74}, {47, 75}, 74, 2},
    {29, Arity::kOpen, {24, 43}, {24, 20}, 43, 2, {24}},
    {30, Arity::kFixed, {4, 4, 4, 4, 43}, {4, 4, 4, 14, 43}, 4, 4},
    {31, Arity::kFixed, {12, 44, 43}, {12, 44, 17}, 43, 3},
    {32, Arity::kFixed, {62, 74, 65}, {62, 43, 43}, 74, 2},
    {33, Arity::kOpen, {22, 36}, {22, 22}, 4, 2, {22}},
    {34, Arity::kOpen, {4, 4, 4, 4, 4}, {17, 4, 4}, 88, 1, {4}},
    {35, Arity::kFixed, {4, 4, 66}, {4, 12, 44}, 4, 2},
    {36, Arity::kFixed, {15, 4, 74}, {15, 4, 44}, 74, 3},
    {37, Arity::kOpen, {13, 4}, {13, 13}, 4, 2, {13}},
    {38, Arity::kFixed, {4, 4, 14, 14}, {4, 4, 14, 12}, 14, 4},
    {39, Arity::kOpen, {63, 4, 4, 4, 4}, {63, 4, 54}, 4, 3, {63}},
    {40, Arity::kFixed, {4, 4, 46}, {4, 4, 17}, 46, 3},
    {41, Arity::kFixed, {22, 42}, {22, 24}, 7, 2},
    {42, Arity::kOpen, {17, 37, 4, 20}, {17, 4, 4, 20}, 5, 2, {17, 37, 4}},
    {43, Arity::kFixed, {14}, {13}, 14, 1},
    {44, Arity::kOpen, {4, 4}, {4, 17}, 4, 2, {}},
    {45, Arity::kFixed, {4, 12}, {12, 4}, 4, 1},
    {46, Arity::kFixed, {48}, {16}, 83, 1},
    {47, Arity::kFixed, {16}, {24}, 78, 1},
    {48, Arity::kOpen, {4, 4, 4}, {4, 14, 4}, 4, 2, {}},
    {49, Arity::kFixed, {74}, {75}, 74, 1},
    {50, Arity::kFixed, {47}, {14}, 82, 1},
    {51, Arity::kCountVariant, {24}, {22}, 23, 1},
    {52, Arity::kCountVariant, {22, 4}, {4, 4}, 22, 1},
    {53, Arity::kFixed, {33}, {22}, 7, 1},
    {54, Arity::kFixed, {24}, {15}, 81, 1},
    {55, Arity::kCountVariant, {14, 14}, {4, 4}, 14, 1},
    {56, Arity::kOpen, {46, 54}, {46, 17}, 54, 2, {}},
    {57, Arity::kFixed, {4, 34}, {34, 4}, 4, 1},
    {58, Arity::kFixed, {41, 34}, {14, 34}, 12, 1},
    {59, Arity::kFixed, {22, 34}, {24, 34}, 22, 1},
    {60, Arity::kOpen, {36}, {12}, 4, 1, {}},
    {61, Arity::kOpen, {36}, {34}, 4, 1, {}},
    {62, Arity::kOpen, {35}, {33}, 4, 1, {}},
    {63, Arity::kOpen, {35}, {17}, 4, 1, {}},
    {64, Arity::kOpen, {33}, {12}, 33, 1, {}},
    {65, Arity::kOpen, {33}, {13}, 33, 1, {}},
    {66, Arity::kOpen, {36, 35}, {36, 33}, 4, 2, {}},
    {67, Arity::kFixed, {36, 43}, {36, 46}, 77, 2},
    {68, Arity::kFixed, {22}, {24}, 22, 1},
    {69, Arity::kOpen, {33, 33}, {33, 12}, 33, 2, {}},
    {70, Arity::kAnything, {4, 17, 20}, {}, 0, 0},
    {71, Arity::kOpen, {4, 40}, {4, 22}, 4, 2, {}},
    {72, Arity::kOpen, {36, 4}, {12, 4}, 4, 1, {}},
    {73, Arity::kFixed, {53, 34}, {4, 33}, 34, 2},
    {74, Arity::kFixed, {4, 34}, {4, 4}, 34, 2},
    {75, Arity::kFixed, {11, 34}, {14, 34}, 4, 1},
    {76, Arity::kFixed, {4, 34}, {4, 17}, 34, 2},
    {77, Arity::kFixed, {34}, {33}, 34, 1},
    {78, Arity::kFixed, {43, 34}, {54, 34}, 28, 1},
    {79, Arity::kFixed, {64, 34}, {17, 34}, 28, 1},
    {80, Arity::kFixed, {46, 44, 34}, {46, 34, 34}, 28, 2},
    {81, Arity::kFixed, {34}, {4}, 34, 1},
    {82, Arity::kFixed, {65, 34}, {65, 4}, 34, 2},
    {83, Arity::kFixed, {45, 34}, {59, 34}, 28, 1},
    {84, Arity::kFixed, {43, 66, 34}, {43, 66, 22}, 34, 3},
    {85, Arity::kOpen, {64, 60}, {17}, 54, 1, {}},
    {86, Arity::kFixed, {59, 34}, {46, 34}, 54, 1},
    {87, Arity::kOpen, {4, 17, 20, 34}, {4, 0}, 1, 2, {}},
    {88, Arity::kFixed, {4, 34}, {4, 4}, 34, 2},
    {89, Arity::kOpen, {4, 43, 44, 45}, {4, 44, 17}, 28, 3, {4}},
    {90, Arity::kOpen, {57}, {46}, 54, 1, {}},
    {91, Arity::kFixed, {22, 4, 4}, {24, 4, 4}, 22, 1},
    {92, Arity::kOpen, {4, 4, 4}, {4, 4, 24}, 4, 3, {}},
    {93, Arity::kOpen, {4, 11, 40}, {16, 4, 4}, 4, 1, {}},
    {94, Arity::kFixed, {24}, {23}, 24, 1},
    {95, Arity::kFixed, {24}, {22}, 24, 1},
    {96, Arity::kOpen, {4}, {62}, 4, 1, {}},
    {97, Arity::kOpen, {4}, {14}, 4, 1, {}},
    {98, Arity::kOpen, {4, 4}, {4, 12}, 4, 2, {}},
    {99, Arity::kOpen, {4, 4, 4}, {4, 4, 16}, 4, 3, {}},
    {100, Arity::kFixed, {62, 17}, {72, 4}, 62, 1},
    {101, Arity::kFixed, {63, 34}, {62, 33}, 34, 2},
    {102, Arity::kFixed, {4, 4, 34}, {4, 34, 34}, 4, 2},
    {103, Arity::kFixed, {12, 34}, {22, 34}, 7, 1},
    {104, Arity::kFixed, {4, 56}, {4, 20}, 17, 2},
    {105, Arity::kOpen, {43, 44}, {}, 0, 0, {}},
    {106, Arity::kOpen, {54}, {}, 0, 0, {}},
    {107, Arity::kFixed, {39, 47}, {14, 15}, 13, 1},
    {108, Arity::kOpen, {4, 22, 4}, {}, 0, 0, {}},
    {109, Arity::kFixed, {4, 55}, {4, 34}, 5, 2},
    {110, Arity::kFixed, {64, 76}, {54, 76}, 28, 1},
    {111, Arity::kFixed, {71}, {62}, 5, 1},
    {112, Arity::kFixed, {12, 37}, {15, 37}, 87, 1},
    {113, Arity::kOpen, {4, 62, 4, 17, 20}, {4, 4, 4, 4}, 62, 2, {4, 62, 4}},
    {114, Arity::kOpen, {4, 4, 4, 17}, {4, 4, 22, 17}, 4, 3, {4, 4, 4}},
    {115, Arity::kOpen, {20, 14, 4, 4}, {20, 34, 4, 4}, 5, 2, {20, 14, 4}},
    {116, Arity::kOpen, {4, 4, 4}, {4, 74, 4}, 4, 2, {}},
    {117, Arity::kOpen, {4, 4, 4}, {4, 4, 12}, 4, 3, {}},
    {118, Arity::kOpen, {11, 4, 4}, {22, 4, 4}, 4, 1, {}},
    {119, Arity::kOpen, {4, 40, 4}, {4, 4, 20}, 4, 3, {}},
    {120, Arity::kFixed, {15}, {34}, 5, 1},
    {121, Arity::kFixed, {54, 58, 34}, {54, 46, 34}, 54, 2},
    {122, Arity::kFixed, {60, 54, 34}, {60, 54, 33}, 34, 3},
};

TEST_F(ParentGenera, TheCasesCoverEveryRowOnce) {
  std::set<int32_t> rows;
  for (const RowCase& c : kRowCases) EXPECT_TRUE(rows.insert(c.row).second) << c.row;
  EXPECT_EQ(rows.size(), static_cast<size_t>(kConstraintRowCount));
}

TEST_F(ParentGenera, EveryRowAcceptsParentsThatFit) {
  for (const RowCase& c : kRowCases) {
    EXPECT_TRUE(Check(c.row, c.fits)) << "row " << c.row << " " << Join(c.fits);
    EXPECT_TRUE(lines_.empty()) << "row " << c.row;
  }
}

TEST_F(ParentGenera, EveryRowRefusesAParentOfTheWrongTypeAndSaysWhere) {
  for (const RowCase& c : kRowCases) {
    if (c.wrong.empty()) continue;
    SCOPED_TRACE("row " + std::to_string(c.row) + " " + Join(c.wrong));
    EXPECT_FALSE(Check(c.row, c.wrong));
    ASSERT_EQ(lines_.size(), 1u);
    const int32_t found = c.wrong[static_cast<size_t>(c.position - 1)];
    EXPECT_EQ(lines_[0], ParentGeneraMismatchLine(ConstraintRow{c.row}, c.expected, GenusRow{found}, c.position));
  }
}

TEST_F(ParentGenera, EveryRowRefusesTheWrongCount) {
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    std::vector<int32_t> more = c.fits;
    switch (c.arity) {
      case Arity::kFixed: {
        more.push_back(17);
        EXPECT_FALSE(Check(c.row, more)) << Join(more);
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(lines_[0],
                  ParentGeneraMismatchLine(ConstraintRow{c.row}, 0, GenusRow{17}, static_cast<int>(more.size())));
        std::vector<int32_t> fewer(c.fits.begin(), c.fits.end() - 1);
        EXPECT_FALSE(Check(c.row, fewer)) << Join(fewer);
        EXPECT_TRUE(lines_.empty()) << "too few parents are refused without a line";
        break;
      }
      case Arity::kOpen:
        more.push_back(c.fits.back());
        EXPECT_TRUE(Check(c.row, more)) << Join(more);
        EXPECT_FALSE(Check(c.row, c.tooFew)) << Join(c.tooFew);
        EXPECT_TRUE(lines_.empty());
        break;
      case Arity::kAnything:
        EXPECT_TRUE(Check(c.row, {}));
        more.push_back(0);
        EXPECT_TRUE(Check(c.row, more));
        break;
      case Arity::kCountVariant:
        break;
    }
  }
}

TEST_F(ParentGenera, CountPicksTheCodesOfACountVariantTemplate) {
  struct Case {
    int32_t row;
    std::vector<int32_t> parents;
    bool fits;
    int32_t expected, position;
  };
  const Case cases[] = {
      // Arc measurements: one arc, or a circle followed by points on it.
      {51, {24}, true, 0, 0},
      {51, {26}, true, 0, 0},  // a sector is an arc type too
      {51, {22}, false, 23, 1},
      {51, {22, 4, 4}, true, 0, 0},
      {51, {22, 4}, true, 0, 0},
      {51, {24, 4}, false, 22, 1},
      {51, {22, 4, 14}, false, 4, 3},
      {52, {22, 11, 40, 4}, true, 0, 0},
      {52, {}, false, 0, 0},
      // Ratio of two segments, or of points (any count but two).
      {55, {14, 14}, true, 0, 0},
      {55, {4, 4, 4}, true, 0, 0},
      {55, {4, 4, 4, 4}, true, 0, 0},
      {55, {4, 4}, false, 14, 1},
      {55, {14, 12}, false, 14, 2},
      {55, {14, 14, 14}, false, 4, 1},
      {55, {4}, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " " + Join(c.parents));
    EXPECT_EQ(Check(c.row, c.parents), c.fits);
    if (c.fits || c.expected == 0) {
      EXPECT_TRUE(lines_.empty());
    } else {
      ASSERT_EQ(lines_.size(), 1u);
      EXPECT_EQ(lines_[0],
                ParentGeneraMismatchLine(ConstraintRow{c.row}, c.expected,
                                         GenusRow{c.parents[static_cast<size_t>(c.position - 1)]}, c.position));
    }
  }
}

TEST_F(ParentGenera, AMeasuredValueMayStandInForAValueParameterAndEndsTheCheck) {
  // Row 22 wants distances after its source; a general measurement (46) is no
  // distance but is measured, so the check succeeds at once, even though a text follows.
  EXPECT_TRUE(Check(22, {4, 46, 17}));
  EXPECT_TRUE(lines_.empty());
  // Angle wanted (row 27), a distance given.
  EXPECT_TRUE(Check(27, {22, 43}));
  // Measurement wanted (row 40), a coordinate-system distance parameter given.
  EXPECT_TRUE(Check(40, {4, 4, 65}));
  // A value that is not measured (a function) gets no such pass.
  EXPECT_FALSE(Check(27, {22, 54}));
  EXPECT_EQ(lines_.size(), 1u);
  // A measured value that fits needs no pass, so a later wrong parent is still found.
  EXPECT_FALSE(Check(89, {62, 46}));
  // Other requirements get no such pass either: row 67 wants a distance (77, a union).
  EXPECT_FALSE(Check(67, {36, 46}));
  // Nor does the measurement requirement itself (28) accept a function.
  EXPECT_FALSE(Check(78, {54, 34}));
}

TEST_F(ParentGenera, StopChoiceAnyAndRepeatMarkers) {
  // Stop: a derivative needs a function first, then anything.
  EXPECT_TRUE(Check(90, {58, 17, 20, 0}));
  EXPECT_FALSE(Check(90, {}));
  EXPECT_TRUE(lines_.empty());
  // Choice under repeat: every parent a measurement or a function.
  EXPECT_TRUE(Check(56, {43, 57, 66, 60}));
  EXPECT_FALSE(Check(56, {43, 57, 14, 60}));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0], ParentGeneraMismatchLine(ConstraintRow{56}, 54, GenusRow{14}, 3));
  // Any in a fixed position and under repeat: a locus with any driver and chain.
  EXPECT_TRUE(Check(42, {0, 5, 4, 0, 17}));
  EXPECT_FALSE(Check(42, {0, 5, 4}));
  // A template without an end closes with repeat: three points, then anything.
  EXPECT_TRUE(Check(114, {4, 4, 4, 0}));
  EXPECT_FALSE(Check(114, {4, 4}));
  EXPECT_TRUE(lines_.empty());
}

TEST_F(ParentGenera, SentinelsAndRowsOutsideTheTable) {
  // A parent whose genus is a sentinel fits nothing.
  EXPECT_FALSE(Check(1, {RawValue(kNoGenus)}));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0], ParentGeneraMismatchLine(ConstraintRow{1}, 14, kNoGenus, 1));
  // But a parent filtered one by one is not checked here.
  EXPECT_TRUE(Check(70, {RawValue(kNoGenus)}));
  // A row outside the table builds nothing.
  for (int32_t row : {123, RawValue(kNoConstraintRow), -1}) {
    EXPECT_FALSE(Check(row, {4})) << row;
    EXPECT_FALSE(Check(row, {})) << row;
    EXPECT_TRUE(lines_.empty());
  }
}

TEST(DiagnosticSink, WithoutASinkTheLineGoesToStandardOutput) {
  const DiagnosticSink previous = SetDiagnosticSink(nullptr);
  ::testing::internal::CaptureStdout();
  const GenusRow genera[] = {GenusRow{12}};
  EXPECT_FALSE(CheckParentGenera(genera, ConstraintRow{1}));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Constrained GObj (constraint=1) mismatches parent genera template. Template expected 14, found 12, in "
            "(1-based) parent position 1.\n");
  SetDiagnosticSink(previous);
}

TEST(DiagnosticSink, InstallingReturnsTheSinkItReplaces) {
  std::vector<std::string> first, second;
  const DiagnosticSink original = SetDiagnosticSink([&](std::string_view l) { first.emplace_back(l); });
  DiagnosticSink replaced = SetDiagnosticSink([&](std::string_view l) { second.emplace_back(l); });
  WriteDiagnosticLine("a\n");
  replaced("b\n");
  SetDiagnosticSink(original);
  EXPECT_EQ(first, std::vector<std::string>{"b\n"});
  EXPECT_EQ(second, std::vector<std::string>{"a\n"});
}

// --- distinct parents -----------------------------------------------------------

bool Distinct(int32_t row, const std::vector<int>& parents) {
  return CheckDistinctParents(ConstraintRow{row}, std::span<const int>(parents));
}

TEST(DistinctParents, RowsApplyTheirRules) {
  struct Case {
    std::vector<int32_t> rows;
    std::vector<int> parents;
    bool holds;
  };
  const int A = 1, B = 2, C = 3, D = 4, E = 5;
  const Case cases[] = {
      // all different: segments, circles through a point, intersections, buttons
      {{2, 3, 9, 13, 14, 70, 71, 72, 107}, {A, B}, true},
      {{2, 3, 9, 13, 14, 70, 71, 72, 107}, {A, A}, false},
      {{70}, {A, B, C, D, B}, false},
      // at least three different vertices
      {{8}, {A, B, C}, true},
      {{8}, {A, B, C, A}, true},
      {{8}, {A, B, A, B}, false},
      {{8}, {A, B}, false},
      // 0x60c: neighbours differ (bisectors, angle measurements and marks)
      {{7, 48, 116, 117, 118, 119}, {A, B, C}, true},
      {{7, 48, 116, 117, 118, 119}, {A, B, A}, true},
      {{7, 48, 116, 117, 118, 119}, {A, A, C}, false},
      {{7, 48, 116, 117, 118, 119}, {A, B, B}, false},
      // 0xe: the first three differ
      {{26, 92, 93, 99}, {A, B, C}, true},
      {{26, 92, 93, 99}, {A, B, A}, false},
      {{26, 92, 93, 99}, {A, B, C, A}, true},
      // 0x6: the first two differ
      {{91, 98, 100}, {A, B, B}, true},
      {{91, 98, 100}, {A, A, B}, false},
      // 0x1c: positions 1 to 3 differ
      {{30}, {A, A, B, C, D}, true},
      {{30}, {A, B, C, D, D}, true},
      {{30}, {A, B, C, B, E}, false},
      // 0x38: positions 2 to 4 differ
      {{34, 39}, {A, A, B, C, D}, true},
      {{34, 39}, {A, B, C, D, C}, false},
      // 0x18: positions 2 and 3 differ
      {{38}, {A, A, B, C}, true},
      {{38}, {A, B, C, C}, false},
      // no rule: a point copied from itself, a midpoint, a measurement of one point twice
      {{0, 1, 4, 15, 19, 20, 44, 56, 113, 122}, {A, A, A}, true},
  };
  for (const Case& c : cases) {
    for (int32_t row : c.rows) EXPECT_EQ(Distinct(row, c.parents), c.holds) << "row " << row;
  }
}

TEST(DistinctParents, EveryRowsRuleIsOneOfTheKnownRules) {
  const std::set<uint16_t> rules = {0, 1, 255, 0x60c, 0xe, 0x6, 0x1c, 0x38, 0x18};
  for (int32_t r = 0; r < kConstraintRowCount; ++r) {
    EXPECT_TRUE(rules.count(ConstraintTable()[r].distinctRule)) << r;
  }
  // Any list of different parents meets every rule once there are three of them.
  for (int32_t r = 0; r < kConstraintRowCount; ++r) EXPECT_TRUE(Distinct(r, {1, 2, 3, 4, 5})) << r;
}

TEST(DistinctParents, OnlyTheFirstEightParentsTakePart) {
  EXPECT_TRUE(DistinctParentsHold<int>(kDistinctAll, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
  EXPECT_FALSE(DistinctParentsHold<int>(kDistinctAll, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 9}));
  EXPECT_FALSE(DistinctParentsHold<int>(kDistinctAtLeastThree, std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 2, 3}));
  EXPECT_TRUE(DistinctParentsHold<int>(kDistinctAtLeastThree, std::vector<int>{1, 1, 1, 1, 1, 1, 2, 3}));
  // Group bits name positions 0 to 6 (bit p + 1 for position p); an empty group holds.
  EXPECT_TRUE(DistinctParentsHold<int>(0x100, std::vector<int>{1, 1}));
  EXPECT_FALSE(DistinctParentsHold<int>(0xC0, std::vector<int>{1, 1, 1, 1, 1, 1, 1, 9}));
  EXPECT_TRUE(DistinctParentsHold<int>(0xC0, std::vector<int>{1, 1, 1, 1, 1, 2, 3, 3}));
  // A high byte names a second group.
  EXPECT_FALSE(DistinctParentsHold<int>(0x1800, std::vector<int>{1, 2, 3, 3}));
  EXPECT_TRUE(DistinctParentsHold<int>(0x1800, std::vector<int>{1, 1, 2, 3}));
}

TEST(DistinctParents, ComparesObjectsByIdentity) {
  struct Obj {
    int value = 0;
  };
  Obj a, b, c;
  const std::vector<const Obj*> same = {&a, &b, &a};
  const std::vector<const Obj*> different = {&a, &b, &c};
  EXPECT_FALSE(CheckDistinctParents(ConstraintRow{26}, std::span<const Obj* const>(same)));
  EXPECT_TRUE(CheckDistinctParents(ConstraintRow{26}, std::span<const Obj* const>(different)));
  EXPECT_FALSE(CheckDistinctParents(kNoConstraintRow, std::span<const Obj* const>(different)));
  EXPECT_FALSE(CheckDistinctParents(ConstraintRow{-1}, std::span<const Obj* const>(different)));
}

}  // namespace
}  // namespace vgp
