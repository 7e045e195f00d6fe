#include "engine/platform/Clipboard.h"

#include "engine/platform/PlatformSlot.h"

namespace engine {

namespace {

// What input fields talk to when no clipboard is set: always empty.
class AbsentClipboard final : public Clipboard {
public:
    std::string GetText() override { return {}; }
    void SetText(std::string_view) override {}
};

PlatformSlot<Clipboard, AbsentClipboard>& Slot()
{
    static PlatformSlot<Clipboard, AbsentClipboard> slot;
    return slot;
}

} // namespace

Clipboard& Clipboard::Current() { return Slot().Current(); }

void Clipboard::SetCurrent(std::unique_ptr<Clipboard> clipboard) { Slot().Set(std::move(clipboard)); }

} // namespace engine
