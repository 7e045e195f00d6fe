#pragma once

#include <string>

#include "engine/core/Result.h"

namespace engine {

// A shared library opened when a feature first needs it rather than at
// start, so that a run that never uses the feature never maps it (libcurl
// with its TLS and sign-on stacks, libsecret with GIO). Each wrapper binds the
// functions it calls into a table of its own. A library once opened stays
// open for the rest of the process: its functions may be called from any
// thread at any time.
class SharedLibrary {
public:
    // Opens `soname`, searched as the dynamic loader searches for a library
    // the program links. Opening one already open only finds it.
    static Result<SharedLibrary> Open(const char* soname);

    // Binds `function` to the library's function `name` (one of its own or of
    // a library it links); a name not found leaves it null and is named by Check.
    template <class F>
    void Bind(F*& function, const char* name)
    {
        function = reinterpret_cast<F*>(Address(name));
    }
    // A failure naming what Bind did not find ("libcurl.so.4 lacks
    // curl_easy_init, curl_multi_init"), if anything.
    Status Check() const;

    // Opens `soname` and fills a table of its functions with
    // `bindAll(library, table)`, a Bind for each: the table, or why the
    // library cannot be used (it does not open, or lacks a function).
    template <class Table, class BindAll>
    static Result<Table> BindTable(const char* soname, BindAll bindAll)
    {
        auto library = Open(soname);
        if (!library)
            return Result<Table>::Failure(library.Error());
        Table table {};
        bindAll(library.Value(), table);
        if (Status complete = library.Value().Check(); !complete)
            return Result<Table>::Failure(complete.Error());
        return table;
    }

private:
    explicit SharedLibrary(void* handle, const char* soname)
        : m_handle(handle)
        , m_soname(soname)
    {
    }
    void* Address(const char* name);

    void* m_handle;
    std::string m_soname;
    std::string m_missing;
};

} // namespace engine
