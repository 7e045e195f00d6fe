/*
 * Decodes sound files into clips and encodes clip ranges as 16-bit WAV, with libsndfile working on
 * memory instead of disk. A small cursor over a byte view or a growing vector serves as the file,
 * and a table of callbacks connects it to the library. Decoding reads in chunks and refuses sound
 * that ends early rather than returning a shortened clip. Encoding finishes in memory before the
 * path variant hands the bytes to an atomic write.
 */
#include "engine/media/AudioCodec.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/store/Files.h"

namespace engine {

namespace {
// A file in memory for libsndfile's virtual I/O: read from `view`, or written into `sink`.
struct MemoryFile {
    std::span<const std::uint8_t> view;
    // When set, the size and the data come from the sink and the view is ignored; when null,
    // writes are refused. The vector belongs to the caller.
    std::vector<std::uint8_t>* sink = nullptr;
    sf_count_t position = 0;

    sf_count_t Size() const { return static_cast<sf_count_t>(sink ? sink->size() : view.size()); }
    const std::uint8_t* Data() const { return sink ? sink->data() : view.data(); }
};

MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }

// The entries follow libsndfile's order: length, seek, read, write, tell. The user pointer in each
// is the address of the MemoryFile given at opening.
SF_VIRTUAL_IO MemoryIo {
    [](void* user) { return Of(user).Size(); },
    [](sf_count_t offset, int whence, void* user) {
        MemoryFile& f = Of(user);
        sf_count_t base = whence == SEEK_CUR ? f.position : whence == SEEK_END ? f.Size() : 0;
        // Seeking before the start stops at 0, but seeking past the end is allowed: a read there
        // returns 0 bytes, and a write fills the gap with zeros.
        f.position = std::max<sf_count_t>(0, base + offset);
        return f.position;
    },
    [](void* out, sf_count_t count, void* user) {
        MemoryFile& f = Of(user);
        // Limits the read to what is left. With 10 bytes, position 8 and a count of 4, it copies
        // 2.
        sf_count_t n = std::clamp<sf_count_t>(f.Size() - f.position, 0, count);
        if (n > 0)
            std::memcpy(out, f.Data() + f.position, static_cast<std::size_t>(n));
        f.position += n;
        return n;
    },
    [](const void* in, sf_count_t count, void* user) -> sf_count_t {
        MemoryFile& f = Of(user);
        if (!f.sink)
            return 0;
        auto end = static_cast<std::size_t>(f.position + count);
        // Grows only when the write passes the end, so going back to patch a header overwrites
        // bytes in place and keeps the rest.
        if (end > f.sink->size())
            f.sink->resize(end);
        std::memcpy(f.sink->data() + f.position, in, static_cast<std::size_t>(count));
        f.position += count;
        return count;
    },
    [](void* user) { return Of(user).position; },
};

// libsndfile keeps the error of a failed open in a global: opens and the reading
// of that error are serialised, as the loader decodes on its worker thread.
std::mutex g_openMutex;

struct Opened {
    SNDFILE* file = nullptr;
    std::string error;
};

// The returned handle keeps the address of `file`, so that object must stay in place until the
// handle is closed. The caller owns the handle; on failure it is null and `error` holds the text.
Opened OpenVirtual(MemoryFile& file, int mode, SF_INFO& info)
{
    std::lock_guard lock(g_openMutex);
    SNDFILE* sound = sf_open_virtual(&MemoryIo, mode, &info, &file);
    return {sound, sound ? std::string() : sf_strerror(nullptr)};
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

// The top byte is widened to unsigned before the shift, since shifting it as an int could reach
// the sign bit.
std::uint32_t LittleEndian32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }

// libsndfile shortens a WAV whose data chunk runs past the end of the file to
// what is there; such a file was cut off (a broken download), not a short sound.
bool WavDataCutShort(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    // The chunks start after the 12-byte RIFF header. Each has a 4-byte tag and a 4-byte size, and
    // the walk stops at the data chunk or when fewer than 8 bytes remain.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = LittleEndian32(bytes.data() + at + 4);
        std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(bytes.data() + at, "data", 4) == 0)
            // 0 and 0xFFFFFFFF stand for an unknown length (a stream still being written).
            return size != 0 && size != 0xFFFFFFFFu && size > available;
        // Another chunk that overruns the file also means it was cut. Returning here also keeps
        // `at` from moving past the end, except by a pad byte.
        if (size > available)
            return true;
        // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return false;
}

// The nearest 16-bit value; out-of-range samples are clamped, not wrapped, and a
// value that is no number becomes silence.
std::int16_t ToPcm16(float v)
{
    if (std::isnan(v))
        return 0;
    // Full scale is uneven: -1.0 maps to -32768, but 1.0 gives 32768 and needs the second clamp to
    // become 32767.
    long q = std::lrint(static_cast<double>(std::clamp(v, -1.0f, 1.0f)) * 32768.0);
    return static_cast<std::int16_t>(std::clamp<long>(q, -32768, 32767));
}
} // namespace

