#pragma once

#include <QString>

namespace trinka {

/// Starts playing a wave file and returns at once. Returns false, and plays nothing, when the file
/// is missing or is not a wave file; a missing audio device simply stays silent.
bool PlaySoundFile(const QString& path);

} // namespace trinka
