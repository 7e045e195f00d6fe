/*
 * Writes the body on the worker and remembers the outcome; HandOver logs a failure later, because
 * Receive may not use the log.
 */
#include "engine/net/FileDownload.h"

#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace engine {

Status FileDownload::Receive(std::string_view body)
{
    Status written = Files::AtomicWrite(m_file, body);
    m_stored = static_cast<bool>(written);
    m_storeError = written.Error();
    // Success even after a failed write, so the request itself does not fail.
    return {};
}

void FileDownload::HandOver()
{
    if (!m_stored)
        Log::Error("Download not kept: " + m_storeError);
}

} // namespace engine
