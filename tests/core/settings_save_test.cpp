/*
 * Checks that SaveSettings either writes the whole encoded record or fails and leaves the target's
 * folder byte for byte as it was. Snapshot records every entry of the folder before and after a
 * save, so a partial write, a stray temporary or a changed file all show as a difference. Saves
 * that must not change the test process's own limits or identity run in a forked child through
 * EXPECT_EXIT. The child reports 1 for success, 0 for failure and 2 when its setup failed. Tests
 * that need the immutable attribute skip where ImmutableFlag cannot set it.
 */
#include "core/gamesettings.h"
#include "core/settingsfile.h"
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trinka {
namespace {

using testing::ImmutableFlag;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The bytes a target holds before a save, compared again after a failed save to show nothing was
// written.
constexpr const char* Previous = "previous settings\r\n";

// What every save here writes: the defaults with a name beyond ASCII and seven players.
GameSettings Record() {
    // Every save and every expected byte string in these tests come from this one record, so
    // encoding it again gives exactly what a successful save must write.
    GameSettings s = testing::Defaults();
    s.PlayerNames[0] = "Zo\xc3\xab";
    s.PlayerCount = 7;
    return s;
}

// Every entry of a folder with its bytes, so that any change or left-over file shows.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Only direct entries are listed, and a subfolder shows only as the marker, so changes
        // inside a subfolder are not compared.
        entries[entry.path().filename().string()] =
            entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
    }
    return entries;
}

// Runs in a child process: exits with 0 when the save failed, 1 when it succeeded.
[[noreturn]] void SaveUnderFileSizeLimit(const std::filesystem::path& file, rlim_t bytes) {
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
    // child, so the child reaches _exit and reports the save's own result.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    // Exit code 2 matches neither expected code, so a limit that cannot be set fails the test
    // instead of passing it.
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    ::_exit(SaveSettings(Record(), file) ? 1 : 0);
}

[[noreturn]] void SaveAsNobody(const std::filesystem::path& file) {
    // Only when running as root, the group is changed before the user, because after setuid the
    // process could no longer change its group. Without root the save runs as the current user.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(SaveSettings(Record(), file) ? 1 : 0);
}

using ImmutableFlags = std::vector<std::unique_ptr<ImmutableFlag>>;

