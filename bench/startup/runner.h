#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace trinka::bench {

struct RunRequest {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::filesystem::path copyIn; ///< a file put into the fresh folder first; empty for none
    std::chrono::seconds timeout{60};
    /// Called with each whole line the child writes, while it runs; what it returns is added to the
    /// output after that line. May take its time: the child's output waits in the pipe meanwhile.
    std::function<std::string(pid_t child, const std::string& line)> onLine;
};

struct RunResult {
    std::int64_t execNs = 0;      ///< the child's CLOCK_MONOTONIC just before exec
    std::string output;           ///< everything the child wrote on stdout
    bool settingsWritten = false; ///< the fresh folder held trinka.ini when the child had ended
};

/// The CPU time a running process has used so far, summed over its threads from the scheduler's
/// nanosecond counts; reading it does not wake the process. NaN when the process cannot be read.
double ProcessCpuMs(pid_t process);

/// Runs `request.program` in a fresh temporary working folder, removed afterwards. Returns nothing
/// and sets `error` when the program could not start, timed out or did not exit with 0.
std::optional<RunResult> RunInFreshFolder(const RunRequest& request, std::string& error);

} // namespace trinka::bench
