#pragma once

// Runs the real ledbuck-calc as a script would, with its standard streams
// set up in the ways that matter to it. Everything that starts processes
// for the command-line tests is here.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli_process {

enum class Output {
    File,              // a fresh file, read back into RunResult::out
    DevFull,           // /dev/full: every write fails with "no space"
    Closed,            // no standard output at all
    PipeWithoutReader, // a pipe whose reading end is already closed
    SlowNonBlockingPipe, // a non-blocking pipe, read only after a while
};

struct Run {
    std::vector<std::string> args;
    std::string input;          // standard input, from a file
    // Further input after it: each text written so many times. Kept out of
    // this process's memory, so that the child starts as small as ever.
    std::vector<std::pair<std::string, std::size_t>> repeatedInput;
    bool endlessInput = false;  // input sent again and again through a pipe
    bool pipedInput = false;    // input and the further input sent once through a pipe, then its end
    bool inputIsDirectory = false;
    Output output = Output::File;
    bool ignoreSigpipe = false; // as job runners often leave it
};

struct RunResult {
    int status = -1;    // exit status, or -1
    int signal = 0;     // the signal that ended it, or 0
    bool timedOut = false;
    std::string out, err;
    long maxResidentKiB = 0;
};

inline constexpr std::chrono::seconds kRunTimeout{60};

RunResult RunLedbuckCalc(const Run& run);

// True when /dev/full exists and refuses writes.
bool HaveDevFull();

// A ledbuck-calc whose standard input and output are pipes held here, for
// talking to it one line at a time.
class Conversation {
public:
    // nonBlocking: its standard input and output do not wait, as some
    // callers leave them.
    explicit Conversation(const std::vector<std::string>& args, bool nonBlocking = false);
    ~Conversation();
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    bool Send(std::string_view bytes);
    // The next line of its output without the newline, or nullopt if none
    // came within timeout.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Ends its input and waits for it; the exit status, or -1.
    int Finish();

private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_; // read but not yet handed out
};

} // namespace cli_process
