#pragma once

#include <string_view>

namespace devserver {

// Whether `bytes` are a RIFF WAVE file of 16-bit PCM samples, as the app
// records them: "RIFF", "WAVE", a "fmt " chunk of format 1 with at least one
// channel, a rate and 16 bits a sample, and then a "data" chunk that lies
// inside the file and holds whole sample frames. Chunks the check does not
// know are stepped over; sizes past the end of the file are refused.
bool IsPcm16Wave(std::string_view bytes);

} // namespace devserver
