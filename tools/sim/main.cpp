// trinka-sim: plays whole games headless on the game's own rules, every seat played by the
// computer, with no pauses and no messages. Prints its speed, or with --transcript one line
// per event for an independent checker.

#include "core/gamesession.h"
#include "core/pace.h"
#include "core/tableview.h"
#include "transcript.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace trinka {
namespace {

class SimHost : public TableHost {
  public:
    void Attach(GameSession& session) { m_session = &session; }
    void Changed() override {}
    void ShowMessage(const std::string&, const std::string&, int) override {}
    // Nobody waits: a pending pace tick arrives at once.
    void RunEventsUntil(const std::function<bool()>&) override {
        if (m_session->Table().Timer2) Timer2_Timer(m_session->State());
    }
    void ProcessPendingEvents() override {}
    void PlayMenuSound() override {}
    void ReportSaveFailure() override {}
    void UnloadMainWindow() override {}
    bool Presents() const override { return false; }

  private:
    GameSession* m_session = nullptr;
};

struct Options {
    long games = 1000;
    int players = 4;
    unsigned long long seed = 1;
    bool transcript = false;
    long rounds = 100;
    GameSettings settings;
};

constexpr const char* UsageText =
    "usage: trinka-sim [--games N] [--players 2..7] [--seed S] [--draw-pile] [--open-cards]\n"
    "                  [--three-of-a-kind on|off] [--trinka-score] [--dead-mans-coin on|off]\n"
    "                  [--continue-when-human-out] [--infinite-rounds [--rounds N]] [--transcript]\n";

// A wrong call gets one line that names the option and what is wrong with it, and exit code 2.
[[noreturn]] void Fail(const std::string& problem) {
    std::fprintf(stderr, "trinka-sim: %s\n", problem.c_str());
    std::exit(2);
}

long Number(const std::string& option, const char* text, long low, long high) {
    long value = 0;
    const char* end = text + std::strlen(text);
    // from_chars takes no blanks and no plus sign: only a plain whole number passes.
    const auto [rest, error] = std::from_chars(text, end, value);
    if (rest == text || rest != end) Fail(option + ": \"" + text + "\" is not a whole number");
    if (error == std::errc::result_out_of_range || value < low || value > high)
        Fail(option + ": " + text + " is out of range " + std::to_string(low) + ".." + std::to_string(high));
    return value;
}

bool OnOff(const std::string& option, const char* text) {
    if (std::strcmp(text, "on") == 0) return true;
    if (std::strcmp(text, "off") == 0) return false;
    Fail(option + ": \"" + text + "\" is neither on nor off");
}

Options Parse(int argc, char** argv) {
    Options o;
    GameSettings& s = o.settings;
    s.UseDrawPile = false;
    s.OpenCards = false;
    s.TrinkaScore = false;
    s.InfiniteRounds = false;
    s.StopWhenHumanOut = true;
    bool roundsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) Fail(arg + ": missing value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(UsageText, stdout);
            std::exit(0);
        } else if (arg == "--games") {
            o.games = Number(arg, value(), 1, 1'000'000'000);
        } else if (arg == "--players") {
            o.players = static_cast<int>(Number(arg, value(), 2, 7));
        } else if (arg == "--seed") {
            o.seed = static_cast<unsigned long long>(Number(arg, value(), 0, 0x7fffffffL));
        } else if (arg == "--draw-pile") {
            s.UseDrawPile = true;
        } else if (arg == "--open-cards") {
            s.OpenCards = true;
        } else if (arg == "--three-of-a-kind") {
            s.ThreeOfAKind = OnOff(arg, value());
        } else if (arg == "--trinka-score") {
            s.TrinkaScore = true;
        } else if (arg == "--dead-mans-coin") {
            s.DeadMansCoin = OnOff(arg, value());
        } else if (arg == "--continue-when-human-out") {
            s.StopWhenHumanOut = false;
        } else if (arg == "--infinite-rounds") {
            s.InfiniteRounds = true;
        } else if (arg == "--rounds") {
            o.rounds = Number(arg, value(), 1, 1'000'000'000);
            roundsGiven = true;
        } else if (arg == "--transcript") {
            o.transcript = true;
        } else if (arg.starts_with("-")) {
            Fail("unknown option " + arg);
        } else {
            Fail("unexpected argument " + arg);
        }
    }
    // Only an endless game has a round cap; anywhere else it would be ignored without a word.
    if (roundsGiven && !s.InfiniteRounds) Fail("--rounds needs --infinite-rounds");
    s.PlayerCount = static_cast<std::int16_t>(o.players);
    s.GameSpeed = 0;
    s.PlayerNames = {"Sim", "P1", "P2", "P3", "P4", "P5", "P6"};
    return o;
}

} // namespace
} // namespace trinka

int main(int argc, char** argv) {
    using namespace trinka;
    const Options options = Parse(argc, argv);
    SimHost host;
    GameSession session(host, options.seed);
    host.Attach(session);
    session.Settings() = options.settings;
    const GameState& state = session.State();
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    Transcript transcript(stdout);

    GameContext& ctx = session.Context();
    ctx.settingsFile.clear(); // a simulated high score must not touch anybody's settings file
    ctx.computerPlaysHumanSeat = true;
    if (options.settings.InfiniteRounds) ctx.maxRounds = static_cast<std::int32_t>(options.rounds);
    if (options.transcript) ctx.observer = &transcript;

    long long rounds = 0;
    ResetTable(ctx);
    const auto start = std::chrono::steady_clock::now();
    for (long game = 1; game <= options.games; ++game) {
        if (options.transcript) transcript.BeginGame(game, options.players);
        session.StartGame();
        rounds += state.RoundNo;
        if (state.GameRunning) session.EndGame(); // an endless game stopped at its round cap
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!options.transcript) {
        const double s = seconds > 0 ? seconds : 1e-9;
        std::printf("rounds/s %lld games/s %lld\n", static_cast<long long>(static_cast<double>(rounds) / s),
                    static_cast<long long>(static_cast<double>(options.games) / s));
    }
    return 0;
}
