/*
 * Reports the time and memory use of the running process once, on request, and then ends it.
 */
#include "first_paint_probe.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace ledbuck::ui {

void ReportFirstPaintIfAsked()
{
    static const bool asked = std::getenv("LEDBUCK_REPORT_FIRST_PAINT") != nullptr;
    if (!asked)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Stays -1 if the status file cannot be read or has no such line.
    long rss = -1;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            rss = std::stol(line.substr(6));
    std::printf("first-paint %lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, rss);
    // _Exit need not flush stdio buffers, so without this a piped line could be lost.
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace ledbuck::ui
