#pragma once

#include <sstream>
#include <string>

namespace players_test {

// One recorded call as a line: the name and each argument after a space,
// booleans as "true" and "false" ("ExerciseComplete_Updated_Successfully 2 0 0 1 1 true").
template <class... Args>
std::string CallLine(const char* name, const Args&... args)
{
    std::ostringstream line;
    line << std::boolalpha << name;
    ((line << ' ' << args), ...);
    return line.str();
}

} // namespace players_test
