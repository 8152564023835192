#pragma once
// Object names. A name is produced only as far as a caller needs it, ranked by
// its level: a provisional serial name ("#1") at creation, a name composed
// from the parents' names (the segment on A and B is "AB", the image of A is
// "A'"), a default name (an image, a derivative, a plot's equation, a
// button's caption), the next letter of the kind's sequence, a name the user
// typed. Generation never lowers a level, so a letter is spent only when a
// name is first shown or used; when a name changes, the derived names and
// captions that show it are regenerated.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Label levels.
inline constexpr int32_t kLabelLevelSequence20 = 0;
inline constexpr int32_t kLabelLevelSerial = 1;
inline constexpr int32_t kLabelLevelComposed = 2;
inline constexpr int32_t kLabelLevelMeasured = 3;
inline constexpr int32_t kLabelLevelDefault = 4;
inline constexpr int32_t kLabelLevelAutomatic = 6;
inline constexpr int32_t kLabelLevelUser = 7;
// Set while the object's own name is being composed, so that a composition
// that comes back to it finds it named.
inline constexpr int32_t kLabelLevelComposing = 8;

// Names are cut to this many characters.
inline constexpr size_t kLabelTextLimit = 256;

// Construction flags that concern names.
namespace naming_flag {
inline constexpr uint32_t kFirstParentUnnamed = 0x2000;
inline constexpr uint32_t kComposedFromParents = 0x4000;
inline constexpr uint32_t kPrimedSecondParent = 0x1000000;
}  // namespace naming_flag

// The label of a new object: a provisional serial name for geometric and
// text-like objects, none for the others; unplaced, offset (8, 5).
void InitObjectLabel(GObj* object);
// Produces the name for the level when the object's level is below it; text
// is the name of level 7. Answers 0, or the code of a failed composition.
int32_t GenerateObjectLabel(GObj* object, int32_t level, const char16_t* text, bool dependents, bool automatic);
void EnsureLabelLevel(int32_t level, GObj* object);
// Makes the name for the level again as for an object that had none. The
// name and level it has are noted as its look first, so that Undo gives them
// back rather than the unnamed state the making passes through.
int32_t GenerateObjectLabelAnew(GObj* object, int32_t level, bool dependents, bool automatic);
// Makes a name composed from other objects' names (levels composed to
// default) again at its own level, with its dependents, once a name it is
// made from changed; other names are left alone.
void RederiveComposedLabel(GObj* object);
// Makes a name that was made, not typed, again at its own level, once what it
// is made from has changed (the page a link names, say); a name the user
// typed, and an object without a name, are left alone.
void RemakeObjectLabel(GObj* object);
// The name, generated up to the level first.
std::u16string_view GetLabelText(GObj* object, int32_t level);
// The type name (of the form), a space and the name at the level, copied into
// the buffer when one is given, cut to the size (keeping room for a
// terminator with terminate). Answers the full length (+ 1 with terminate).
size_t GetKindAndLabelText(char16_t* buffer, GObj* object, int32_t form, int32_t level, size_t size, bool terminate);
// Stores a name: 0, or 100 when a long name cannot be stored (no name then).
// Setting the current name again does nothing.
int32_t SetObjectLabel(GObj* object, std::u16string_view text, bool dependents);
// A name typed by the user (level 7).
void SetUserLabel(GObj* object, std::u16string_view text, bool redraw);
// The composed or default name of the object; true when one was made. A failed
// composition answers false with its code in result.
bool MakeDefaultLabelText(GObj* object, std::u16string& text, int32_t* result, bool automatic);
// The parents whose names form a composed name; answers the last index (-1
// when there is none).
int32_t LabelParentRange(const GObj* object, int32_t* first, int32_t* last);
// True unless the level-2 names of the two neighbours can be written side by
// side: a single letter, a letter with primes, and (on the right, where it
// ends the name) a letter with a bracketed subscript.
bool LabelsNotBothSimple(GObj* left, GObj* right);
bool IsSimpleName(std::u16string_view name, bool endsComposedName);
// Regenerates the derived names and refreshes the captions that show the
// object's name.
void MarkLabelDependents(GObj* object);
// Lays the object's caption out again (not for a given of a tool
// definition); with redraw, invalidates before and after.
void GObj_RelayoutCaption(bool redraw, GObj* object);

}  // namespace vgp
