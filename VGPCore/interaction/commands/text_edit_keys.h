#pragma once
// Keys and insertions for the styled text being edited in place: the math
// bar's templates and symbols reach the open edit through the routine that
// the editor installs while it runs. Without one there is nothing to insert
// into.

#include <cstdint>

namespace vgp {

// Template codes of the editor's key handler; 2048 + c inserts the character
// c of the symbol font.
inline constexpr int32_t kInsertFraction = 21;
inline constexpr int32_t kInsertBrackets = 22;
inline constexpr int32_t kInsertParentheses = 23;
inline constexpr int32_t kInsertBraces = 24;
inline constexpr int32_t kInsertSuperscript = 25;
inline constexpr int32_t kInsertRoot = 26;
inline constexpr int32_t kInsertAbsoluteValue = 27;
inline constexpr int32_t kInsertSubscript = 28;
inline constexpr int32_t kInsertSymbolBase = 0x800;

// The open edit's key handler: false when it refused the key.
using TextEditKeyHandler = bool (*)(int32_t code, bool extend);
void InstallTextEditKeyHandler(TextEditKeyHandler handler);
// Whether an edit takes keys now.
bool TextEditTakesKeys();
// Hands the code to the open edit of the current sketch; false when there is
// none or it refused the code.
bool SendTextEditKey(int32_t code, bool extend);

}  // namespace vgp
