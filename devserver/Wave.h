#pragma once

#include <string_view>

namespace devserver {

// Whether `bytes` are a RIFF WAVE file of 16-bit PCM samples, as the app
// records them: "RIFF", "WAVE", a "fmt " chunk of format 1 with one to eight
// channels, a rate from 8 kHz to 192 kHz, 16 bits a sample and the block
// alignment and byte rate those make, and then a "data" chunk that lies inside
// the file and holds at least one whole sample frame. Chunks the check does not
// know are stepped over; sizes past the end of the file are refused.
bool IsPcm16Wave(std::string_view bytes);

} // namespace devserver
