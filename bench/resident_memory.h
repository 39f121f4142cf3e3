#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

// A process's resident memory, KiB, as the kernel reports it: "self" for
// this one, else a process id.
inline long ResidentKilobytes(const std::string& process = "self")
{
    std::ifstream status("/proc/" + process + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
