#pragma once

#include <string>
#include <string_view>

namespace trinka {

/// The settings file is single-byte Latin-1 text; the program keeps its strings in UTF-8.
std::string Latin1ToUtf8(std::string_view latin1);

/// Characters above 255 (which no name box lets in) and broken UTF-8 become "?".
std::string Utf8ToLatin1(std::string_view utf8);

/// Number of characters (not bytes) in a UTF-8 string.
std::size_t Utf8Length(std::string_view utf8);

/// The first `count` characters of a UTF-8 string.
std::string Utf8Left(std::string_view utf8, std::size_t count);

} // namespace trinka
