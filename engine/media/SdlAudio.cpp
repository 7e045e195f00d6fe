#include "engine/media/SdlAudio.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
int g_holders = 0;
} // namespace

SdlAudio::SdlAudio(AudioDriver driver)
{
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        // Already started by another holder: share its driver.
        m_ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    } else if (!(m_ready = Init(driver)) && driver == AudioDriver::Default) {
        Log::Warning(std::string("SDL audio could not start (") + SDL_GetError() + "); sound goes to the dummy driver");
        m_ready = Init(AudioDriver::Dummy);
    }
    if (m_ready)
        ++g_holders;
    else
        m_error = std::string("SDL audio: ") + SDL_GetError();
}

SdlAudio::~SdlAudio()
{
    if (!m_ready)
        return;
    --g_holders;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Init(AudioDriver driver)
{
    // The hint is read once, when the subsystem starts; it is cleared again so
    // that it does not choose the driver of a later start.
    if (driver == AudioDriver::Dummy)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

bool SdlAudio::SwitchToDummy()
{
    if (!m_ready || g_holders != 1)
        return false;
    const char* current = SDL_GetCurrentAudioDriver();
    if (current && SDL_strcmp(current, "dummy") == 0)
        return false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_ready = Init(AudioDriver::Dummy);
    if (!m_ready) {
        --g_holders;
        m_error = std::string("SDL audio: ") + SDL_GetError();
    }
    return m_ready;
}

} // namespace engine
