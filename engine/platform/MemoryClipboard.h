#pragma once

#include "engine/platform/Clipboard.h"

namespace engine {

// A clipboard of its own, for tests and for a run without a window system.
class MemoryClipboard final : public Clipboard {
public:
    std::string GetText() override { return m_text; }
    void SetText(std::string_view text) override { m_text = text; }

private:
    std::string m_text;
};

} // namespace engine
