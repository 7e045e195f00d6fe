#pragma once

namespace engine {

// The local time zone's standard offset from UTC in whole seconds, without
// daylight saving: 3600 for UTC+1, -18000 for New York in summer and winter,
// 19800 for UTC+5:30. Negative west of UTC.
long StandardUtcOffsetSeconds();

} // namespace engine
