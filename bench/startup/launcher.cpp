/*
 * Measures the start-up of a bare Qt window against the game, and checks the game's time to first
 * paint and its memory against fixed ratios to the bare window. main builds three RunRequests and,
 * in each run, starts both probes in turns and then a separate render run, each through
 * RunInFreshFolder. Probe parses the key=value figures that a child prints and adds them to the
 * shared Samples under names such as "game.shown_ms". PrintMedians reads those names back once
 * every run has finished. While a child sleeps after its settle line, the watchIdle hook measures
 * its idle CPU from outside, and its text joins that line before the figures are parsed.
 */
#include "figures.h"
#include "runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using trinka::bench::Figures;
using trinka::bench::Samples;

// The game's median time to shown may be at most 1.5 times the bare window's, and its RSS at shown
// at most 1.3 times.
constexpr double ShownTarget = 1.5;
constexpr double RssTarget = 1.3;
// rss_kib=51200 becomes 50.0 MiB.
constexpr double KibPerMib = 1024.0;

struct Options {
    int runs = 5;
    int idleSeconds = 10;
    bool sound = true;
};

// A flag that takes a value consumes the next word. An unknown word, or --runs or --idle as the
// last word, fails. atoi gives 0 for a word that is not a number, so "--runs x" fails the final
// check, while "--idle x" turns idling off.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--runs" && hasValue)
            options.runs = std::atoi(argv[++i]);
        else if (word == "--idle" && hasValue)
            options.idleSeconds = std::atoi(argv[++i]);
        else if (word == "--no-sound")
            options.sound = false;
        else
            return false;
    }
    // An idle time of 0 is allowed and skips every idle figure, both in the probes and in the
    // medians.
    return options.runs > 0 && options.idleSeconds >= 0;
}

std::string Platform() {
    // A set but empty QT_QPA_PLATFORM falls through to the DISPLAY test. The result is only
    // printed in the header line.
    if (const char* chosen = std::getenv("QT_QPA_PLATFORM"); chosen && *chosen) return chosen;
    return std::getenv("DISPLAY") ? "xcb" : "(none: set DISPLAY or QT_QPA_PLATFORM)";
}

// The probe has settled and now sleeps: its CPU over the idle time, read without waking it.
std::string WatchIdle(pid_t child, int idleSeconds) {
    // Runs on the launcher's own thread from inside onLine, so the pipe is not read for the whole
    // sleep. The wall time is taken around both reads, so the percentage uses the time that really
    // passed.
    const auto start = std::chrono::steady_clock::now();
    const double before = trinka::bench::ProcessCpuMs(child);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const double after = trinka::bench::ProcessCpuMs(child);
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // When the child cannot be read, it adds nothing to the line, and Probe then skips the idle
    // figures.
    if (std::isnan(before) || std::isnan(after)) return {};
    char figures[96];
    // The text begins with a blank, so once it is appended to the settle line it reads as more
    // key=value pairs. For example, reads of 120.00 and 121.50 ms over a 10 s sleep give "
    // idle_ms=10000.3 idle_cpu_ms=1.50".
    std::snprintf(figures, sizeof figures, " idle_ms=%.1f idle_cpu_ms=%.2f", wallMs, after - before);
    return figures;
}

