#pragma once

#include "engine/platform/Clipboard.h"

namespace engine {

// The desktop's clipboard through SDL (X11 or Wayland). It needs SDL's video,
// so the window sets it once it is open.
class SdlClipboard final : public Clipboard {
public:
    std::string GetText() override;
    void SetText(std::string_view text) override;
};

} // namespace engine
