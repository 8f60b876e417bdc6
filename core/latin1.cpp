/*
 * Converts between Latin-1 and UTF-8 and counts or cuts UTF-8 by characters. Every UTF-8 walk
 * steps through DecodeAt, which always advances at least one byte, so broken input is consumed
 * rather than stalling the loop.
 */
#include "core/latin1.h"

#include <cstdint>

namespace trinka {
namespace {

// One decoded character: its code point and how many bytes it took. A broken or overlong
// sequence yields one byte as an invalid character, so every input makes progress.
struct Decoded {
    std::uint32_t code;
    std::size_t size;
    bool valid;
};

Decoded DecodeAt(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return {b0, 1, true};
    std::size_t size = 0;
    std::uint32_t code = 0;
    std::uint32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        size = 2, code = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        size = 3, code = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        size = 4, code = b0 & 0x07, minimum = 0x10000;
    } else {
        return {0, 1, false};
    }
    // A lead byte whose sequence runs past the end of the string is a one-byte invalid step.
    if (s.size() - i < size) return {0, 1, false};
    for (std::size_t k = 1; k < size; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return {0, 1, false};
        code = (code << 6) | (b & 0x3F);
    }
    // Overlong forms fall below the minimum: for example, C0 80 decodes to 0, below 0x80, and is
    // rejected. Surrogates and code points above 0x10FFFF are rejected as well.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 1, false};
    return {code, size, true};
}

} // namespace

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else {
            // A byte of 0x80 or more becomes two bytes: for example, 0xE9 gives 0xC0|3 = 0xC3,
            // then 0x80|0x29 = 0xA9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

std::string Utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = DecodeAt(utf8, i);
        // Each invalid step costs one byte, so a sequence cut short yields one "?" for its lead
        // byte and one for each stray continuation byte after it.
        out.push_back(d.valid && d.code <= 0xFF ? static_cast<char>(d.code) : '?');
        i += d.size;
    }
    return out;
}

std::size_t Utf8Length(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++count)
        i += DecodeAt(utf8, i).size;
    return count;
}

std::string Utf8Left(std::string_view utf8, std::size_t count) {
    std::size_t i = 0;
    // An invalid byte counts as one character here, just as in Utf8Length, so the two agree on any
    // input.
    for (std::size_t n = 0; n < count && i < utf8.size(); ++n)
        i += DecodeAt(utf8, i).size;
    return std::string(utf8.substr(0, i));
}

} // namespace trinka
