#pragma once

#include <filesystem>
#include <string_view>

namespace trinka {

/// Replaces the contents of `file` with `bytes` so that a failure leaves the old file whole: the
/// new contents go to a temporary file in the same folder, reach the disk, and only then take
/// the old file's name, permissions and owner. An existing file that could not be opened for
/// writing is left alone and counts as a failure. When the folder refuses the temporary file but
/// the existing file may be written, that file is rewritten in place instead. A target that is not
/// a regular file (a device) is written in place. Temporary files left by saves whose process has
/// gone are removed. Returns false on any failure.
bool ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes);

} // namespace trinka
