// The text-host record of measurements and value objects: the parts other
// texts and the cells of tables quote.

#include "VGPCore/text/captions/value_host_parts.h"

#include <cmath>
#include <span>
#include <string_view>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/texts/text_host_ops.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_parse.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/records/current_sketch_units.h"
#include "VGPCore/values/records/value_caption_seam.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {

namespace {

// Answers what another text or a table cell may quote of a value: which parts it offers, how each
// behaves, the tree for one part and its menu name. These answers are reached through one constant
// table of functions, handed out by ValueObject_TextHostOps. Flags and trees first pass the
// requested code through NormalizeValuePart, so that both agree on what a stored code means for
// this object. Label, name and number trees are built fresh for the caller, while the whole
// caption is lent from the object.
constexpr int32_t kUnitList = 7;
constexpr int32_t kUndefinedItem = 3;
// Each parses to a node that SignedNumber attaches the number to, so the sign and the number
// travel as one tree.
constexpr std::u16string_view kNegativeSign = u"<H<T' '><!103><T' '>>";
constexpr std::u16string_view kPositiveSign = u"<H<T' + '>>";

constexpr int32_t kParameterParts[] = {kValuePartLabel, kValuePartNumber, kValuePartSignedNumber};
constexpr int32_t kCalculationParts[] = {kValuePartLabel, kValuePartNumber, kValuePartSignedNumber,
                                         kValuePartCalculation};
constexpr int32_t kMeasurementParts[] = {kValuePartLabel, kValuePartNumber, kValuePartSignedNumber, kValuePartName};
constexpr int32_t kFunctionParts[] = {kValuePartNumber, kValuePartLabel};

bool IsFunction(const GObj* object) { return GenusIsA(GenusRow{object->genus}, GenusRow{kFunctionGenus}); }
bool IsParameterValue(const GObj* object) { return ObjectKindServicesInUse().IsParameter(object); }

// Returns the count and, if asked, a pointer to one of the constant lists above, which the caller
// must not free. Functions and parameters are tested before the kind, since one of kind kValueKind
// would otherwise be offered as a calculation.
int32_t Parts(const GObj* object, const int32_t** list) {
  std::span<const int32_t> parts = kMeasurementParts;
  if (IsFunction(object)) {
    parts = kFunctionParts;
  } else if (IsParameterValue(object)) {
    parts = kParameterParts;
  } else if (object->kind == kValueKind) {
    parts = kCalculationParts;
  }
  if (list) *list = parts.data();
  return static_cast<int32_t>(parts.size());
}

// A function has its caption and its label only.
int32_t NormalizeFunctionPart(int32_t part) {
  // Codes 2 and 10 come to the label and everything else to the caption, so a function asked for
  // its number (0) gives its whole caption.
  return part == kValuePartLabel || part == 2 ? kValuePartLabel : kValuePartCaption;
}

// Clears all flags first, so a caller may reuse the record. Labels and names are not marked as
// following changes; the caption and the numbers are. Only the number parts report an undefined
// object, and only a caption that is not a function's is marked in use.
void PartFlags(const GObj* object, int32_t type, TextHostTypeFlags& flags) {
  flags = TextHostTypeFlags{};
  const int32_t part = NormalizeValuePart(object, type);
  if (part == kValuePartLabel || part == kValuePartName) {
    flags.inUse = 1;
  } else if (part == kValuePartCaption) {
    flags.followsChanges = 1;
    flags.inUse = IsFunction(object) ? 0 : 1;
  } else {
    flags.followsChanges = 1;
    flags.undefined = object->defined ? 0 : 1;
  }
}

// The same test by which the object's own caption chooses between its number and the word for
// undefined.
bool IsValid(const GObj* object, const ValuePart& part) { return part.valueValid && object->defined; }

// The number in the object's precision with its unit behind it; a multiple
// of pi stays one when the sketch measures angles in radians.
MfsNode* NumberWithUnit(const ValuePart& part, double value, const ExpressionUnits& units) {
  // The same condition a caption build stores in the part, but worked out from the units in force
  // now, because this tree is made anew for each request.
  const bool piFlag = CurrentSketchUnits().angleUnit == kAngleRadians && !units.mixed && units.anglePower == 1 &&
                      units.distancePower == 0;
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return nullptr;
  // The number and the unit are attached to the row as they are made, so freeing the row on
  // failure takes them along and no half-built part gets out.
  if (!BuildNumberCaption(row, value, part.precision, piFlag)) {
    FreeMfsNode(row);
    return nullptr;
  }
  // Mixed units and plain numbers are left without a unit, as in the object's own caption.
  if (!units.mixed && (units.anglePower != 0 || units.distancePower != 0) &&
      !BuildUnitCaption(units.anglePower, units.distancePower, row)) {
    FreeMfsNode(row);
    return nullptr;
  }
  return row;
}

// The sign comes from the template, so the number is built from the absolute value: -3.5 becomes
// the minus template followed by 3.5. Zero takes the plus sign.
MfsNode* SignedNumber(const ValuePart& part, const ExpressionUnits& units) {
  MfsNode* sign = nullptr;
  if (ParseMfs(nullptr, &sign, part.value < 0 ? kNegativeSign : kPositiveSign) > kMfsParseWarning) return nullptr;
  MfsNode* number = NumberWithUnit(part, std::fabs(part.value), units);
  if (!number) {
    // The number was never attached, so the sign tree is still on its own and has to be freed
    // here.
    FreeMfsNode(sign);
    return nullptr;
  }
  AttachMfsChild(sign, number);
  return sign;
}

// `owned` tells the caller whether the returned tree is its own to free. The style is filled in
// only when the object has a value part; without one the result is null.
MfsNode* BuildPart(GObj* object, int32_t type, TextCaptionForm& form, MfsStyle& style, bool& owned) {
  form = TextCaptionForm{};
  owned = true;
  ValuePart* part = ValuePartOf(object);
  if (!part) return nullptr;
  style = ObjectLabelStyle(object);
  const int32_t normalized = NormalizeValuePart(object, type);
  switch (normalized) {
    case kValuePartLabel:
      return BuildObjectNameCaption(object, nullptr, -1, false);
    case kValuePartName:
      return BuildValueNameTemplate(object);
    case kValuePartPlainNumber:
    case kValuePartSignedNumber: {
      // An undefined value gives the word alone, with neither sign nor unit.
      if (!IsValid(object, *part)) return CreateStringListTextNode(kUnitList, kUndefinedItem);
      const ExpressionUnits units = ValueUnitsOf(object);
      return normalized == kValuePartSignedNumber ? SignedNumber(*part, units)
                                                  : NumberWithUnit(*part, part->value, units);
    }
    default:
      // The whole caption, which the object keeps: brought up to date first
      // when a hidden object put its refresh off.
      if (part->captionRefreshPending) RecomputeObject(object, nullptr, false);
      // The object goes on using this tree and frees it at its next rebuild, so the caller must
      // neither free it nor keep it.
      owned = false;
      return part->caption;
  }
}

// The caption prefix that names a part in the menu of parts.
int32_t PartName(const GObj* object, int32_t type) {
  // Looks up the code as requested, not the normalised one: 0 is listed and 12 is not, so asking
  // for 12 gives -1. The same code can have another name for a function: 0 gives item 5 there and
  // item 2 for other values.
  struct Name {
    int32_t part, item;
  };
  static constexpr Name kFunctionNames[] = {
      {kValuePartNumber, 5}, {kValuePartLabel, 0}, {kValuePartCalculation, 7}, {15, 9}, {16, 10}};
  static constexpr Name kValueNames[] = {{kValuePartLabel, 0},
                                         {kValuePartNumber, 2},
                                         {kValuePartSignedNumber, 3},
                                         {kValuePartName, 4},
                                         {kValuePartCalculation, 8}};
  const std::span<const Name> names = IsFunction(object) ? std::span<const Name>(kFunctionNames) : kValueNames;
  for (const Name& n : names)
    if (n.part == type) return n.item;
  return -1;
}

// The functions are matched to the record's fields by position, so their order here has to follow
// TextHostOps.
constexpr TextHostOps kValueHostOps{&Parts, &PartFlags, &BuildPart, &PartName};

}  // namespace

