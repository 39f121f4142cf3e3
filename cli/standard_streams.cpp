#include "standard_streams.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace ledbuck {

namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

std::string ErrorText(int error) { return std::strerror(error); }

// Whether a failed call only met a non-blocking descriptor that is not ready;
// then waits until it is (or reports its state) and the call is tried again.
bool WaitedUntilReady(int fd, short events)
{
    if (errno == EINTR)
        return true;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
        return false;
    pollfd p{fd, events, 0};
    while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
    return true;
}

} // namespace

std::size_t StandardInput::Read(std::span<char> buffer)
{
    for (;;) {
        const ssize_t n = ::read(kStandardInput, buffer.data(), buffer.size());
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (!WaitedUntilReady(kStandardInput, POLLIN)) {
            error_ = ErrorText(errno);
            return 0;
        }
    }
}

bool StandardInput::WouldWait()
{
    pollfd p{kStandardInput, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&p, 1, 0);
        if (ready >= 0)
            return ready == 0; // an error or hang-up also lets read return at once
        if (errno != EINTR)
            return false;
    }
}

StandardOutput::StandardOutput()
{
    if (::fcntl(kStandardOutput, F_GETFD) == -1) {
        open_ = false;
        error_ = ErrorText(errno);
    }
}

bool StandardOutput::Write(std::string_view bytes)
{
    written_ = true;
    if (!open_)
        return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(kStandardOutput, bytes.data(), bytes.size());
        if (n < 0) {
            if (WaitedUntilReady(kStandardOutput, POLLOUT))
                continue;
            error_ = ErrorText(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool StandardOutput::Close()
{
    // A standard output that was never open lost nothing unless written to.
    if (!open_)
        return !written_;
    open_ = false;
    if (::close(kStandardOutput) == -1 && errno != EINTR) {
        error_ = ErrorText(errno);
        return false;
    }
    return true;
}

} // namespace ledbuck
