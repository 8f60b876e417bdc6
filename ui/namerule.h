#pragma once

#include <QString>
#include <algorithm>

namespace trinka {

/// What a player name may hold, wherever it is typed: character codes from "0" (48) to "ÿ" (255),
/// so no blanks and none of the punctuation below "0".
constexpr bool IsNameCharacter(char16_t code) {
    return code >= u'0' && code <= 0xFF;
}

/// Cuts `text` back to `maxLength` after an edit. What does not fit is what was just typed or
/// pasted, and that ends at the cursor; the cursor stays at the end of what was kept. Cutting after
/// filtering means a pasted name keeps as many allowed characters as fit, however many it had.
inline void CutAtCursor(QString& text, int& cursor, qsizetype maxLength) {
    if (text.size() <= maxLength) return;
    const qsizetype excess = text.size() - maxLength;
    const qsizetype from = std::max<qsizetype>(0, cursor - excess);
    text.remove(from, excess);
    cursor = static_cast<int>(from);
}

} // namespace trinka
