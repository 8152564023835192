// Genus-tree type questions and the check that a list of parents fits a way of construction.

#include "VGPCore/construction/tables/construction_checks.h"

#include <cstdio>

#include "VGPCore/construction/tables/genera_templates.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/construction/tables/parent_genera_report.h"

namespace vgp {
namespace {

const GenusRecord& Record(GenusRow row) { return GenusTable()[static_cast<size_t>(RawValue(row))]; }

// Value requirements that a measured value also meets: a parent measured from the
// sketch may stand in for a distance, angle or other value parameter.
bool IsValueRequirement(uint16_t code) {
  switch (code) {
    case kDistanceMeasurementGenus:
    case kAngleMeasurementGenus:
    case kNumberMeasurementGenus:
    case kParameterGenus:
    case kDistanceParameterGenus:
    case kAngleParameterGenus:
      return true;
    default:
      return false;
  }
}

// Reads a template; positions past its end read as its end, so a template whose
// last code is not 0 cannot be overrun.
class TemplateReader {
 public:
  explicit TemplateReader(std::span<const uint16_t> codes) : codes_(codes) {}
  uint16_t operator[](size_t position) const {
    return position < codes_.size() ? codes_[position] : genera_template::kEnd;
  }

 private:
  std::span<const uint16_t> codes_;
};

}  // namespace

bool GenusIsA(GenusRow a, GenusRow b) {
  if (!IsValidGenusRow(a) || !IsValidGenusRow(b)) return false;
  if (a == b) return true;
  if (IsUnionGenus(b)) {
    // Members are lower rows than their union, so this ends.
    return GenusIsA(a, Record(b).parent) || GenusIsA(a, Record(b).representative);
  }
  if (IsUnionGenus(a)) return false;
  // Parents are lower rows than their children, so the walk ends.
  while (a > b) a = Record(a).parent;
  return a == b;
}

GenusRow CommonGenus(GenusRow a, GenusRow b) {
  if (!IsValidGenusRow(a) || !IsValidGenusRow(b)) return GenusRow{kObjectGenus};
  if (IsUnionGenus(a) || IsUnionGenus(b)) return a == b ? a : GenusRow{kObjectGenus};
  if (a == GenusRow{kRootGenus}) return b;
  while (a != b) {
    if (a > b) {
      a = Record(a).parent;
    } else {
      b = Record(b).parent;
    }
  }
  return a;
}

std::string ParentGeneraMismatchLine(ConstraintRow row, int expected, GenusRow found, int position) {
  char line[192];
  std::snprintf(line, sizeof line,
                "Constrained GObj (constraint=%i) mismatches parent genera template. Template expected %i, found %i, "
                "in (1-based) parent position %i.\n",
                static_cast<int>(RawValue(row)), expected, static_cast<int>(RawValue(found)), position);
  return line;
}

bool CheckParentGenera(std::span<const GenusRow> parentGenera, ConstraintRow row) {
  using namespace genera_template;
  const ConstraintRecord* record = ConstraintRecordAt(row);
  if (record == nullptr) return false;
  if (record->generaTemplate == kNoTemplate) return true;
  const std::span<const uint16_t> codes = GeneraTemplate(record->generaTemplate);
  if (codes.empty()) return false;
  const TemplateReader at(codes);
  if (at[0] == kEnd) return true;

  size_t position = 0;
  if (at[0] == kCountVariant) {
    position = parentGenera.size() == at[1] ? 3 : static_cast<size_t>(at[2]) + 3;
  }

  bool repeating = false;
  size_t item = 0;  // position of the code that applies to the current parent
  for (size_t p = 0; p < parentGenera.size(); ++p) {
    if (!repeating) {
      if (at[position] == kRepeat) {
        repeating = true;
        item = position + 1;
      } else {
        item = position;
      }
    }
    const GenusRow genus = parentGenera[p];
    const uint16_t code = at[item];
    size_t itemLength = 1;
    uint16_t expected = code;
    bool fits = false;
    if (code == kStop) return true;
    if (code == kAny) {
      fits = true;
    } else if (code == kChoice) {
      itemLength = 3;
      fits = GenusIsA(genus, GenusRow{at[item + 1]}) || GenusIsA(genus, GenusRow{at[item + 2]});
      expected = at[item + 2];
    } else if (code != kEnd) {
      fits = GenusIsA(genus, GenusRow{code});
    }
    if (!fits) {
      if (IsValueRequirement(expected) && GenusIsA(genus, GenusRow{kMeasurementGenus})) return true;
      ReportParentGeneraMismatch(ParentGeneraMismatchLine(row, expected, genus, static_cast<int>(p + 1)));
      return false;
    }
    if (!repeating) position = item + itemLength;
  }
  if (repeating) return true;
  return at[position] == kEnd || at[position] == kStop;
}

}  // namespace vgp
