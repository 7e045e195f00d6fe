/*
 * A request goes to the engine's capture service, and the writer gathers files until the frame's
 * picture arrives. One worker job then encodes that picture once and writes it to each of them.
 * Errors come back through a list shared under a mutex, which Pending empties.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "engine/store/Files.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(std::filesystem::path file)
{
    auto* capture = Engine::Current().FindService<ScreenCaptureService>();
    if (!capture) {
        Log::Warning("ScreenCapture: nothing draws the screen here, so \"" + file.filename().string() + "\" is not captured");
        return;
    }
    capture->Request(std::move(file));
}

ScreenshotWriter::ScreenshotWriter()
    : m_failures(std::make_shared<Failures>())
{
}

ScreenshotWriter::~ScreenshotWriter() = default;

bool ScreenshotWriter::Pending()
{
    // Swapped out under the lock and logged after it, so a worker reporting a failure does not
    // wait for the log.
    std::vector<std::string> failed;
    {
        std::lock_guard lock(m_failures->mutex);
        failed.swap(m_failures->texts);
    }
    for (const std::string& text : failed)
        Log::Error("ScreenCapture: " + text);
    return !m_files.empty();
}

void ScreenshotWriter::Write(Texture frame)
{
    // Taking the whole list leaves it empty, so the next frame starts without these files.
    std::vector<std::filesystem::path> files;
    files.swap(m_files);
    if (files.empty())
        return;
    // The job shares ownership of the failure list and captures nothing else of the writer.
    m_worker.Post([frame = std::move(frame), files = std::move(files), failures = m_failures] {
        std::vector<std::string> texts;
        auto png = frame.Empty() ? Result<std::vector<std::uint8_t>>::Failure("the screen could not be read back") : EncodePng(frame);
        for (const std::filesystem::path& file : files) {
            const std::string name = "\"" + file.filename().string() + "\" not written: ";
            if (!png)
                texts.push_back(name + png.Error());
            else if (Status written = Files::AtomicWrite(file, png.Value()); !written)
                texts.push_back(name + written.Error());
        }
        if (texts.empty())
            return;
        std::lock_guard lock(failures->mutex);
        for (std::string& text : texts)
            failures->texts.push_back(std::move(text));
    });
}

std::size_t ScreenshotWriter::WritesInProgress() const { return m_worker.PendingCount(); }

} // namespace engine
