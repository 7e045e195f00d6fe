#include "fuzz/support/FuzzApp.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

FuzzApp::FuzzApp()
    : m_quiet([](engine::LogLevel, std::string_view) {})
{
}

void Broken(std::string_view what)
{
    std::fprintf(stderr, "fuzz: broken property: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace fuzzing