// One probe run: its figures, with the start-to-shown time measured from the launcher's stamp.
bool Probe(const std::string& label, const trinka::bench::RunRequest& request, Samples& samples,
           int idleSeconds) {
    std::string error;
    const auto result = RunInFreshFolder(request, error);
    if (!result) {
        std::fprintf(stderr, "%s: %s\n", label.c_str(), error.c_str());
        return false;
    }
    const Figures figures = trinka::bench::ParseFigures(result->output);
    if (!figures.count("shown_ns") || !figures.count("rss_kib")) {
        std::fprintf(stderr, "%s: no figures in its output: %s\n", label.c_str(), result->output.c_str());
        return false;
    }
    // Both stamps come from CLOCK_MONOTONIC, so they subtract across processes. With execNs
    // 1,000,000,000 and shown_ns 1,180,000,000, the result is 180.0 ms.
    const double shownMs = (figures.at("shown_ns") - static_cast<double>(result->execNs)) / 1e6;
    // A missing stamp counts as 0 ms instead of failing the run.
    const auto since = [&](const char* stamp) {
        return figures.count(stamp) ? (figures.at(stamp) - static_cast<double>(result->execNs)) / 1e6 : 0;
    };
    const double loadMs = since("main_ns");
    const double appMs = since("app_ns");
    samples.Add(label + ".shown_ms", shownMs);
    samples.Add(label + ".load_ms", loadMs);
    samples.Add(label + ".app_ms", appMs);
    samples.Add(label + ".rss_mib", figures.at("rss_kib") / KibPerMib);
    samples.Add(label + ".hwm_mib", figures.at("hwm_kib") / KibPerMib);
    std::printf("  %-5s shown %7.1f ms (main at %5.1f, app at %5.1f)   RSS %5.1f MiB (peak %5.1f)",
                label.c_str(), shownMs, loadMs, appMs, figures.at("rss_kib") / KibPerMib,
                figures.at("hwm_kib") / KibPerMib);
    if (idleSeconds > 0 && figures.count("idle_cpu_ms") && figures.count("idle_ms")) {
        // An idle_cpu_ms of 1.5 over an idle_ms of 10000 gives 0.015 %.
        const double percent = 100.0 * figures.at("idle_cpu_ms") / figures.at("idle_ms");
        const double settleMs = figures.count("settle_cpu_ms") ? figures.at("settle_cpu_ms") : 0;
        samples.Add(label + ".idle_pct", percent);
        samples.Add(label + ".settle_cpu_ms", settleMs);
        std::printf("   settling %5.1f ms, then idle CPU %5.2f ms = %.3f %%", settleMs,
                    figures.at("idle_cpu_ms"), percent);
    }
    // Only the game run is expected to leave a settings file in its fresh folder.
    if (label == "game" && !result->settingsWritten) std::printf("   (no trinka.ini written at close!)");
    std::printf("\n");
    return true;
}

