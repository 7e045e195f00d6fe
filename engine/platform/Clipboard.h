#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The system clipboard's text, as input fields paste from it and copy to it.
// One process-wide instance, like the SDKs (reset with the process state): the
// desktop window sets one over SDL (SdlClipboard), the test harness a
// MemoryClipboard; with none set, the clipboard is empty and copies go nowhere.
// Texts are meant as UTF-8, but what another program copied may not be:
// readers check. Called on the main thread.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The clipboard's text; empty when it holds none (or no text).
    virtual std::string GetText() = 0;
    virtual void SetText(std::string_view text) = 0;

    static Clipboard& Current();
    static void SetCurrent(std::unique_ptr<Clipboard> clipboard);
};

} // namespace engine
