#pragma once

namespace trinka {

/// What a player name may hold, wherever it is typed: character codes from "0" (48) to "ÿ" (255),
/// so no blanks and none of the punctuation below "0".
constexpr bool IsNameCharacter(char16_t code) {
    return code >= u'0' && code <= 0xFF;
}

} // namespace trinka
