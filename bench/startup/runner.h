#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trinka::bench {

struct RunRequest {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::filesystem::path copyIn; ///< a file put into the fresh folder first; empty for none
    std::chrono::seconds timeout{60};
};

struct RunResult {
    std::int64_t execNs = 0;      ///< the child's CLOCK_MONOTONIC just before exec
    std::string output;           ///< everything the child wrote on stdout
    bool settingsWritten = false; ///< the fresh folder held trinka.ini when the child had ended
};

/// Runs `request.program` in a fresh temporary working folder, removed afterwards. Returns nothing
/// and sets `error` when the program could not start, timed out or did not exit with 0.
std::optional<RunResult> RunInFreshFolder(const RunRequest& request, std::string& error);

} // namespace trinka::bench
