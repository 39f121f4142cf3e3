/*
 * Starts the program under test with fork and execv on POSIX systems and collects how the run
 * went. RunLedbuckCalc prepares temporary files or pipes, forks a child that moves them onto
 * descriptors 0, 1 and 2, then gathers the output, waits with a deadline and fills RunResult.
 * Conversation keeps a pipe in each direction open for line-by-line exchange until Finish or the
 * destructor. Unused pipe ends must be closed in each process, as end of input or a vanished
 * reader is noticed only once the last copy is gone.
 */
#include "cli_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cli_process {

namespace {

// A temporary file removed again when done with.
class TempFile {
public:
    TempFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ledbuck-cli-XXXXXX").string();
        // mkstemp replaces the X characters in pattern itself, so the path is copied only
        // afterwards. The descriptor merely stays open until destruction; reading and writing go
        // through the path.
        fd_ = ::mkstemp(pattern.data());
        path_ = pattern;
    }
    ~TempFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        std::filesystem::remove(path_);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return path_; }
    std::string Contents() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    int fd_ = -1;
    std::string path_;
};

std::vector<char*> Argv(const std::vector<std::string>& args)
{
    // The pointers refer to the strings in args, which must outlive the result. Callers build this
    // before fork because it allocates memory, which the child must not do.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(LEDBUCK_CALC_EXE));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// In a child after fork: only async-signal-safe calls until exec.
[[noreturn]] void Exec(const std::vector<char*>& argv, bool ignoreSigpipe)
{
    // An ignored signal stays ignored across exec, so both cases are set explicitly and the test
    // runner's own setting does not leak through. If execv fails, the run ends with status 127.
    std::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

void MoveTo(int fd, int target)
{
    // open may return the target number itself if it was free; closing it then would take away the
    // stream just set up.
    if (fd != target) {
        ::dup2(fd, target);
        ::close(fd);
    }
}

// Writes all of bytes to fd; false once the reader has gone.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the run's input to fd from a process of its own: for ever, until it
// dies of SIGPIPE once the reader has gone, or once with its further input.
pid_t StartWriter(int fd, const Run& run)
{
    // A separate process lets the parent read output and wait while a full pipe blocks the writer.
    // With endlessInput, run.input must not be empty, or the loop spins without writing.
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        if (run.endlessInput) {
            while (WriteAll(fd, run.input)) {
            }
            ::_exit(0);
        }
        bool open = WriteAll(fd, run.input);
        for (const auto& [text, times] : run.repeatedInput)
            for (std::size_t i = 0; open && i < times; ++i)
                open = WriteAll(fd, text);
        ::_exit(0);
    }
    return pid;
}

// Waits for pid until the deadline, then kills it.
bool WaitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline, int& status, rusage& usage)
{
    for (;;) {
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            return true;
        if (done < 0 && errno != EINTR)
            return false;
        // A late child is killed and then reaped with a blocking wait, so no zombie remains.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

bool HaveDevFull()
{
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0)
        return false;
    const bool refuses = ::write(fd, "x", 1) < 0 && errno == ENOSPC;
    ::close(fd);
    return refuses;
}

RunResult RunLedbuckCalc(const Run& run)
{
    const bool piped = run.endlessInput || run.pipedInput;
    TempFile in, out, err;
    if (!piped) {
        // This stream's scope ends before the fork, which flushes the file before the child opens
        // it.
        std::ofstream file(in.path(), std::ios::binary);
        file << run.input;
        for (const auto& [text, times] : run.repeatedInput)
            for (std::size_t i = 0; i < times; ++i)
                file << text;
    }
    int inputPipe[2] = {-1, -1};
    if (piped && ::pipe(inputPipe) != 0)
        return {};
    int outputPipe[2] = {-1, -1};
    // O_NONBLOCK belongs to the open pipe end that fork and dup2 share, so setting it here also
    // holds in the child. A reading end closed before the fork leaves no process holding one.
    if (run.output == Output::PipeWithoutReader || run.output == Output::SlowNonBlockingPipe) {
        if (::pipe(outputPipe) != 0)
            return {};
        if (run.output == Output::PipeWithoutReader)
            ::close(outputPipe[0]);
        else
            ::fcntl(outputPipe[1], F_SETFL, O_NONBLOCK);
    }
    const std::vector<char*> argv = Argv(run.args);

    const pid_t pid = ::fork();
    if (pid == 0) {
        int stdinFd = -1;
        if (piped) {
            ::close(inputPipe[1]);
            stdinFd = inputPipe[0];
        } else {
            stdinFd = ::open(run.inputIsDirectory ? "/" : in.path().c_str(), O_RDONLY);
        }
        MoveTo(stdinFd, 0);
        switch (run.output) {
        case Output::File: MoveTo(::open(out.path().c_str(), O_WRONLY | O_TRUNC), 1); break;
        case Output::DevFull: MoveTo(::open("/dev/full", O_WRONLY), 1); break;
        case Output::Closed: ::close(1); break;
        case Output::PipeWithoutReader: MoveTo(outputPipe[1], 1); break;
        case Output::SlowNonBlockingPipe:
            ::close(outputPipe[0]);
            MoveTo(outputPipe[1], 1);
            break;
        }
        MoveTo(::open(err.path().c_str(), O_WRONLY | O_TRUNC), 2);
        Exec(argv, run.ignoreSigpipe);
    }

    pid_t writer = -1;
    // The reading end is closed before the writer is forked; a copy left here or in the writer
    // would keep SIGPIPE from ever coming. Closing the writing end next lets the program see end
    // of input when the writer exits.
    if (piped) {
        ::close(inputPipe[0]);
        writer = StartWriter(inputPipe[1], run);
        ::close(inputPipe[1]);
    }
    RunResult result;
    if (run.output == Output::PipeWithoutReader)
        ::close(outputPipe[1]);
    if (run.output == Output::SlowNonBlockingPipe) {
        // Lets the pipe fill up first, then reads it to the end.
        ::close(outputPipe[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        char buf[1 << 16];
        for (ssize_t n; (n = ::read(outputPipe[0], buf, sizeof buf)) != 0;)
            if (n > 0)
                result.out.append(buf, static_cast<std::size_t>(n));
            else if (errno != EINTR)
                break;
        ::close(outputPipe[0]);
    }

    int status = 0;
    rusage usage{};
    result.timedOut = !WaitUntil(pid, std::chrono::steady_clock::now() + kRunTimeout, status, usage);
    // The writer may still be blocked or looping. One that has already exited keeps its pid until
    // waitpid, so the kill cannot hit another process.
    if (writer > 0) {
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
    }
    if (!result.timedOut) {
        // Death by SIGPIPE gives status -1 and signal SIGPIPE, while exit code 2 gives status 2
        // and signal 0. After a timeout these fields keep their defaults.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        result.maxResidentKiB = usage.ru_maxrss;
    }
    if (run.output == Output::File)
        result.out = out.Contents();
    result.err = err.Contents();
    return result;
}

Conversation::Conversation(const std::vector<std::string>& args, bool nonBlocking)
{
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0)
        return;
    if (nonBlocking) {
        ::fcntl(in[0], F_SETFL, O_NONBLOCK);
        ::fcntl(out[1], F_SETFL, O_NONBLOCK);
    }
    const std::vector<char*> argv = Argv(args);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(in[1]);
        ::close(out[0]);
        MoveTo(in[0], 0);
        MoveTo(out[1], 1);
        Exec(argv, false);
    }
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

Conversation::~Conversation()
{
    // Still positive only if Finish was not called, as Finish clears it after waiting.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (toChild_ >= 0)
        ::close(toChild_);
    if (fromChild_ >= 0)
        ::close(fromChild_);
}

bool Conversation::Send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(toChild_, bytes.data(), bytes.size());
        if (n < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<std::string> Conversation::ReadLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The buffer comes before any waiting, because one read can bring several lines: after
        // "a\nb\nc" the calls return a, then b, and c waits for its newline. Even a zero timeout
        // hands out a buffered line.
        if (const auto newline = pending_.find('\n'); newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        // Recomputed on each pass, so timeout limits the whole call however many pieces the line
        // arrives in.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd p{fromChild_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = ::read(fromChild_, buf, sizeof buf);
        if (n <= 0)
            return std::nullopt;
        pending_.append(buf, static_cast<std::size_t>(n));
    }
}

int Conversation::Finish()
{
    ::close(toChild_);
    toChild_ = -1;
    int status = 0;
    rusage usage{};
    // Output is not read during this wait, so a program with more to write than the pipe holds can
    // block until the deadline; read the expected lines first.
    const bool ended = WaitUntil(pid_, std::chrono::steady_clock::now() + kRunTimeout, status, usage);
    // The child is reaped even after a timeout, so the destructor must not signal a pid that may
    // have been reused.
    pid_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace cli_process
