/*
 * Turns SIGTERM and SIGINT into a quit request: the handler only sets a flag, which PreUpdate
 * polls in the frame loop.
 */
#include "engine/platform/ExitSignals.h"

#include <csignal>

#include "engine/core/Engine.h"

namespace engine {

namespace {

volatile std::sig_atomic_t g_received = 0;
struct sigaction g_previous[2];
constexpr int Signals[2] = {SIGTERM, SIGINT};

extern "C" void NoteExitSignal(int) { g_received = 1; }

} // namespace

ExitSignals::ExitSignals(Engine& engine)
    : m_engine(engine)
{
    // Clears a signal noted under an earlier instance, which would otherwise request a quit at the
    // first PreUpdate.
    g_received = 0;
    struct sigaction action = {};
    action.sa_handler = &NoteExitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits go on; the frame loop sees the note within a frame.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i)
        sigaction(Signals[i], &action, &g_previous[i]);
}

ExitSignals::~ExitSignals()
{
    for (int i = 0; i < 2; ++i)
        sigaction(Signals[i], &g_previous[i], nullptr);
}

void ExitSignals::PreUpdate()
{
    if (g_received)
        m_engine.RequestQuit();
}

} // namespace engine
