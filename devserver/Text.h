#pragma once

#include "engine/core/Utf8.h"

#include <string>
#include <string_view>

namespace devserver {

// Only well-formed UTF-8 can go into a JSON answer; the engine's check is the one
// the app uses on what it sends.
using engine::IsValidUtf8;

// The text as one log line may show it: control characters (C0, DEL, C1),
// bytes that are not UTF-8 and the backslash are written as "\xNN" (the
// backslash as "\\"), so a request cannot forge a line or drive a terminal.
std::string LogEscaped(std::string_view text);

// Whether an e-mail address looks like one: something, '@', a domain with a dot.
bool LooksLikeEmail(std::string_view email);

} // namespace devserver
