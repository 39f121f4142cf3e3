// The process helpers of the command-line tests on Windows: CreateProcessW
// with inherited handles for the standard streams, pipes for the endless
// input and the conversation, and a deadline on every wait.
#include "cli_process.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <io.h>
#define PSAPI_VERSION 2 // GetProcessMemoryInfo from kernel32
#include <windows.h>
#include <psapi.h>

namespace cli_process {

namespace {

std::wstring Wide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

// One argument as CommandLineToArgvW and the C runtime split it again:
// quoted, with backslashes doubled only where a quote follows them.
std::wstring Quoted(const std::wstring& arg)
{
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}

std::wstring CommandLine(const std::vector<std::string>& args)
{
    std::wstring line = Quoted(std::filesystem::path(LEDBUCK_CALC_EXE).make_preferred().wstring());
    for (const std::string& a : args)
        line += L' ' + Quoted(Wide(a));
    return line;
}

// A temporary file removed again when done with.
class TempFile {
public:
    TempFile()
    {
        static std::atomic<unsigned> serial{0};
        path_ = std::filesystem::temp_directory_path()
            / ("ledbuck-cli-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(serial++));
        std::ofstream{path_};
    }
    ~TempFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string Contents() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path path_;
};

// A handle the child inherits, closed here when done with.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    ~Handle() { Reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept
    {
        Reset();
        h_ = other.h_;
        other.h_ = nullptr;
        return *this;
    }
    HANDLE get() const { return h_; }
    HANDLE release() { return std::exchange(h_, nullptr); }
    void Reset()
    {
        if (h_)
            CloseHandle(h_);
        h_ = nullptr;
    }

private:
    HANDLE h_ = nullptr;
};

SECURITY_ATTRIBUTES Inheritable() { return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE}; }

Handle OpenInherited(const std::filesystem::path& path, bool write, DWORD flags = 0)
{
    SECURITY_ATTRIBUTES sa = Inheritable();
    return Handle(CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &sa,
                              write ? CREATE_ALWAYS : OPEN_EXISTING, flags, nullptr));
}

// A pipe; the end this process keeps is not inherited.
bool MakePipe(Handle& read, Handle& write, bool childReads)
{
    SECURITY_ATTRIBUTES sa = Inheritable();
    HANDLE r = nullptr, w = nullptr;
    if (!CreatePipe(&r, &w, &sa, 0))
        return false;
    SetHandleInformation(childReads ? w : r, HANDLE_FLAG_INHERIT, 0);
    read = Handle(r);
    write = Handle(w);
    return true;
}

// Makes a pipe end return at once where it would wait, as PIPE_NOWAIT does:
// reads of an empty pipe fail with ERROR_NO_DATA, writes to a full one
// take fewer bytes, or none.
bool MakeNonBlocking(HANDLE pipe)
{
    DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
    return SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr) != 0;
}

HANDLE Start(const std::vector<std::string>& args, HANDLE in, HANDLE out, HANDLE err)
{
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    std::wstring line = CommandLine(args);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

// The process's peak working set so far, in KiB; 0 where it cannot be read.
long PeakWorkingSetKiB(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS memory{};
    return GetProcessMemoryInfo(process, &memory, sizeof memory) ? static_cast<long>(memory.PeakWorkingSetSize / 1024)
                                                                  : 0;
}

// Waits for the process until the deadline, then ends it; false then.
// peakKiB, if given, gets the largest peak working set seen: sampled while
// it runs too, as wine knows it only for a live process.
bool WaitUntil(HANDLE process, std::chrono::milliseconds timeout, DWORD& exitCode, long* peakKiB = nullptr)
{
    constexpr DWORD kSample = 2; // milliseconds between samples
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (peakKiB)
            *peakKiB = std::max(*peakKiB, PeakWorkingSetKiB(process));
        const DWORD waited = WaitForSingleObject(process, peakKiB ? kSample : static_cast<DWORD>(timeout.count()));
        if (waited == WAIT_OBJECT_0)
            break;
        if (waited != WAIT_TIMEOUT || std::chrono::steady_clock::now() > deadline) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, INFINITE);
            return false;
        }
    }
    if (peakKiB)
        *peakKiB = std::max(*peakKiB, PeakWorkingSetKiB(process));
    return GetExitCodeProcess(process, &exitCode) != 0;
}

// The processes of the conversations, by process id.
std::map<int, HANDLE>& Conversations()
{
    static std::map<int, HANDLE> processes;
    return processes;
}

} // namespace

bool HaveDevFull() { return false; } // Windows has no device that is always full

