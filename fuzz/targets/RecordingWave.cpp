// An uploaded recording through the devserver's WAVE check, as the upload
// endpoint runs it on the decoded "audio" field. Whatever the chunk sizes
// claim, the check reads only the bytes it has (ASan sees the rest), and what
// it accepts holds at least the RIFF header, a format chunk and a data chunk.
#include "devserver/Wave.h"
#include "fuzz/support/FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzzing::TextOf(data, size);
    constexpr std::size_t SmallestWave = 12 + 8 + 16 + 8;
    if (devserver::IsPcm16Wave(bytes) && (bytes.size() < SmallestWave || !bytes.starts_with("RIFF")))
        fuzzing::Broken("an accepted recording without a whole header");
    return 0;
}
