/*
 * Answers static time queries through the current engine: four return values stored for the frame,
 * while real time reads the clock at each call.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

double Time::DeltaSeconds() { return Engine::Current().Time().deltaSeconds; }
double Time::SecondsSinceStart() { return Engine::Current().Time().gameSeconds; }
double Time::RealSecondsSinceStartup() { return Engine::Current().GetClock().NowSeconds(); }
double Time::UnscaledDeltaSeconds() { return Engine::Current().Time().unscaledDeltaSeconds; }
std::uint64_t Time::FrameCount() { return Engine::Current().Time().frameCount; }

} // namespace engine