RunResult RunLedbuckCalc(const Run& run)
{
    if (run.output == Output::DevFull)
        return {};
    const bool piped = run.endlessInput || run.pipedInput;
    TempFile in, out, err;
    if (!piped) {
        std::ofstream file(in.path(), std::ios::binary);
        file << run.input;
        for (const auto& [text, times] : run.repeatedInput)
            for (std::size_t i = 0; i < times; ++i)
                file << text;
    }

    Handle stdinHandle, inputWriter;
    if (piped) {
        if (!MakePipe(stdinHandle, inputWriter, true))
            return {};
    } else if (run.inputIsDirectory) {
        stdinHandle = OpenInherited(std::filesystem::temp_directory_path(), false, FILE_FLAG_BACKUP_SEMANTICS);
    } else {
        stdinHandle = OpenInherited(in.path(), false);
    }
    Handle stdoutHandle, outputReader;
    switch (run.output) {
    case Output::File: stdoutHandle = OpenInherited(out.path(), true); break;
    case Output::DevFull: break;
    case Output::Closed: break; // the child gets none
    case Output::PipeWithoutReader:
        if (!MakePipe(outputReader, stdoutHandle, false))
            return {};
        outputReader.Reset();
        break;
    case Output::SlowNonBlockingPipe:
        if (!MakePipe(outputReader, stdoutHandle, false) || !MakeNonBlocking(stdoutHandle.get()))
            return {};
        break;
    }
    Handle stderrHandle = OpenInherited(err.path(), true);

    // No standard output: an invalid handle, as a null one makes wine give
    // the child one of its own.
    const HANDLE stdoutForChild = run.output == Output::Closed ? INVALID_HANDLE_VALUE : stdoutHandle.get();
    Handle process(Start(run.args, stdinHandle.get(), stdoutForChild, stderrHandle.get()));
    stdinHandle.Reset();
    stdoutHandle.Reset();
    stderrHandle.Reset();
    if (!process.get())
        return {};

    // Writes the input again and again until the reader has gone, or once
    // with its further input.
    std::thread writer;
    if (piped) {
        writer = std::thread([pipe = inputWriter.release(), &run] {
            const auto write = [pipe](const std::string& bytes) {
                DWORD written = 0;
                return WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
            };
            if (run.endlessInput) {
                while (write(run.input)) {
                }
            } else {
                bool open = write(run.input);
                for (const auto& [text, times] : run.repeatedInput)
                    for (std::size_t i = 0; open && i < times; ++i)
                        open = write(text);
            }
            CloseHandle(pipe);
        });
    }

    RunResult result;
    if (run.output == Output::SlowNonBlockingPipe) {
        // Lets the pipe fill up first, then reads it to the end.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        char buf[1 << 16];
        for (DWORD n = 0; ReadFile(outputReader.get(), buf, sizeof buf, &n, nullptr) && n > 0;)
            result.out.append(buf, n);
    }
    DWORD exitCode = 0;
    long peakKiB = 0;
    result.timedOut = !WaitUntil(process.get(), kRunTimeout, exitCode, &peakKiB);
    if (writer.joinable())
        writer.join(); // the pipe broke when the child ended
    if (!result.timedOut) {
        result.status = static_cast<int>(exitCode);
        result.maxResidentKiB = peakKiB;
    }
    if (run.output == Output::File)
        result.out = out.Contents();
    result.err = err.Contents();
    return result;
}

Conversation::Conversation(const std::vector<std::string>& args, bool nonBlocking)
{
    Handle childIn, toChild, fromChild, childOut;
    if (!MakePipe(childIn, toChild, true) || !MakePipe(fromChild, childOut, false))
        return;
    if (nonBlocking && !(MakeNonBlocking(childIn.get()) && MakeNonBlocking(childOut.get())))
        return; // no process: every exchange fails
    const HANDLE process = Start(args, childIn.get(), childOut.get(), GetStdHandle(STD_ERROR_HANDLE));
    if (!process)
        return;
    pid_ = static_cast<int>(GetProcessId(process));
    Conversations()[pid_] = process;
    toChild_ = _open_osfhandle(reinterpret_cast<intptr_t>(toChild.release()), _O_WRONLY | _O_BINARY);
    fromChild_ = _open_osfhandle(reinterpret_cast<intptr_t>(fromChild.release()), _O_RDONLY | _O_BINARY);
}

Conversation::~Conversation()
{
    if (pid_ > 0) {
        const HANDLE process = Conversations()[pid_];
        TerminateProcess(process, 1);
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
        Conversations().erase(pid_);
    }
    if (toChild_ >= 0)
        _close(toChild_);
    if (fromChild_ >= 0)
        _close(fromChild_);
}

bool Conversation::Send(std::string_view bytes)
{
    while (!bytes.empty()) {
        const int n = _write(toChild_, bytes.data(), static_cast<unsigned>(bytes.size()));
        if (n < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<std::string> Conversation::ReadLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const auto pipe = reinterpret_cast<HANDLE>(_get_osfhandle(fromChild_));
    for (;;) {
        if (const auto newline = pending_.find('\n'); newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        // Pipes cannot be polled here: peek, and sleep a little while empty.
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr))
            return std::nullopt; // the child has gone
        if (available == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        char buf[4096];
        const int n = _read(fromChild_, buf, static_cast<unsigned>(std::min<DWORD>(available, sizeof buf)));
        if (n <= 0)
            return std::nullopt;
        pending_.append(buf, static_cast<std::size_t>(n));
    }
}

int Conversation::Finish()
{
    _close(toChild_);
    toChild_ = -1;
    const HANDLE process = Conversations()[pid_];
    DWORD exitCode = 0;
    const bool ended = WaitUntil(process, kRunTimeout, exitCode);
    CloseHandle(process);
    Conversations().erase(pid_);
    pid_ = -1;
    return ended ? static_cast<int>(exitCode) : -1;
}

} // namespace cli_process
