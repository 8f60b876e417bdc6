// trinka-sim: plays whole games headless on the game's own rules, every seat played by the
// computer, with no pauses and no messages. Prints its speed, or with --transcript one line
// per event for an independent checker, or with --stats how the computer players fared.

#include "core/gamesession.h"
#include "core/shuffle.h"
#include "core/tableview.h"
#include "stats.h"
#include "transcript.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace trinka {
namespace {

class SimHost : public TableHost {
  public:
    void Changed() override {}
    void ShowMessage(const std::string&, const std::string&, int) override {}
    // Nothing waits here: a table that presents nothing plays without pace ticks, and the
    // computer plays seat 0 too, so no turn waits for a click.
    void RunEventsUntil(Condition) override {}
    void ProcessPendingEvents() override {}
    void PlayMenuSound() override {}
    void ReportSaveFailure() override {}
    void UnloadMainWindow() override {}
    bool Presents() const override { return false; }
};

// The processors this process may run on: a run under taskset plays on as many threads.
int Processors() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

constexpr int MaxJobs = 256;

struct Options {
    long games = 1000;
    int players = 4;
    unsigned long long seed = 1;
    bool transcript = false;
    bool stats = false;
    int jobs = 0; ///< 0: one a processor
    long rounds = 100;
    GameSettings settings;
};

constexpr const char* UsageText =
    "usage: trinka-sim [--games N] [--players 2..7] [--seed S] [--draw-pile] [--open-cards]\n"
    "                  [--three-of-a-kind on|off] [--trinka-score] [--dead-mans-coin on|off]\n"
    "                  [--continue-when-human-out] [--infinite-rounds [--rounds N]]\n"
    "                  [--jobs N] [--kernel NAME] [--transcript | --stats]\n"
    "--jobs: the threads that play, by default one per processor the simulator may use.\n"
    "--kernel: the shuffle's version, generic, avx2 or avx512; by default the fastest this\n"
    "processor runs. --kernel list names those that run here, the default first.\n";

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
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--kernel") {
            const std::string name = value();
            if (name == "list") {
                std::printf("%s", std::string(CurrentShuffleKernel().name).c_str());
                for (const ShuffleKernel& k : ShuffleKernels())
                    if (k.runsHere() && &k != &CurrentShuffleKernel())
                        std::printf(" %s", std::string(k.name).c_str());
                std::printf("\n");
                std::exit(0);
            }
            if (!ChooseShuffleKernel(name))
                Fail(arg + ": \"" + name + "\" is not a shuffle this processor runs");
        } else if (arg == "--jobs") {
            o.jobs = static_cast<int>(Number(arg, value(), 1, MaxJobs));
        } else if (arg.starts_with("-")) {
            Fail("unknown option " + arg);
        } else {
            Fail("unexpected argument " + arg);
        }
    }
    // Only an endless game has a round cap; anywhere else it would be ignored without a word.
    if (roundsGiven && !s.InfiniteRounds) Fail("--rounds needs --infinite-rounds");
    // A table after the events would break the transcript for its checker.
    if (o.stats && o.transcript) Fail("--stats and --transcript exclude each other");
    if (o.jobs == 0) o.jobs = Processors();
    s.PlayerCount = static_cast<std::int16_t>(o.players);
    s.GameSpeed = 0;
    s.PlayerNames = {"Sim", "P1", "P2", "P3", "P4", "P5", "P6"};
    return o;
}

