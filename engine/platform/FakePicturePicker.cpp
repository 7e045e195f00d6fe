/*
 * Each Open or Show records its arguments, takes one scripted pick off the queue during the call
 * itself and posts the delivery through PlatformCallbacks, so a test sees the result only in a
 * later frame.
 */
#include "engine/platform/FakePicturePicker.h"

#include "engine/platform/PlatformCallbacks.h"

namespace engine {

namespace {
const char* Named(PicturePicker::Source source) { return source == PicturePicker::Source::Gallery ? "gallery" : "camera"; }
} // namespace

FakePicturePicker& FakePicturePicker::Install()
{
    auto fake = std::make_unique<FakePicturePicker>();
    // Taken before the move below, which leaves `fake` null.
    FakePicturePicker& installed = *fake;
    SetCurrent(std::move(fake));
    return installed;
}

void FakePicturePicker::SetImageCallback(ImageCallback callback)
{
    m_calls.Record("SetImageCallback");
    m_imageCallback = std::move(callback);
}

void FakePicturePicker::Open(Source source)
{
    m_calls.Record("Open", {Named(source)});
    Deliver(Next());
}

void FakePicturePicker::Show(std::string title, std::string outputFileName, int maxSize, Source source)
{
    m_calls.Record("Show", {std::move(title), std::move(outputFileName), std::to_string(maxSize), Named(source)});
    Deliver(Next());
}

FakePicturePicker::Pick FakePicturePicker::Next()
{
    if (m_picks.empty())
        return {};
    Pick pick = std::move(m_picks.front());
    m_picks.pop_front();
    return pick;
}

void FakePicturePicker::Deliver(Pick pick)
{
    if (pick.kind == Pick::Kind::Nothing)
        return;
    // The lambda can hold `this` because the post is dropped once this fake is destroyed.
    // m_imageCallback is read at delivery, so one set after Open still gets the bytes.
    PlatformCallbacks::Post(*this, "PicturePicker", [this, pick = std::move(pick)] {
        if (pick.kind == Pick::Kind::Path)
            PickCompleted.Raise(pick.path);
        else if (m_imageCallback)
            m_imageCallback("picked", pick.bytes);
    });
}

} // namespace engine
