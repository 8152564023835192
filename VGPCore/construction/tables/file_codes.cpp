// Mapping stored codes of genera, kinds and constructions to table rows and back.

#include "VGPCore/construction/tables/file_codes.h"

#include <array>

#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/construction/tables/genus_table.h"

namespace vgp {
namespace {

constexpr int32_t kGenusCodeLimit = 100;
constexpr int32_t kConstraintCodeLimit = 128;

// The class codes in files are the kind numbers themselves.
constexpr std::array<KindId, kKindCount> kKindOfClassCode = {
    KindId{0},  KindId{1},  KindId{2},  KindId{3},  KindId{4},  KindId{5},  KindId{6},
    KindId{7},  KindId{8},  KindId{9},  KindId{10}, KindId{11}, KindId{12}, KindId{13},
    KindId{14}, KindId{15}, KindId{16}, KindId{17}, KindId{18}, KindId{19}};

// The reverse maps are built once from the tables' code columns, so a code can
// never disagree with the row that carries it. A code carried by two rows would
// make reading ambiguous; the table tests check there is none.
std::array<GenusRow, kGenusCodeLimit> BuildGenusOfCode() {
  std::array<GenusRow, kGenusCodeLimit> map;
  map.fill(kNoGenus);
  for (int32_t row = 0; row < kGenusRowCount; ++row) {
    const int32_t code = RawValue(GenusTable()[row].code);
    if (code >= 0 && code < kGenusCodeLimit && map[code] == kNoGenus) map[code] = GenusRow{row};
  }
  return map;
}

std::array<ConstraintRow, kConstraintCodeLimit> BuildRowOfCode() {
  std::array<ConstraintRow, kConstraintCodeLimit> map;
  map.fill(kNoConstraintRow);
  for (int32_t row = 0; row < kConstraintRowCount; ++row) {
    const int32_t code = RawValue(ConstraintTable()[row].code);
    if (code >= 0 && code < kConstraintCodeLimit && map[code] == kNoConstraintRow) map[code] = ConstraintRow{row};
  }
  return map;
}

const std::array<GenusRow, kGenusCodeLimit>& GenusOfCode() {
  static const auto map = BuildGenusOfCode();
  return map;
}

const std::array<ConstraintRow, kConstraintCodeLimit>& RowOfCode() {
  static const auto map = BuildRowOfCode();
  return map;
}

}  // namespace

GenusRow GenusFromCode(GenusCode code) {
  const int32_t c = RawValue(code);
  return c >= 0 && c < kGenusCodeLimit ? GenusOfCode()[c] : kNoGenus;
}

KindId KindFromCode(KindCode code) {
  const int32_t c = RawValue(code);
  return c >= 0 && c < kKindCount ? kKindOfClassCode[c] : kNoKind;
}

ConstraintRow ConstraintRowFromCode(ConstraintCode code) {
  const int32_t c = RawValue(code);
  return c >= 0 && c < kConstraintCodeLimit ? RowOfCode()[c] : kNoConstraintRow;
}

std::optional<GenusCode> GenusCodeOf(GenusRow row) {
  if (const GenusRecord* record = GenusRecordAt(row)) return record->code;
  return std::nullopt;
}

std::optional<KindCode> KindCodeOf(KindId kind) {
  if (!IsValidKind(kind)) return std::nullopt;
  for (int32_t code = 0; code < kKindCount; ++code) {
    if (kKindOfClassCode[code] == kind) return KindCode{code};
  }
  return std::nullopt;
}

std::optional<ConstraintCode> ConstraintCodeOf(ConstraintRow row) {
  if (const ConstraintRecord* record = ConstraintRecordAt(row)) return record->code;
  return std::nullopt;
}

}  // namespace vgp
