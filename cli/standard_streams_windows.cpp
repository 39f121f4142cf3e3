// Standard input and output on Windows, through their Win32 handles: bytes
// pass unchanged as on every other platform, so lines end in LF alone (a
// console starts a new line on LF all the same), and a console shows the
// UTF-8 the program writes. Failures read as their POSIX counterparts, so
// the messages are the same everywhere.
#include "standard_streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace ledbuck {

namespace {

// The largest read or write handed to Windows at once, in bytes.
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;

// A pipe its creator switched to PIPE_NOWAIT cannot be waited on: the call
// is tried again after this pause, in milliseconds.
constexpr DWORD kNotReadyPause = 1;

std::string ErrorText(int error) { return std::strerror(error); }

bool IsHandle(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

bool IsDirectory(HANDLE h)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The errno value a POSIX system gives for the same failure.
int PosixError(DWORD error)
{
    switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_ACCESS_DENIED: return EACCES;
    default: return EIO;
    }
}

// The console's output code page outlives the program: it is put back at
// exit.
UINT savedOutputCodePage = 0;

void RestoreOutputCodePage() { SetConsoleOutputCP(savedOutputCodePage); }

void UseUtf8Console()
{
    savedOutputCodePage = GetConsoleOutputCP(); // 0 without a console
    if (savedOutputCodePage != 0 && savedOutputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(RestoreOutputCodePage);
}

} // namespace

std::size_t StandardInput::Read(std::span<char> buffer)
{
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (!IsHandle(in)) {
        error_ = ErrorText(EBADF);
        return 0;
    }
    for (;;) {
        DWORD n = 0;
        if (ReadFile(in, buffer.data(), static_cast<DWORD>(std::min(buffer.size(), kMaxTransfer)), &n, nullptr))
            return n;
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return 0; // the writer has finished: the end of the input
        if (error == ERROR_NO_DATA) { // an empty PIPE_NOWAIT pipe
            Sleep(kNotReadyPause);
            continue;
        }
        error_ = ErrorText(error == ERROR_INVALID_FUNCTION && IsDirectory(in) ? EISDIR : PosixError(error));
        return 0;
    }
}

bool StandardInput::WouldWait()
{
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (!IsHandle(in))
        return false; // reading fails at once
    switch (GetFileType(in)) {
    case FILE_TYPE_PIPE: {
        DWORD available = 0;
        // A failed peek is a broken or ended pipe: read returns at once.
        return PeekNamedPipe(in, nullptr, 0, nullptr, &available, nullptr) && available == 0;
    }
    case FILE_TYPE_CHAR: {
        DWORD events = 0;
        return GetNumberOfConsoleInputEvents(in, &events) && events == 0;
    }
    default:
        return false; // a file is always ready
    }
}

StandardOutput::StandardOutput()
{
    _setmode(2, _O_BINARY); // the messages on standard error end in LF too
    UseUtf8Console();       // for them as well, even without standard output
    if (!IsHandle(GetStdHandle(STD_OUTPUT_HANDLE))) {
        open_ = false;
        error_ = ErrorText(EBADF);
    }
}

bool StandardOutput::Write(std::string_view bytes)
{
    written_ = true;
    if (!open_)
        return false;
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    while (!bytes.empty()) {
        DWORD n = 0;
        if (!WriteFile(out, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), kMaxTransfer)), &n, nullptr)) {
            // ERROR_NO_DATA here: the reader has closed its end.
            error_ = ErrorText(PosixError(GetLastError()));
            return false;
        }
        if (n == 0)
            Sleep(kNotReadyPause); // a full PIPE_NOWAIT pipe takes nothing
        bytes.remove_prefix(n);
    }
    return true;
}

bool StandardOutput::Close()
{
    // A standard output that was never open lost nothing unless written to.
    if (!open_)
        return !written_;
    open_ = false;
    // Windows reports a full disk or a vanished reader on the write itself;
    // flushing a file catches what the file system still held back.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const bool flushed = GetFileType(out) != FILE_TYPE_DISK || FlushFileBuffers(out);
    const DWORD error = flushed ? 0 : GetLastError();
    _close(1); // also closes the handle
    SetStdHandle(STD_OUTPUT_HANDLE, nullptr);
    if (!flushed) {
        error_ = ErrorText(PosixError(error));
        return false;
    }
    return true;
}

} // namespace ledbuck
