#pragma once

#include <string>

#include "engine/net/DownloadHandler.h"

namespace engine {

// Keeps the body of a download in a file, unchanged, atomically and durably, on
// a worker. The download succeeds whether or not the write worked (a failed
// write is logged), and the body stays readable in the request either way.
class FileDownload final : public DownloadHandler {
public:
    // `worker`: Sounds for a sound file, so that a later load of the file on the
    // clip loader's worker comes after the write.
    FileDownload(std::string file, Worker worker)
        : m_file(std::move(file))
        , m_worker(worker)
    {
    }

    Status Receive(std::string_view body) override;
    void HandOver() override;
    Worker RunsOn() const override { return m_worker; }

    const std::string& File() const { return m_file; }
    bool Stored() const { return m_stored; }

private:
    std::string m_file;
    Worker m_worker;
    bool m_stored = false;
    std::string m_storeError;
};

} // namespace engine