/// The random stream of one game: a mix of the run's seed and the game number, so that a game
/// deals the same cards whichever thread plays it and whatever came before it.
std::uint64_t GameSeed(std::uint64_t seed, long game) {
    std::uint64_t z = (seed << 32) + static_cast<std::uint64_t>(game); // SplitMix64's finaliser
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Games are handed out in blocks, so that the threads rarely meet, and a transcript is kept per
// block until every block before it has been printed.
constexpr long BlockGames = 16;

/// One thread's table: its own session, state and random source, and its own listeners.
class Player {
  public:
    explicit Player(const Options& options) : m_options(options), m_session(m_host), m_transcript(m_text) {
        m_session.Settings() = options.settings;
        GameContext& ctx = m_session.Context();
        ctx.settingsFile.clear(); // a simulated high score must not touch anybody's settings file
        ctx.computerPlaysHumanSeat = true;
        if (options.settings.InfiniteRounds) ctx.maxRounds = static_cast<std::int32_t>(options.rounds);
        if (options.transcript) ctx.observer = &m_transcript;
        if (options.stats) ctx.observer = &m_stats;
        ResetTable(ctx);
    }

    /// Plays games first..last and returns their transcript, if one was asked for.
    std::string Play(long first, long last) {
        const GameState& state = m_session.State();
        for (long game = first; game <= last; ++game) {
            m_session.Rng().Seed(GameSeed(m_options.seed, game));
            // The next game's decks may be worked out alongside this one's.
            ShuffleNextGameFrom(game < last
                                    ? std::optional(Random(GameSeed(m_options.seed, game + 1)).State())
                                    : std::nullopt);
            if (m_options.transcript) m_transcript.BeginGame(game, m_options.players);
            if (m_options.stats) m_stats.BeginGame();
            m_session.StartGame();
            m_rounds += state.RoundNo;
            if (state.GameRunning) m_session.EndGame(); // an endless game stopped at its round cap
            if (m_options.stats) m_stats.EndGame();
        }
        std::string text;
        text.swap(m_text);
        return text;
    }

    long long Rounds() const { return m_rounds; }
    const Stats& Statistics() const { return m_stats; }

  private:
    const Options& m_options;
    SimHost m_host;
    GameSession m_session;
    std::string m_text;
    Transcript m_transcript;
    Stats m_stats;
    long long m_rounds = 0;
};

/// Blocks of transcript finished out of order wait here until the one before them is printed.
class OrderedOutput {
  public:
    explicit OrderedOutput(long ahead) : m_ahead(ahead) {}

    /// Waits until `block` may be played: threads keep at most a few blocks ahead of the printing,
    /// so that a slow reader of the transcript does not make them fill the memory.
    void WaitForRoom(long block) {
        std::unique_lock lock(m_mutex);
        m_printed.wait(lock, [&] { return block - m_next < m_ahead; });
    }

    void Put(long block, std::string text) {
        std::lock_guard lock(m_mutex);
        m_done.resize(std::max(m_done.size(), static_cast<std::size_t>(block - m_next + 1)));
        m_done[static_cast<std::size_t>(block - m_next)] = std::move(text);
        m_ready.notify_one();
    }
    /// Prints the blocks in order until `blocks` of them have been printed.
    void PrintAll(long blocks) {
        std::unique_lock lock(m_mutex);
        while (m_next < blocks) {
            m_ready.wait(lock, [this] { return !m_done.empty() && m_done.front(); });
            const std::string text = std::move(*m_done.front());
            m_done.pop_front();
            ++m_next;
            lock.unlock();
            m_printed.notify_all();
            std::fwrite(text.data(), 1, text.size(), stdout);
            lock.lock();
        }
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_printed;
    std::deque<std::optional<std::string>> m_done;
    long m_next = 0;
    const long m_ahead;
};

} // namespace
} // namespace trinka

int main(int argc, char** argv) {
    using namespace trinka;
    const Options options = Parse(argc, argv);
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    const long blocks = (options.games + BlockGames - 1) / BlockGames;
    const int jobs = static_cast<int>(std::min<long>(options.jobs, blocks));
    std::atomic<long> nextBlock{0};
    OrderedOutput output(4L * jobs);
    std::vector<std::unique_ptr<Player>> players;
    for (int k = 0; k < jobs; ++k)
        players.push_back(std::make_unique<Player>(options));

    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> threads;
        for (auto& player : players) {
            threads.emplace_back([&options, &nextBlock, &output, blocks, p = player.get()] {
                for (long b = nextBlock++; b < blocks; b = nextBlock++) {
                    if (options.transcript) output.WaitForRoom(b);
                    std::string text =
                        p->Play(b * BlockGames + 1, std::min(options.games, (b + 1) * BlockGames));
                    if (options.transcript) output.Put(b, std::move(text));
                }
            });
        }
        if (options.transcript) output.PrintAll(blocks);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    long long rounds = 0;
    Stats stats;
    for (const auto& player : players) {
        rounds += player->Rounds();
        stats += player->Statistics();
    }
    if (!options.transcript) {
        const double s = seconds > 0 ? seconds : 1e-9;
        std::printf("rounds/s %lld games/s %lld cores %d\n",
                    static_cast<long long>(static_cast<double>(rounds) / s),
                    static_cast<long long>(static_cast<double>(options.games) / s), jobs);
    }
    if (options.stats) stats.Print(stdout, options.players);
    return 0;
}
