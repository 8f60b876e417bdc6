#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trinka {

/// Splits text into at most `maxLines` lines. A line ends at LF, and a CR right before the LF
/// belongs to the line end; a last line without LF counts only when it is not empty.
std::vector<std::string_view> SplitLines(std::string_view bytes, std::size_t maxLines);

/// The first `maxLines` lines of a file, split as SplitLines does, each cut to its first `keep`
/// bytes. Memory and time stay bounded whatever the file holds: at most 64 KiB are read, and a
/// line not ended by then is not there. Nothing when the file cannot be opened or read, and when
/// it is not a regular file (a FIFO, a device, a folder); a link to a regular file is followed.
std::optional<std::vector<std::string>> ReadLinePrefixes(const std::filesystem::path& file,
                                                         std::size_t maxLines, std::size_t keep);

} // namespace trinka
