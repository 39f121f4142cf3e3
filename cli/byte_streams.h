#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ledbuck {

// Where ledbuck-calc's bytes come from: standard input in the program, a
// string in the tests.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills the start of buffer and returns how many bytes it put there; 0 at
    // the end of the input or on a failure, which error() then describes.
    virtual std::size_t Read(std::span<char> buffer) = 0;
    // True when Read would have to wait for input to arrive.
    virtual bool WouldWait() = 0;
    const std::string& error() const { return error_; }

protected:
    std::string error_;
};

// Where they go: standard output in the program, a string in the tests.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all of bytes; false on a failure, which error() then describes.
    virtual bool Write(std::string_view bytes) = 0;
    // Ends the output; false if that fails (data not yet on its way is lost).
    virtual bool Close() { return true; }
    const std::string& error() const { return error_; }

protected:
    std::string error_;
};

// Collects output and hands it to a sink in large writes. The first failure
// sticks: nothing is written after it and every later call reports it.
class OutputBuffer {
public:
    // Pending output beyond this many bytes is written at the next
    // FlushIfFull(); half a pipe's default buffer, so that a write usually
    // finds room while the reader drains the other half.
    static constexpr std::size_t kWriteBytes = 32 * 1024;

    explicit OutputBuffer(ByteSink& sink) : sink_(sink) {}

    // Append the output here.
    std::string& text() { return text_; }
    bool HasPending() const { return !text_.empty(); }

    // Writes what is pending; false once anything failed.
    bool Flush();
    // Writes only once kWriteBytes are pending.
    bool FlushIfFull() { return text_.size() < kWriteBytes ? !failed_ : Flush(); }
    // Flushes and closes the sink.
    bool Finish();

    const std::string& error() const { return sink_.error(); }

private:
    ByteSink& sink_;
    std::string text_;
    bool failed_ = false;
};

// The input held in memory, handed out at most chunk bytes at a time; it
// never waits.
class StringSource final : public ByteSource {
public:
    explicit StringSource(std::string_view bytes, std::size_t chunk = 64 * 1024)
        : rest_(bytes), chunk_(chunk) {}
    std::size_t Read(std::span<char> buffer) override;
    bool WouldWait() override { return false; }

private:
    std::string_view rest_;
    std::size_t chunk_;
};

// Collects the output in a string; counts the writes.
class StringSink final : public ByteSink {
public:
    bool Write(std::string_view bytes) override;
    const std::string& bytes() const { return bytes_; }
    std::size_t writes() const { return writes_; }

private:
    std::string bytes_;
    std::size_t writes_ = 0;
};

} // namespace ledbuck
