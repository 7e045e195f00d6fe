/*
 * Each request keeps the countdown set when it was made, so a later WriteAfter or WriteNever
 * leaves waiting ones alone.
 */
#include "engine/render/FakeScreenCapture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace engine {

void FakeScreenCapture::Request(std::filesystem::path file)
{
    m_requests.push_back(file);
    if (m_frames)
        m_waiting.push_back({std::move(file), *m_frames});
}

void FakeScreenCapture::LateUpdate()
{
    // A count of 2 goes 2, 1, 0 and writes on the third call.
    for (Waiting& waiting : m_waiting)
        if (waiting.framesLeft-- == 0)
            if (Status written = Files::AtomicWrite(waiting.file, m_png); !written)
                Log::Error("FakeScreenCapture: " + written.Error());
    std::erase_if(m_waiting, [](const Waiting& waiting) { return waiting.framesLeft < 0; });
}

} // namespace engine
