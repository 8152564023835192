#pragma once
// Columns stack rows as lines, align them and wrap long rows at spaces to a wrap
// width. The breaks they made themselves (soft breaks) are remembered per row
// as the character they removed, so that the text re-flows when it is edited or
// the width changes; 0 marks a hard break, 1 a soft break that removed nothing.

#include <cstdint>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

inline constexpr uint16_t kHardBreak = 0;
inline constexpr uint16_t kSoftBreakNoCharacter = 1;

// The column of a tree: the tree itself, or one reached through style nodes'
// first children.
MfsColumnNode* FindColumnNode(MfsNode* tree);
// Makes sure a column stands at the root and sets its wrap width (0 none, -1
// automatic) and grow flag; every row is marked to be laid out again.
bool SetTextWrapWidth(MfsNode** tree, int grow, int wrapWidth);
// Shrinks a wrapping column to its text; answers the horizontal shift that keeps
// its alignment edge in place.
int RefitTextWidth(MfsNode** tree, const TextDrawState& state, bool keepSingleLine);
// A wrap width that gives the text a pleasant shape; answers ApplyWrapWidth's.
bool AutoWrapWidth(const TextDrawState& state, MfsNode** tree);
// Wraps at the width; true when the result is narrower than asked.
bool ApplyWrapWidth(MfsNode** tree, const TextDrawState& state, int width);

// The marker after row `row` (0 past the array).
uint16_t ColumnMarker(const MfsColumnNode* column, int row);
bool SetColumnMarker(MfsColumnNode* column, int row, uint16_t marker);
bool InsertColumnMarker(MfsColumnNode* column, int row, uint16_t marker);
void RemoveColumnMarker(MfsColumnNode* column, int row);
// Makes room for `count` markers (the array holds at least 32, grown by 32).
bool ReserveColumnMarkers(MfsColumnNode* column, int count);
void FreeColumnMarkers(MfsColumnNode* column);

// Lays the rows out, re-flowing them to the wrap width.
void WrapColumnRows(MfsColumnNode* column, TextDrawState* state);

struct MfsParseState;
class MfsPrintState;
// The soft-break record a column writes before its ">" (nothing without soft
// breaks), and reads among its rows.
void PrintColumnRowMarkers(const MfsNode* column, MfsPrintState* out);
int ReadColumnRowMarkers(MfsParseState* state, MfsColumnNode* column, bool first);

}  // namespace vgp
