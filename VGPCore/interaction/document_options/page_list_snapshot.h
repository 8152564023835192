#pragma once
// The pages of the front document as they were when the document options
// opened: the list, each page's own title and broken page links, the current
// page, the modified flag and the second document word. OK keeps the changes
// made since (after asking about deleted pages and new broken links); Cancel
// puts the document back exactly.

#include <cstdint>

namespace vgp {

struct CoreDocument;
struct Sketch;

inline constexpr int32_t kPagesDeletedQuestion = 411;
inline constexpr int32_t kLinksBrokenQuestion = 410;

// False (no snapshot) when memory is short or there is no document.
bool TakePageSnapshot(CoreDocument* document);
bool HasPageSnapshot();
bool PageSnapshotHolds(const Sketch* page);
// Asks 411 when pages were deleted and 410 when a page has more broken links
// than before; a refusal rolls back. True when the changes were kept.
bool CommitPageSnapshot();
void RollBackPageSnapshot();
// Forgets the snapshot without touching the document (tests, shutdown).
void ForgetPageSnapshot();

}  // namespace vgp
