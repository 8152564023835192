#pragma once
// An object's text style inside its records: which objects carry one, the
// stored forms 2008 (an index into the stream's shared style table) and 2006
// (the older six bytes: flags, size, font slot + 1), and how a style read
// back is applied to the object.

#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/file/object_records.h"

namespace vgp {

inline constexpr uint32_t kObjectStyleOldRecord = 2006;
inline constexpr uint32_t kObjectStyleIndexRecord = 2008;
// Record versions from this one on store the index form.
inline constexpr int32_t kStyleIndexRecordVersion = 3;

// Appearance class 0 carries a style only with a label of its own (level
// above 2); classes 1 to 5 always; the others never.
bool ObjectCarriesStyle(const GObj* object);

// Writes the object's style record through the context's writer, or, without
// one, the index as given (2008) or the older form from the object's own
// caption style with font slot 0 (2006).
int32_t WriteObjectStyle(ObjectRecordContext& context, GObj* object, int32_t styleIndex);

// Reads a 2006 or 2008 payload into a style through the context's reader, or,
// without one, as a stream without a style table: 2008 gives "inherit
// everything", 2006 the older form's defaults with its flags and size.
int32_t ReadObjectStyle(ObjectRecordContext& context, uint32_t tag, std::span<const uint8_t> payload,
                        ObjectAppearance& style);

// Gives the object the style read for it: through its kind's text-dependency
// record when it has one. An axis also hands it to its tick labels; an axis of
// a file before version 5 first takes its own colour.
void ApplyObjectStyle(GObj* object, const ObjectAppearance& style, const FormatDescriptor& format);

}  // namespace vgp
