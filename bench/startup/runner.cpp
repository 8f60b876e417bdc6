/*
 * Runs one program as a child in a new temporary folder and captures its stdout through a pipe.
 * The child's time stamp just before exec is kept in a shared page. TempFolder, Fd and SharedStamp
 * release their folder, descriptor and mapping on every return path of RunInFreshFolder. The
 * parent reads the pipe until end of file or the deadline, and TakeOutput passes each whole line
 * to the request's onLine hook. It then reaps the child and turns a timeout or a non-zero exit
 * into an error. ProcessCpuMs reads another process's CPU time from /proc without signalling it.
 */
#include "runner.h"
#include "monoclock.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trinka::bench {
namespace {

namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "trinka-bench-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place. On failure the path stays empty, which
        // RunInFreshFolder treats as a failed preparation.
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // Removes whatever the child left in the folder. Errors in the removal are ignored.
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return m_path; }

  private:
    fs::path m_path;
};

class Fd {
  public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    // -1 marks that nothing is held, so a descriptor is closed at most once.
    void Reset() {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
    }

  private:
    int m_fd;
};

// The child writes its pre-exec time stamp here; a pipe would cost a write after the stamp.
class SharedStamp {
  public:
    // An anonymous shared mapping stays shared across fork, so the child's write is seen by the
    // parent.
    SharedStamp()
        : m_stamp(static_cast<std::int64_t*>(mmap(nullptr, sizeof(std::int64_t), PROT_READ | PROT_WRITE,
                                                  MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {}
    ~SharedStamp() {
        if (Valid()) munmap(m_stamp, sizeof(std::int64_t));
    }
    SharedStamp(const SharedStamp&) = delete;
    SharedStamp& operator=(const SharedStamp&) = delete;
    // mmap reports failure as MAP_FAILED, not as a null pointer.
    bool Valid() const { return m_stamp != MAP_FAILED; }
    volatile std::int64_t& Value() { return *m_stamp; }

  private:
    std::int64_t* m_stamp;
};

std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    // The text is "signal " followed by strsignal's name for the signal.
    if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Hands each whole line to the request's watcher as it arrives; a partial line waits for its end.
void TakeOutput(const RunRequest& request, pid_t child, std::string& pending, RunResult& result) {
    // With pending "a=1\nb=", only "a=1" is taken and "b=" waits for the rest of its line.
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        result.output += line;
        // The hook's text goes before the newline, so it extends the same line.
        if (request.onLine) result.output += request.onLine(child, line);
        result.output += '\n';
    }
}

} // namespace

double ProcessCpuMs(pid_t process) {
    const fs::path tasks = fs::path("/proc") / std::to_string(process) / "task";
    std::error_code failed;
    double totalNs = 0;
    bool any = false;
    // The error_code form does not throw: a process that is gone leaves no tasks to add up, and
    // the result is NaN.
    for (const auto& task : fs::directory_iterator(tasks, failed)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runNs = 0;
        // The first number in schedstat is the task's time on the CPU, in nanoseconds.
        if (schedstat >> runNs) {
            totalNs += runNs;
            any = true;
        }
    }
    return any ? totalNs / 1e6 : NAN;
}

std::optional<RunResult> RunInFreshFolder(const RunRequest& request, std::string& error) {
    TempFolder folder;
    SharedStamp stamp;
    int ends[2];
    // With O_CLOEXEC both pipe ends close at exec. The copy that dup2 makes as stdout does not
    // carry the flag, so the child keeps only that copy.
    if (folder.Path().empty() || !stamp.Valid() || pipe2(ends, O_CLOEXEC) != 0) {
        error = std::string("cannot prepare a run: ") + std::strerror(errno);
        return std::nullopt;
    }
    Fd readEnd(ends[0]), writeEnd(ends[1]);
    if (!request.copyIn.empty()) {
        std::error_code failed;
        fs::copy_file(request.copyIn, folder.Path() / request.copyIn.filename(), failed);
        if (failed) {
            error = "cannot copy " + request.copyIn.string() + ": " + failed.message();
            return std::nullopt;
        }
    }

    // Everything the child needs is built before the fork, so that between the stamp and exec
    // there is nothing left to do.
    std::vector<std::string> words{request.program.string()};
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    // The argv pointers point into words, which must stay alive until execv.
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string directory = folder.Path().string();

    const pid_t child = fork();
    if (child < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (child == 0) {
        // 126 for a failed set-up and 127 for a failed exec. Both are non-zero, so the parent
        // reports them as "ended with exit code".
        if (chdir(directory.c_str()) != 0 || dup2(writeEnd.Get(), STDOUT_FILENO) < 0) _exit(126);
        // The stamp is the last step before execv, so exec itself is counted in the child's
        // measured time.
        stamp.Value() = MonotonicNs();
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must drop its write end, or read would never see end of file after the child
    // exits.
    writeEnd.Reset();

    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + request.timeout;
    bool timedOut = false;
    char buffer[4096];
    std::string pending;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The deadline also counts time spent inside onLine. After the kill, waitpid below reaps
        // the child.
        if (left.count() <= 0) {
            timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        pollfd watch{readEnd.Get(), POLLIN, 0};
        // poll returning 0 on timeout loops back to the deadline check.
        const int ready = poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t got = read(readEnd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // End of file, once the child's stdout is closed, ends the reading.
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        TakeOutput(request, child, pending, result);
    }
    // A last line without a newline is kept but never passed to onLine.
    result.output += pending;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Read after the child has ended. It stays 0 if the child failed before stamping, because an
    // anonymous mapping starts zeroed.
    result.execNs = stamp.Value();
    // Checked before the TempFolder destructor removes the folder.
    result.settingsWritten = fs::exists(folder.Path() / "trinka.ini");

    if (timedOut) {
        error = request.program.filename().string() + " did not finish within " +
                std::to_string(request.timeout.count()) + " s";
        return std::nullopt;
    }
    // A killed child, or one that exits non-zero, discards its output and returns only the error.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = request.program.filename().string() + " ended with " + Describe(status);
        return std::nullopt;
    }
    return result;
}

} // namespace trinka::bench