// One way to make the target or its folder unwritable, named for the test listing.
struct FailureCase {
    const char* name;
    // Prepares the folder and returns where to save; the flags are cleared afterwards.
    std::function<std::filesystem::path(const TempFolder&, ImmutableFlags&)> prepare;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailureTest, FailsAndLeavesEverythingAsItWas) {
    TempFolder folder;
    // Declared after the folder, so the flags are destroyed first and the attribute is cleared
    // before TempFolder removes the folder.
    ImmutableFlags flags;
    // prepare runs before the check so the flags it pushed exist. A flag that could not be set
    // skips the case, because the save could then succeed or fail for another reason.
    const std::filesystem::path target = GetParam().prepare(folder, flags);
    for (const auto& flag : flags) {
        if (!flag->isSet()) GTEST_SKIP() << testing::ImmutableFlagUnavailable;
    }
    const auto before = Snapshot(folder.path());

    // Both checks are needed: a save that returns false but truncates the file or leaves a
    // temporary would still fail the comparison.
    EXPECT_FALSE(SaveSettings(Record(), target));
    EXPECT_EQ(Snapshot(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureTest,
    ::testing::Values(
        FailureCase{"ImmutableFile",
                    [](const TempFolder& f, ImmutableFlags& flags) {
                        // An immutable file cannot be opened for writing or replaced by a rename,
                        // even by root.
                        WriteBytes(f / "trinka.ini", Previous);
                        flags.push_back(std::make_unique<ImmutableFlag>(f / "trinka.ini"));
                        return f / "trinka.ini";
                    }},
        FailureCase{"ImmutableFileInImmutableFolder",
                    [](const TempFolder& f, ImmutableFlags& flags) {
                        std::filesystem::create_directory(f / "game");
                        WriteBytes(f / "game" / "trinka.ini", Previous);
                        flags.push_back(std::make_unique<ImmutableFlag>(f / "game" / "trinka.ini"));
                        // With the folder immutable too, neither a new file beside the target nor
                        // a rewrite of the target is possible.
                        flags.push_back(std::make_unique<ImmutableFlag>(f / "game"));
                        return f / "game" / "trinka.ini";
                    }},
        FailureCase{"FolderWhereTheFileShouldBe",
                    [](const TempFolder& f, ImmutableFlags&) {
                        // A folder standing in the target's place must be neither replaced nor
                        // removed by the save.
                        std::filesystem::create_directory(f / "trinka.ini");
                        return f / "trinka.ini";
                    }},
        FailureCase{"MissingFolder",
                    [](const TempFolder& f, ImmutableFlags&) { return f / "missing" / "trinka.ini"; }}),
    testing::CaseName);

TEST(SettingsSaveTest, FullDeviceFails) {
    // Every write to /dev/full fails for lack of space. The second check confirms the save left it
    // a device and did not replace it with a file.
    EXPECT_FALSE(SaveSettings(Record(), "/dev/full"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(SettingsSaveTest, WriteCutShortByTheFileSizeLimitKeepsThePreviousFile) {
    TempFolder folder;
    WriteBytes(folder / "trinka.ini", Previous);
    const auto before = Snapshot(folder.path());
    // The limit stops the write half way, as a full disk would; only the child process carries it.
    EXPECT_EXIT(SaveUnderFileSizeLimit(folder / "trinka.ini", 200), ::testing::ExitedWithCode(0), "");
    // The child exits 0 only when the save reported failure, and the folder must still hold the
    // previous bytes with no leftover temporary.
    EXPECT_EQ(Snapshot(folder.path()), before);
    EXPECT_GT(EncodeSettingsFile(Record()).size(), 200u) << "the limit must fall inside the file";
}

// Folder and file modes for a save by another user, and whether that save is expected to succeed.
struct OtherUserCase {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
    bool saved;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const OtherUserCase& c, std::ostream* os) {
    *os << c.name;
}

class OtherUserTest : public ::testing::TestWithParam<OtherUserCase> {};

TEST_P(OtherUserTest, OnlyTheTargetsOwnModeDecides) {
    TempFolder folder;
    // Whether or not the folder lets anyone add and rename files, the target's mode alone decides.
    ASSERT_EQ(::chmod(folder.path().c_str(), GetParam().folderMode), 0);
    const auto file = folder / "trinka.ini";
    WriteBytes(file, Previous);
    ASSERT_EQ(::chmod(file.c_str(), GetParam().fileMode), 0);

    // The child's exit code is the save's result: 1 when it saved and 0 when it failed.
    EXPECT_EXIT(SaveAsNobody(file), ::testing::ExitedWithCode(GetParam().saved ? 1 : 0), "");
    EXPECT_EQ(ReadBytes(file), GetParam().saved ? EncodeSettingsFile(Record()) : Previous);
    // A single entry means that no temporary was left behind, whichever way the save went.
    EXPECT_EQ(Snapshot(folder.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherUserTest,
                         ::testing::Values(OtherUserCase{"ReadOnly", 0777, 0444, false},
                                           OtherUserCase{"Writable", 0777, 0666, true},
                                           OtherUserCase{"ReadOnlyInClosedFolder", 0755, 0444, false},
                                           OtherUserCase{"WritableInClosedFolder", 0755, 0666, true}),
                         testing::CaseName);

class PermissionTest : public ::testing::TestWithParam<mode_t> {};

TEST_P(PermissionTest, ReplacedFileKeepsItsMode) {
    TempFolder folder;
    const auto file = folder / "trinka.ini";
    WriteBytes(file, Previous);
    ASSERT_EQ(::chmod(file.c_str(), GetParam()), 0);

    ASSERT_TRUE(SaveSettings(Record(), file));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type bits that st_mode also carries.
    EXPECT_EQ(after.st_mode & 07777, GetParam());
    EXPECT_EQ(ReadBytes(file), EncodeSettingsFile(Record()));
    EXPECT_EQ(Snapshot(folder.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Modes, PermissionTest, ::testing::Values(0600, 0640, 0604, 0664));

TEST(SettingsSaveTest, SaveThroughALinkReplacesTheFileItNames) {
    TempFolder folder;
    WriteBytes(folder / "real.ini", Previous);
    // A relative link target resolves against the link's own folder, so the link names real.ini
    // beside it.
    std::filesystem::create_symlink("real.ini", folder / "trinka.ini");

    ASSERT_TRUE(SaveSettings(Record(), folder / "trinka.ini"));
    // The link itself must survive; only the file it names receives the new bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "trinka.ini"));
    EXPECT_EQ(ReadBytes(folder / "real.ini"), EncodeSettingsFile(Record()));
    GameSettings loaded;
    LoadSettings(loaded, folder / "trinka.ini");
    EXPECT_EQ(loaded.PlayerNames[0], "Zo\xc3\xab");
    EXPECT_EQ(loaded.PlayerCount, 7);
}

// Forks a child that exits at once and reaps it, giving a process id whose process has already
// ended.
pid_t PidOfAnExitedChild() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// For example, pid 1234 and count 0 give ".trinka.ini.1234-0.tmp", the name form these tests
// expect the save's temporaries to have.
std::string TemporaryName(pid_t pid, int count) {
    return ".trinka.ini." + std::to_string(pid) + "-" + std::to_string(count) + ".tmp";
}

TEST(SettingsSaveTest, FolderClosedToNewFilesGetsTheFileRewrittenInPlace) {
    TempFolder folder;
    const auto file = folder / "trinka.ini";
    WriteBytes(file, Previous);
    // The leftover is written before the folder is made immutable, so it is still present during
    // the save.
    WriteBytes(folder / TemporaryName(PidOfAnExitedChild(), 0), "half a save");
    // No file can be created, renamed or removed in an immutable folder, so the save can only
    // write the existing file in place.
    const ImmutableFlag flag(folder.path());
    if (!flag.isSet()) GTEST_SKIP() << testing::ImmutableFlagUnavailable;

    ASSERT_TRUE(SaveSettings(Record(), file));
    EXPECT_EQ(ReadBytes(file), EncodeSettingsFile(Record()));
    EXPECT_EQ(Snapshot(folder.path()).size(), 2u) << "no temporary file; the leftover cannot go either";
}

TEST(SettingsSaveTest, SaveRemovesOnlyTheTemporariesOfProcessesThatAreGone) {
    TempFolder folder;
    const pid_t gone = PidOfAnExitedChild();
    ASSERT_GT(gone, 0);
    WriteBytes(folder / "trinka.ini", Previous);
    // This leftover has the temporary name form and its process has ended, so the save is expected
    // to remove it.
    WriteBytes(folder / TemporaryName(gone, 0), "half a save");
    // Our own save could be under way; the rest are not names this target's saves give.
    const std::set<std::string> kept = {
        "trinka.ini", TemporaryName(::getpid(), 3), TemporaryName(gone, 1) + ".bak",
        ".trinka.ini.0" + std::to_string(gone) + "-0.tmp", ".other.ini." + std::to_string(gone) + "-0.tmp"};
    // Each kept name differs from a removable one in a single way: a live process id, an extra
    // suffix, a leading zero before the id, or another base name.
    for (const auto& name : kept)
        if (name != "trinka.ini") WriteBytes(folder / name, "kept");
    // A folder with a removable name checks that the save deletes only regular files.
    std::filesystem::create_directory(folder / TemporaryName(gone, 2));

    ASSERT_TRUE(SaveSettings(Record(), folder / "trinka.ini"));
    std::set<std::string> left;
    // The folder is left out here and checked separately below.
    for (const auto& [name, bytes] : Snapshot(folder.path()))
        if (name != TemporaryName(gone, 2)) left.insert(name);
    EXPECT_EQ(left, kept);
    EXPECT_TRUE(std::filesystem::is_directory(folder / TemporaryName(gone, 2))) << "only files are removed";
}

} // namespace
} // namespace trinka
