#pragma once

#include <string>
#include <vector>

namespace ledbuck {

// The program's arguments after its name, as UTF-8. On Windows they are
// read from the wide (UTF-16) command line, so that Chinese text or
// full-width digits (４８) arrive intact whatever the console's code page;
// elsewhere they are argv as given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

} // namespace ledbuck
