#pragma once

#include <cstdint>
#include <ctime>

namespace trinka::bench {

/// CLOCK_MONOTONIC in nanoseconds: one clock for every process on the machine, so a launcher's
/// time stamp and a probe's time stamp can be subtracted.
inline std::int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace trinka::bench
