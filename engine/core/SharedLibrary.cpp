/*
 * Wraps the dynamic loader: failed lookups gather in one string instead of stopping the binding,
 * so a single Check after the last Bind reports them together.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

Result<SharedLibrary> SharedLibrary::Open(const char* soname)
{
    // Local: its names serve only the tables bound from it.
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and the pointer kept for both
        // the test and the text.
        const char* why = ::dlerror();
        return Result<SharedLibrary>::Failure(why ? why : std::string(soname) + ": cannot be opened");
    }
    return SharedLibrary(handle, soname);
}

void* SharedLibrary::Address(const char* name)
{
    void* address = ::dlsym(m_handle, name);
    if (!address)
        m_missing += (m_missing.empty() ? "" : ", ") + std::string(name);
    return address;
}

Status SharedLibrary::Check() const
{
    if (m_missing.empty())
        return {};
    return Status::Failure(m_soname + " lacks " + m_missing);
}

} // namespace engine
