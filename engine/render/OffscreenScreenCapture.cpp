#include "engine/render/OffscreenScreenCapture.h"

#include "engine/media/Texture.h"
#include "engine/platform/Device.h"
#include "engine/render/OffscreenTarget.h"

namespace engine {

OffscreenScreenCapture::OffscreenScreenCapture() = default;

OffscreenScreenCapture::~OffscreenScreenCapture() = default;

void OffscreenScreenCapture::LateUpdate()
{
    if (!m_writer.Pending())
        return;
    const int width = Device::ScreenWidth(), height = Device::ScreenHeight();
    if (!m_target || m_target->Width() != width || m_target->Height() != height) {
        // The new target first: its fonts take over as the text measurer before the old one's go.
        auto target = std::make_unique<OffscreenTarget>(width, height);
        m_target = std::move(target);
    }
    Texture frame;
    if (*m_target) {
        m_target->Render();
        frame = m_target->Capture();
    }
    m_writer.Write(std::move(frame));
}

} // namespace engine
