#include "engine/core/ProcessWide.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Every entry alive, in the order they were made. Entries are statics, made
// during start-up or on first use and destroyed at exit.
std::vector<ProcessState::Entry*>& Entries()
{
    static std::vector<ProcessState::Entry*> entries;
    return entries;
}
} // namespace

ProcessState::Entry::Entry() { Entries().push_back(this); }

ProcessState::Entry::~Entry() { std::erase(Entries(), this); }

void ProcessState::Reset()
{
    // Copied: a reset may make a function-local ProcessWide on first use.
    std::vector<Entry*> entries = Entries();
    for (Entry* entry : entries)
        entry->ResetToStart();
}

} // namespace engine
