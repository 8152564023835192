#pragma once
// What the document options do to the pages of the front document while the
// dialog is open: titles, moves, deletions and duplicates act on the
// document at once so that its page tabs follow; the snapshot taken before
// the dialog lets Cancel bring everything back.

#include <cstdint>
#include <string_view>

#include "VGPCore/document/streams/stream_layer.h"

namespace vgp {

struct CoreDocument;
struct GObj;
struct Sketch;

// A page's own title holds at most this many units.
inline constexpr size_t kPageTitleLimit = 80;
inline constexpr size_t kPageTitleUnits = kPageTitleLimit + 1;

// The page's own title cut to 80 units, or its number ("%i" of index + 1);
// true when the page has a title of its own. `out` holds 81 units.
bool GetPageListTitle(char16_t* out, int32_t index, const Sketch* page);
// A text equal to the page's number, or empty, removes the own title; the
// same title changes nothing; otherwise the text (cut to 80) becomes it.
// 0, or 100 when it cannot be stored.
int32_t SetPageTitle(CoreDocument* document, int32_t index, std::u16string_view text);
// Takes the page out at `from` and puts it at `to`.
void MovePage(int32_t from, int32_t to);
// Removes the page of the front document, after leaving it when it is
// current. A page the snapshot holds stays allocated for Cancel; one made
// during the dialog is destroyed.
void DeletePage(int32_t index);
// Appends a copy of the page (its page links kept) to the document through a
// sketch stream of save type 2 in the stream slot. The largest step result;
// from 20 on the document is unchanged.
int32_t DuplicatePage(Sketch* page, CoreDocument* document, StreamHandle* handle);
// Whether the page (and, with a target button number, the button) that a
// page-link button names exists in the document.
bool LinkTargetExists(const GObj* button, const CoreDocument* document);
// The page's page-link buttons whose targets are missing; with select, those
// become the selection (shown when hidden).
int32_t CountBrokenLinks(Sketch* page, bool select, const CoreDocument* document);

// Retitles the document's windows and rebuilds its tabs.
void RebuildPageTabs(CoreDocument* document);

}  // namespace vgp
