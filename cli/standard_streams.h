#pragma once

#include "byte_streams.h"

namespace ledbuck {

// The process's standard input and output as byte streams. Everything that
// depends on the operating system's file interface is behind these two.
class StandardInput final : public ByteSource {
public:
    std::size_t Read(std::span<char> buffer) override;
    // Asks, without waiting, whether input is ready (or its end reached).
    bool WouldWait() override;
};

class StandardOutput final : public ByteSink {
public:
    // Notes whether standard output is open at all, before the process opens
    // anything that could take its place.
    StandardOutput();
    bool Write(std::string_view bytes) override;
    bool Close() override;

private:
    bool open_ = true;
    bool written_ = false;
};

} // namespace ledbuck