ClipResult DecodeAudioClip(std::span<const std::uint8_t> bytes, std::string name)
{
    auto fail = [&](const std::string& why) { return ClipResult::Failure("audio decode \"" + name + "\": " + why); };
    if (bytes.empty())
        return fail("the file is empty");

    MemoryFile file {bytes};
    SF_INFO info {};
    Opened opened = OpenVirtual(file, SFM_READ, info);
    SndfilePtr sound(opened.file);
    if (!sound)
        return fail(opened.error);
    // Checked on the raw bytes, because the frame count in `info` may already have been shortened
    // to fit the file.
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && WavDataCutShort(bytes))
        return fail("the file ends before its sound data does");
    if (info.channels < 1)
        return fail("no channels");

    const auto channels = static_cast<std::size_t>(info.channels);
    constexpr sf_count_t ChunkFrames = 4096;
    std::vector<float> samples;
    // The header's length is only a hint: a damaged one must not make us reserve gigabytes.
    if (info.frames > 0 && info.frames != SF_COUNT_MAX)
        samples.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.frames) * channels, std::size_t {1} << 24));
    sf_count_t frames = 0;
    for (;;) {
        std::size_t at = samples.size();
        // Tested before growing, so the value count stays within an int even after a full chunk is
        // added.
        if (at > static_cast<std::size_t>(std::numeric_limits<int>::max()) - ChunkFrames * channels)
            return fail("the sound is too long");
        samples.resize(at + static_cast<std::size_t>(ChunkFrames) * channels);
        sf_count_t got = sf_readf_float(sound.get(), samples.data() + at, ChunkFrames);
        // Trims the chunk to the frames delivered. A short read does not end the loop; only zero
        // or a negative count does.
        samples.resize(at + static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) * channels);
        if (got <= 0)
            break;
        frames += got;
    }
    // A read that returns nothing can mean the end or an error, so the library's error state
    // decides which.
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR)
        return fail(sf_strerror(sound.get()));
    if (info.frames != SF_COUNT_MAX && frames < info.frames)
        return fail("the sound data ends after " + std::to_string(frames) + " of " + std::to_string(info.frames) + " frames");
    auto clip = AudioClip::FromSamples(name, info.channels, info.samplerate, std::move(samples));
    if (!clip)
        return fail(clip.Error());
    return clip;
}

ClipResult ReadAudioClip(const std::filesystem::path& path)
{
    auto bytes = Files::ReadBytes(path);
    if (!bytes)
        return ClipResult::Failure(bytes.Error());
    return DecodeAudioClip(bytes.Value(), path.stem().string());
}

Result<std::vector<std::uint8_t>> EncodeWav(const AudioClip& clip, ClipRange range)
{
    using BytesResult = Result<std::vector<std::uint8_t>>;
    const int length = clip.LengthSamples();
    int start = range.startSample;
    int count = range.lengthSamples == ClipRange::ToEnd ? length - start : range.lengthSamples;
    // A start equal to the length with a count of 0 passes and gives a WAV without frames.
    // Comparing with `length - start` avoids adding two large ints.
    if (start < 0 || count < 0 || start > length || count > length - start)
        return BytesResult::Failure("WAV of clip \"" + clip.name + "\": frames " + std::to_string(start) + " to " + std::to_string(start + count)
            + " lie outside its " + std::to_string(length) + " frames");

    const auto channels = static_cast<std::size_t>(clip.Channels());
    auto values = clip.Samples().subspan(static_cast<std::size_t>(start) * channels, static_cast<std::size_t>(count) * channels);
    std::vector<std::int16_t> pcm(values.size());
    std::transform(values.begin(), values.end(), pcm.begin(), ToPcm16);

    std::vector<std::uint8_t> bytes;
    MemoryFile file {{}, &bytes};
    SF_INFO info {};
    info.samplerate = clip.Frequency();
    info.channels = clip.Channels();
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    Opened opened = OpenVirtual(file, SFM_WRITE, info);
    // Declared after `bytes` and `file`, so an early return closes the handle while the memory it
    // writes to still exists.
    SndfilePtr sound(opened.file);
    if (!sound)
        return BytesResult::Failure("WAV of clip \"" + clip.name + "\": " + opened.error);
    if (sf_writef_short(sound.get(), pcm.data(), count) != count)
        return BytesResult::Failure("WAV of clip \"" + clip.name + "\": " + sf_strerror(sound.get()));
    // Closing writes the final chunk sizes into the header.
    if (int error = sf_close(sound.release()); error != 0)
        return BytesResult::Failure("WAV of clip \"" + clip.name + "\": " + sf_error_number(error));
    return bytes;
}

Status WriteWav(const std::filesystem::path& path, const AudioClip& clip, ClipRange range)
{
    // An encoding failure returns before the target path is touched.
    auto bytes = EncodeWav(clip, range);
    if (!bytes)
        return Status::Failure(bytes.Error());
    return Files::AtomicWrite(path, bytes.Value());
}

} // namespace engine
