#pragma once

#include <string>
#include <string_view>

namespace devserver {

// Whether a text is well-formed UTF-8: no stray continuation bytes, overlong
// forms, surrogates or code points past U+10FFFF. Only such texts can go into a
// JSON answer.
bool IsValidUtf8(std::string_view text);

// The text as one log line may show it: control characters (C0, DEL, C1),
// bytes that are not UTF-8 and the backslash are written as "\xNN" (the
// backslash as "\\"), so a request cannot forge a line or drive a terminal.
std::string LogEscaped(std::string_view text);

} // namespace devserver