// Settles the codes that mean the same thing: 2, 3 and 4 come to 11, 10 and 13, while 0 and
// unknown codes come to 12. For a parameter, 11 becomes the label and 14 the plain number; for
// other values that are not functions, 14 becomes the name. Functions have their own shorter
// mapping, and a null object gives the plain number.
int32_t NormalizeValuePart(const GObj* object, int32_t part) {
  if (!object) return kValuePartPlainNumber;
  if (IsFunction(object)) return NormalizeFunctionPart(part);
  const bool parameter = IsParameterValue(object);
  switch (part) {
    case kValuePartCaption:
      return kValuePartCaption;
    case 2:
      return kValuePartName;
    case 3:
    case kValuePartLabel:
      return kValuePartLabel;
    case 4:
    case kValuePartSignedNumber:
      return kValuePartSignedNumber;
    case kValuePartName:
      return parameter ? kValuePartLabel : kValuePartName;
    case kValuePartCalculation:
      return parameter ? kValuePartPlainNumber : kValuePartName;
    default:
      return kValuePartPlainNumber;
  }
}

// Null tells the caller that the object has no value part to quote. Otherwise every object gets
// the same constant table, which holds no state.
const void* ValueObject_TextHostOps(const GObj* object) {
  return object && ValuePartOf(object) ? &kValueHostOps : nullptr;
}

}  // namespace vgp
