#pragma once
// Distinct types for the numbers that name object types, ways of construction and
// kinds. Rows index the static tables in memory; codes are the numbers written in
// files. Several "none" values collide with real numbers of the other side (the
// no-genus row 91 is the file code of transformed pictures, the no-construction
// row 124 a real construction code), so each side has its own type and a
// sentinel can only be stored where a value of its own side belongs.

#include <cstdint>
#include <optional>
#include <type_traits>

namespace vgp {

// Row of the genus table (0..89; 77..89 are union types that serve only as parent
// requirements).
enum class GenusRow : int32_t {};
// External type number of a genus, as written in files and used for type names.
enum class GenusCode : int32_t {};

// Row of the construction table (0..122); row 0 builds free objects.
enum class ConstraintRow : int32_t {};
// External construction number, as written in files.
enum class ConstraintCode : int32_t {};

// Object kind (0..19), the index of the kind table.
enum class KindId : int32_t {};
// External class number of a kind, as written in files.
enum class KindCode : int32_t {};

// What a construction row says about the kind of its result: a kind, or the rule
// that the result takes the construction kind of its first parent's kind.
enum class ResultKind : int32_t {};
// What a construction row says about the genus of its result: a genus row, or
// one of three rules resolved when the object is created.
enum class ResultGenus : int32_t {};

// Index of a parent genera template.
enum class TemplateIndex : uint16_t {};
// Class of automatic names of a construction's results.
enum class NamingClass : uint16_t {};
// Row of the measurement formula table.
enum class MeasurementIndex : uint16_t {};

// The underlying number, for indexing and for writing.
template <typename E>
requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> RawValue(E e) { return static_cast<std::underlying_type_t<E>>(e); }

inline constexpr int32_t kGenusRowCount = 90;
inline constexpr GenusRow kFirstUnionGenus{77};
inline constexpr GenusRow kNoGenus{91};  // a file code without a genus

inline constexpr int32_t kConstraintRowCount = 123;
inline constexpr ConstraintRow kFreeObjectRow{0};
inline constexpr ConstraintRow kNoConstraintRow{124};  // a file code without a construction

inline constexpr int32_t kKindCount = 20;
inline constexpr KindId kNoKind{21};  // a file class code without a kind

inline constexpr ResultKind kResultKindOfFirstParent{22};

// The result genus rules: 91 the first parent's genus for a cropped picture and
// the prototype's otherwise; 92 the first parent's genus generalised past
// specialised types; 93 locus of points or of other objects by the first parent.
inline constexpr ResultGenus kResultGenusPictureRule{91};
inline constexpr ResultGenus kResultGenusOfFirstParent{92};
inline constexpr ResultGenus kResultGenusLocusRule{93};

inline constexpr int32_t kGeneraTemplateCount = 62;
inline constexpr TemplateIndex kNoTemplate{62};
inline constexpr NamingClass kGeneralNamingClass{27};
inline constexpr MeasurementIndex kNoMeasurement{22};

constexpr bool IsValidGenusRow(GenusRow row) { return RawValue(row) >= 0 && RawValue(row) < kGenusRowCount; }
constexpr bool IsUnionGenus(GenusRow row) { return IsValidGenusRow(row) && row >= kFirstUnionGenus; }
constexpr bool IsValidConstraintRow(ConstraintRow row) {
  return RawValue(row) >= 0 && RawValue(row) < kConstraintRowCount;
}
constexpr bool IsValidKind(KindId kind) { return RawValue(kind) >= 0 && RawValue(kind) < kKindCount; }

// The kind a row names; empty when the kind is taken from the first parent.
constexpr std::optional<KindId> FixedResultKind(ResultKind kind) {
  if (RawValue(kind) < 0 || RawValue(kind) >= kKindCount) return std::nullopt;
  return KindId{RawValue(kind)};
}
// The genus a row names; empty when the genus is decided by a rule.
constexpr std::optional<GenusRow> FixedResultGenus(ResultGenus genus) {
  if (RawValue(genus) < 0 || RawValue(genus) >= kGenusRowCount) return std::nullopt;
  return GenusRow{RawValue(genus)};
}

}  // namespace vgp
