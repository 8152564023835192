// File codes of genera, kinds and constructions: round trips through their rows, and codes without a row.

#include "VGPCore/construction/tables/file_codes.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/genus_table.h"

namespace vgp {
namespace {

// Rows and codes are separate types: neither converts to the other or to and from
// a plain number, so a sentinel row cannot be stored where a code belongs.
static_assert(!std::is_convertible_v<GenusRow, GenusCode>);
static_assert(!std::is_convertible_v<GenusCode, GenusRow>);
static_assert(!std::is_assignable_v<GenusCode&, GenusRow>);
static_assert(!std::is_convertible_v<int32_t, GenusRow>);
static_assert(!std::is_convertible_v<GenusRow, int32_t>);
static_assert(!std::is_convertible_v<ConstraintRow, ConstraintCode>);
static_assert(!std::is_assignable_v<ConstraintCode&, ConstraintRow>);
static_assert(!std::is_convertible_v<int32_t, ConstraintRow>);
static_assert(!std::is_convertible_v<KindId, KindCode>);
static_assert(!std::is_assignable_v<KindCode&, KindId>);
static_assert(!std::is_convertible_v<ResultGenus, GenusRow>);
static_assert(!std::is_convertible_v<ResultKind, KindId>);
static_assert(std::is_same_v<decltype(GenusCodeOf(kNoGenus)), std::optional<GenusCode>>);

TEST(FileCodes, EveryGenusRowRoundTripsThroughItsCode) {
  for (int32_t r = 0; r < kGenusRowCount; ++r) {
    const auto code = GenusCodeOf(GenusRow{r});
    ASSERT_TRUE(code.has_value()) << r;
    EXPECT_EQ(GenusFromCode(*code), GenusRow{r}) << r;
  }
}

TEST(FileCodes, GenusCodesMapToTheirRows) {
  const struct {
    int32_t code, row;
  } cases[] = {{0, 0},   {19, 19}, {23, 20}, {27, 21}, {28, 22}, {33, 28}, {60, 77}, {66, 23}, {71, 25},
               {78, 62}, {91, 72}, {93, 89}, {97, 60}, {98, 63}, {99, 76}, {56, 53}, {64, 51}};
  for (const auto& c : cases) EXPECT_EQ(GenusFromCode(GenusCode{c.code}), GenusRow{c.row}) << c.code;
}

TEST(FileCodes, GenusCodesWithoutATypeGiveNoGenus) {
  for (int32_t code : {20, 21, 22, 24, 25, 26, 29, 30, 31, 32, 100, 101, 1000, -1, -100}) {
    EXPECT_EQ(GenusFromCode(GenusCode{code}), kNoGenus) << code;
  }
  // The sentinel's number is a real code of another row: reading code 91 gives a
  // transformed picture, never "no genus".
  EXPECT_EQ(GenusFromCode(GenusCode{RawValue(kNoGenus)}), GenusRow{72});
  EXPECT_FALSE(GenusCodeOf(kNoGenus).has_value());
  EXPECT_FALSE(GenusCodeOf(GenusRow{90}).has_value());
  EXPECT_FALSE(GenusCodeOf(GenusRow{-1}).has_value());
}

TEST(FileCodes, KindCodesAreTheKindNumbers) {
  for (int32_t k = 0; k < kKindCount; ++k) {
    EXPECT_EQ(KindFromCode(KindCode{k}), KindId{k});
    EXPECT_EQ(KindCodeOf(KindId{k}), KindCode{k});
  }
  for (int32_t code : {20, 21, 22, 255, -1}) EXPECT_EQ(KindFromCode(KindCode{code}), kNoKind) << code;
  EXPECT_FALSE(KindCodeOf(kNoKind).has_value());
  EXPECT_FALSE(KindCodeOf(KindId{20}).has_value());
}

TEST(FileCodes, EveryConstructionRowRoundTripsThroughItsCode) {
  for (int32_t r = 0; r < kConstraintRowCount; ++r) {
    const auto code = ConstraintCodeOf(ConstraintRow{r});
    ASSERT_TRUE(code.has_value()) << r;
    EXPECT_EQ(ConstraintRowFromCode(*code), ConstraintRow{r}) << r;
  }
}

TEST(FileCodes, ConstructionCodesMapToTheirRows) {
  const struct {
    int32_t code, row;
  } cases[] = {{0, 0},    {15, 15},   {16, 20},   {76, 16},   {89, 17},   {77, 18},   {88, 19},
               {117, 28}, {36, 43},   {120, 49},  {62, 70},   {124, 75},  {125, 76},  {109, 78},
               {75, 89},  {99, 97},   {100, 99},  {108, 100}, {122, 101}, {123, 111}, {98, 112},
               {96, 113}, {101, 114}, {113, 116}, {121, 120}, {126, 121}, {127, 122}};
  for (const auto& c : cases) EXPECT_EQ(ConstraintRowFromCode(ConstraintCode{c.code}), ConstraintRow{c.row}) << c.code;
}

TEST(FileCodes, ConstructionCodesWithoutARowGiveNoRow) {
  for (int32_t code : {103, 104, 105, 106, 107, 128, 255, 1000, -1}) {
    EXPECT_EQ(ConstraintRowFromCode(ConstraintCode{code}), kNoConstraintRow) << code;
  }
  // Code 124 is a real construction; only the row type's sentinel means "none".
  EXPECT_EQ(ConstraintRowFromCode(ConstraintCode{RawValue(kNoConstraintRow)}), ConstraintRow{75});
  EXPECT_FALSE(ConstraintCodeOf(kNoConstraintRow).has_value());
  EXPECT_FALSE(ConstraintCodeOf(ConstraintRow{123}).has_value());
  EXPECT_FALSE(ConstraintCodeOf(ConstraintRow{-5}).has_value());
}

}  // namespace
}  // namespace vgp