// A game run with --render, no idle arguments and no watcher. It fails unless render_ms appears in
// the output.
bool ProbeRenders(const trinka::bench::RunRequest& request, Samples& samples) {
    std::string error;
    const auto result = RunInFreshFolder(request, error);
    // An empty Figures map when the run failed lets one test cover both failures. The message then
    // shows the error, or the child's output when the run succeeded but printed no render figures.
    const Figures figures = result ? trinka::bench::ParseFigures(result->output) : Figures{};
    if (!result || !figures.count("render_ms")) {
        std::fprintf(stderr, "render run: %s\n", result ? result->output.c_str() : error.c_str());
        return false;
    }
    samples.Add("render_ms", figures.at("render_ms"));
    samples.Add("render_again_ms", figures.at("render_again_ms"));
    std::printf("  cards 61 renders %6.1f ms, again %6.1f ms (separate run)\n", figures.at("render_ms"),
                figures.at("render_again_ms"));
    return true;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

void PrintMedians(const Samples& samples, const Options& options) {
    const auto median = [&](const std::string& name) { return samples.MedianOf(name); };
    std::printf("\nMedians of %d runs            bare       game   game/bare   target\n", options.runs);
    // With bare at 120 ms and game at 168 ms, the ratio is 1.40, which meets the 1.5 target.
    const double shownRatio = median("game.shown_ms") / median("bare.shown_ms");
    std::printf("time to shown (ms)      %10.1f %10.1f %10.2f    <= %.1f x   %s\n", median("bare.shown_ms"),
                median("game.shown_ms"), shownRatio, ShownTarget, Verdict(shownRatio <= ShownTarget));
    std::printf("  of it exec to main    %10.1f %10.1f %10.2f\n", median("bare.load_ms"),
                median("game.load_ms"), median("game.load_ms") / median("bare.load_ms"));
    std::printf("  of it exec to app     %10.1f %10.1f %10.2f\n", median("bare.app_ms"),
                median("game.app_ms"), median("game.app_ms") / median("bare.app_ms"));
    std::printf("  fastest run           %10.1f %10.1f %10.2f\n", samples.MinOf("bare.shown_ms"),
                samples.MinOf("game.shown_ms"),
                samples.MinOf("game.shown_ms") / samples.MinOf("bare.shown_ms"));
    const double rssRatio = median("game.rss_mib") / median("bare.rss_mib");
    std::printf("RSS at shown (MiB)      %10.1f %10.1f %10.2f    <= %.1f x   %s\n", median("bare.rss_mib"),
                median("game.rss_mib"), rssRatio, RssTarget, Verdict(rssRatio <= RssTarget));
    std::printf("peak RSS (MiB)          %10.1f %10.1f %10.2f\n", median("bare.hwm_mib"),
                median("game.hwm_mib"), median("game.hwm_mib") / median("bare.hwm_mib"));
    if (options.idleSeconds > 0) {
        const double idle = median("game.idle_pct");
        // One decimal is what a 10 s window resolves, so the target is met when that rounds to zero.
        std::printf("idle CPU over %2d s (%%)  %10.2f %10.2f %10s    0.0 %%     %s\n", options.idleSeconds,
                    median("bare.idle_pct"), idle, "-", Verdict(std::round(idle * 10) == 0));
        // Printed beside the idle line but given no verdict: settling is start-up work, not
        // idling.
        std::printf("  CPU in the 1 s before (ms) %5.1f %10.1f   (settling after the first paint)\n",
                    median("bare.settle_cpu_ms"), median("game.settle_cpu_ms"));
    }
    // Renders come only from the game runs, so the bare column holds "-".
    std::printf("61 card renders (ms)    %10s %10.1f   (separate run, not in the shown time)\n", "-",
                median("render_ms"));
    std::printf("  the same again (ms)   %10s %10.1f   (warm caches)\n", "-", median("render_again_ms"));
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--runs N] [--idle SECONDS] [--no-sound]\n", argv[0]);
        return 2;
    }
    // The probe programs are looked up beside the launcher's own executable, found through
    // /proc/self/exe.
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path soundFile = TRINKA_SOUND_FILE;
    // Only the game gets the sound file, as copyIn, so it is copied into each fresh folder. An
    // absent file or --no-sound runs the game without it.
    const bool sound = options.sound && fs::exists(soundFile);
    // Without the idle arguments the probes idle for 0 s and quit right after the first paint.
    const std::vector<std::string> idle =
        options.idleSeconds > 0 ? std::vector<std::string>{"--idle", std::to_string(options.idleSeconds)}
                                : std::vector<std::string>{};
    // An idling probe sleeps the idle time and more before quitting, so the timeout grows with it.
    const auto timeout = std::chrono::seconds(options.idleSeconds + 60);
    // Only the line that carries settle_cpu_ms gets an idle reading. The probe prints that line
    // and then sleeps the idle time plus half a second, so the sleep here falls inside the probe's
    // sleep.
    const auto watchIdle = [&](pid_t child, const std::string& line) {
        return line.find("settle_cpu_ms=") == std::string::npos ? std::string{}
                                                                : WatchIdle(child, options.idleSeconds);
    };
    const trinka::bench::RunRequest bare{here / "trinka-bench-bare", idle, {}, timeout, watchIdle};
    const trinka::bench::RunRequest game{here / "trinka-bench-game", idle, sound ? soundFile : fs::path{},
                                         timeout, watchIdle};
    const trinka::bench::RunRequest renders{here / "trinka-bench-game", {"--render"}, {}, timeout, {}};

    std::printf(
        "Trinka start-up against a bare Qt window: %d runs each, platform %s, idle %d s, sound file %s\n",
        options.runs, Platform().c_str(), options.idleSeconds, sound ? "present" : "absent");
    std::fflush(stdout);
    Samples samples;
    for (int run = 1; run <= options.runs; ++run) {
        std::printf("run %d\n", run);
        // A program that starts right after another's idle spell starts on a sleepy CPU; taking
        // turns at going first gives both the same share of that.
        const bool bareFirst = run % 2 == 1;
        const auto probe = [&](bool isBare) {
            return Probe(isBare ? "bare" : "game", isBare ? bare : game, samples, options.idleSeconds);
        };
        // The || chain stops at the first failed run, and the launcher then exits with 1 and
        // prints no medians.
        if (!probe(bareFirst) || !probe(!bareFirst) || !ProbeRenders(renders, samples)) return 1;
        std::fflush(stdout);
    }
    PrintMedians(samples, options);
    return 0;
}
