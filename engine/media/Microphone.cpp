/*
 * Runs microphone recordings, each pairing a capture stream with the clip it fills. Start checks
 * the request, opens the stream and returns the clip at once, still to be filled. PreUpdate then
 * drains each stream into its clip and removes recordings that are full. Removing a recording
 * destroys its stream, while the clip lives on with whoever holds it.
 */
#include "engine/media/Microphone.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/media/SdlMicrophone.h"

namespace engine {

struct Microphone::Recording {
    std::string device;
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<CaptureStream> stream;
    CaptureLoop loop = CaptureLoop::No;
    // Next frame to write; below the clip's length, except when a non-looping recording has just
    // filled up and is about to be removed.
    int position = 0;
    bool full = false;
};

Microphone::Microphone(std::unique_ptr<MicrophoneBackend> backend)
    : m_backend(std::move(backend))
{
}

// Defined here because destroying the recordings needs the complete Recording type.
Microphone::~Microphone() = default;

Microphone& Microphone::Current()
{
    Engine& engine = Engine::Current();
    if (auto* microphone = engine.FindService<Microphone>())
        return *microphone;
    return engine.AddService(std::make_unique<Microphone>(std::make_unique<SdlMicrophone>(AudioDriver::Default)));
}

std::vector<std::string> Microphone::Devices() const { return m_backend->Devices(); }

MicrophoneCaps Microphone::GetDeviceCaps(std::string_view device) const { return m_backend->Capabilities(std::string(device)); }

ClipResult Microphone::Start(std::string_view device, CaptureLoop loop, int lengthSeconds, int frequency)
{
    std::string name(device);
    if (lengthSeconds < 1 || frequency < 1)
        return ClipResult::Failure("microphone \"" + name + "\": a recording needs a positive length and rate, not " + std::to_string(lengthSeconds)
            + " s at " + std::to_string(frequency) + " Hz");
    // Multiplied in 64 bits so the limit can be tested: 44740 s at 48000 Hz is 2147520000 frames,
    // just over the int maximum.
    long long frames = static_cast<long long>(lengthSeconds) * frequency;
    if (frames > std::numeric_limits<int>::max())
        return ClipResult::Failure("microphone \"" + name + "\": " + std::to_string(lengthSeconds) + " s at " + std::to_string(frequency) + " Hz is too long");
    if (!name.empty()) {
        auto devices = m_backend->Devices();
        if (std::find(devices.begin(), devices.end(), name) == devices.end())
            return ClipResult::Failure("no microphone named \"" + name + "\"");
    }
    // Comes after the argument checks, so a refused request leaves a running recording alone. It
    // comes before Open, so the old stream is closed first; if creating the clip or opening fails
    // after this, the old recording has still ended.
    End(device);
    auto clip = AudioClip::Create("Microphone", static_cast<int>(frames), 1, frequency);
    if (!clip)
        return clip;
    auto stream = m_backend->Open(name, frequency);
    if (!stream)
        return ClipResult::Failure(stream.Error());
    auto recording = std::make_unique<Recording>();
    recording->device = std::move(name);
    // The recording and the caller share this clip, which is how the caller sees it fill.
    recording->clip = clip.Value();
    recording->stream = std::move(stream.Value());
    recording->loop = loop;
    m_recordings.push_back(std::move(recording));
    return clip;
}

const Microphone::Recording* Microphone::Find(std::string_view device) const
{
    // Start keeps at most one recording per name. The empty name is a key of its own, so the
    // default microphone and the same device by name can both be recording.
    for (const auto& r : m_recordings)
        if (r->device == device)
            return r.get();
    return nullptr;
}

int Microphone::GetPosition(std::string_view device) const
{
    const Recording* r = Find(device);
    return r ? r->position : 0;
}

bool Microphone::IsRecording(std::string_view device) const { return Find(device) != nullptr; }

void Microphone::End(std::string_view device)
{
    std::erase_if(m_recordings, [&](const auto& r) { return r->device == device; });
}

void Microphone::PreUpdate()
{
    for (auto& r : m_recordings)
        Capture(*r);
    // A recording that does not loop ends when its clip is full.
    std::erase_if(m_recordings, [](const auto& r) { return r->full; });
}

void Microphone::Capture(Recording& r)
{
    // The buffer is reused by all recordings and Read may append, so leftovers would end up in the
    // wrong clip.
    m_scratch.clear();
    r.stream->Read(m_scratch);
    std::span<const float> samples = m_scratch;
    const auto length = static_cast<std::size_t>(r.clip->LengthSamples());
    const auto position = static_cast<std::size_t>(r.position);
    if (r.loop == CaptureLoop::Yes) {
        // Of more than a clip's worth only the latest clip's worth can be kept.
        std::size_t skipped = samples.size() > length ? samples.size() - length : 0;
        // Skipped samples still advance the position: with length 10, position 7 and 25 samples,
        // 15 are skipped and the last 10 go in from frame 2, where the next write starts too.
        std::size_t at = (position + skipped) % length;
        samples = samples.last(samples.size() - skipped);
        // The run can cross the clip's end, so SetData has to carry on from frame 0.
        r.clip->SetData(samples, static_cast<int>(at));
        r.position = static_cast<int>((at + samples.size()) % length);
    } else {
        // Samples beyond the end are dropped: with length 10 and position 7, only 3 of 5 are kept.
        samples = samples.first(std::min(samples.size(), length - position));
        r.clip->SetData(samples, r.position);
        r.position = static_cast<int>(position + samples.size());
        r.full = static_cast<std::size_t>(r.position) == length;
    }
}

} // namespace engine
