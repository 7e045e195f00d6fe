#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" padding).
namespace Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
// Fails on a character outside the alphabet, a length that is not a multiple of 4, or misplaced padding.
Result<std::vector<std::uint8_t>> Decode(std::string_view text);

} // namespace Base64

} // namespace engine
