#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/PicturePicker.h"

namespace engine {

// A scripted picture picker for tests. It records every call in order with
// its arguments ("SetImageCallback"; "Open" with "gallery" or "camera";
// "Show" with the title, the file name, the largest side and the source), and
// a test scripts what the next Open or Show picks, a queue consumed in order:
// bytes (the Android plug-in's delivery, to the image callback), a path (the
// iOS picker's, to PickCompleted) or nothing (the picker closed). Results
// arrive a frame after the call, as a phone's would.
//
//     FakePicturePicker& picker = FakePicturePicker::Install();
//     picker.ScriptPath("/tmp/picked.png");
//
// Unscripted, a pick delivers nothing.
class FakePicturePicker final : public PicturePicker, public Object {
public:
    struct Pick {
        enum class Kind { Bytes, Path, Nothing } kind = Kind::Nothing;
        std::vector<std::uint8_t> bytes;
        std::string path;
    };

    // Makes a new fake the current picker and returns it; it lives until replaced.
    static FakePicturePicker& Install();

    void ScriptBytes(std::vector<std::uint8_t> bytes) { m_picks.push_back({Pick::Kind::Bytes, std::move(bytes), {}}); }
    void ScriptPath(std::string path) { m_picks.push_back({Pick::Kind::Path, {}, std::move(path)}); }
    void ScriptNothing() { m_picks.push_back({}); }

    const std::vector<RecordedCall>& Calls() const { return m_calls.Calls(); }
    std::vector<std::string> CallNames() const { return m_calls.Names(); }
    void ClearCalls() { m_calls.Clear(); }

    void SetImageCallback(ImageCallback callback) override;
    void Open(Source source) override;
    void Show(std::string title, std::string outputFileName, int maxSize, Source source) override;

private:
    Pick Next();
    void Deliver(Pick pick);

    CallRecorder m_calls;
    std::deque<Pick> m_picks;
    ImageCallback m_imageCallback;
};

} // namespace engine
