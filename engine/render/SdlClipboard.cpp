/*
 * Passes text between the engine and SDL's clipboard, copying what SDL allocated before freeing
 * it.
 */
#include "engine/render/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::string SdlClipboard::GetText()
{
    if (!SDL_HasClipboardText())
        return {};
    char* raw = SDL_GetClipboardText(); // an empty text, never null, when it fails
    std::string text = raw ? raw : "";
    SDL_free(raw);
    return text;
}

void SdlClipboard::SetText(std::string_view text)
{
    // The view may lack a closing zero; the temporary string adds one.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
        Log::Warning(std::string("clipboard: cannot copy: ") + SDL_GetError());
}

} // namespace engine
