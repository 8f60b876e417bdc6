#pragma once

// What every test of the suite may share: cards and hands, the default record, a temporary
// folder with its files, and the names CTest lists table cases by.

#include "core/card.h"
#include "core/gamesettings.h"
#include "core/gamestate.h"
#include "core/observer.h"
#include "core/settingsfile.h"
#include "core/texts.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace trinka::testing {

enum : int { English = 0, German = 1, Spanish = 2, Dutch = 3, Italian = 4, French = 5 };
/// The languages every text, menu and window is translated into.
inline constexpr std::array<int, 4> CompleteLanguages = {English, German, Dutch, French};

/// Card of a suit (1 Clubs, 2 Diamonds, 3 Hearts, 4 Spades) and rank (1 Ace .. 13 King).
constexpr Card C(int suit, int rank) {
    return static_cast<Card>((suit - 1) * 13 + rank);
}

/// Three cards written the way a reader says them, rank then suit: "AC KC 10H" is the Ace and
/// King of Clubs and the Ten of Hearts. Table rows stay one line this way.
constexpr std::array<Card, 3> Cards(std::string_view text) {
    std::array<Card, 3> cards{};
    std::size_t at = 0;
    for (Card& card : cards) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        int rank = 0;
        while (text[at] >= '0' && text[at] <= '9')
            rank = rank * 10 + (text[at++] - '0');
        if (rank == 0) rank = static_cast<int>(std::string_view(" A.........JQK").find(text[at++]));
        const auto suit = std::string_view("CDHS").find(text[at++]);
        card = C(static_cast<int>(suit) + 1, rank);
    }
    return cards;
}

/// Puts three cards into a seat's hand.
inline void GiveHand(GameState& state, int seat, const std::array<Card, 3>& cards) {
    for (std::size_t k = 0; k < 3; ++k)
        state.Hand[static_cast<std::size_t>(3 * seat) + k] = cards[k];
}

/// A listener that ignores every event; a test overrides the few it watches.
class QuietObserver : public GameObserver {
  public:
    void OnDeal(std::int32_t, int, int, std::span<const Card>) override {}
    void OnTrinkaAfterDeal(int) override {}
    void OnBlindSwap(int) override {}
    void OnTurn(int, Action, int, int) override {}
    void OnSettle(const std::array<std::int16_t, 7>&) override {}
    void OnLost(std::span<const int>) override {}
    void OnTie() override {}
    void OnDeadCoin(int) override {}
    void OnOut(std::span<const int>) override {}
    void OnLostCountersReset() override {}
    void OnStopped() override {}
    void OnWinner(int) override {}
    void OnNoWinner() override {}
};

/// Names each instance of a parameterised test after its case's `name`.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trinka-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

  private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The record a first run starts from: English, since no install log names a language.
inline GameSettings Defaults() {
    InitLanguageList();
    TempFolder noInstallLog;
    GameSettings s;
    SetDefaultSettings(s, noInstallLog.path());
    return s;
}

/// Why a test that needs the immutable attribute skips where ImmutableFlag could not set it.
inline constexpr const char* ImmutableFlagUnavailable =
    "cannot set the immutable attribute (chattr +i) here: it needs root with CAP_LINUX_IMMUTABLE "
    "and a file system that supports it";

/// Sets the immutable attribute (what chattr +i does), which stops writes even for root, and
/// clears it again when it goes out of scope.
class ImmutableFlag {
  public:
    explicit ImmutableFlag(const std::filesystem::path& path) : m_path(path) { m_set = Change(true); }
    ImmutableFlag(const ImmutableFlag&) = delete;
    ImmutableFlag& operator=(const ImmutableFlag&) = delete;
    ~ImmutableFlag() {
        if (m_set) Change(false);
    }
    bool isSet() const { return m_set; }

  private:
    bool Change(bool on) const {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path m_path;
    bool m_set = false;
};

} // namespace trinka::testing

namespace trinka {

// Lets a failed comparison show the record the way the file holds it.
inline void PrintTo(const GameSettings& s, std::ostream* out) {
    *out << EncodeDataLine(s) << " names:";
    for (const auto& name : s.PlayerNames)
        *out << " [" << name << "]";
    *out << " scores:";
    for (const auto& row : s.HighScores)
        *out << " [" << row[0] << "|" << row[1] << "|" << row[2] << "|" << row[3] << "]";
}

} // namespace trinka
