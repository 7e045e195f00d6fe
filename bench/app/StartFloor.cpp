// The floor the app's start is measured against (tools/start-figures.sh): a
// bare SDL2 + SDL2_ttf program that draws one text, as little as a program
// showing a first frame can do with the libraries the app draws with.
//
//   start_floor FILE.png   off-screen, then the picture encoded as the app's
//                          screenshot is (stb's PNG at its default level) and written
//   start_floor FILE.bmp   off-screen, then written as SDL writes a BMP
//   start_floor --window   in a window, with the software renderer, presented once
//   start_floor --curl FILE.png   the first, having also opened libcurl (and
//                          initialised it) as the app does for its first request
#include <SDL.h>
#include <SDL_ttf.h>
#include <stb_image_write.h>

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdio>
#include <string_view>

namespace {
constexpr int Width = 960;
constexpr int Height = 540;

void DrawText(SDL_Renderer* renderer)
{
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32);
    if (!font)
        return;
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Sign in", SDL_Color {255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect where {10, 10, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
}

int InWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "start_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height, SDL_WINDOW_RESIZABLE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "start_floor: %s\n", SDL_GetError());
        return 1;
    }
    DrawText(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}

int OffScreen(std::string_view file)
{
    if (SDL_Init(0) != 0 || TTF_Init() != 0)
        return 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    DrawText(renderer);
    SDL_RenderPresent(renderer);
    const bool png = file.ends_with(".png");
    const int written = png ? stbi_write_png(file.data(), Width, Height, 4, target->pixels, target->pitch) : SDL_SaveBMP(target, file.data()) == 0;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
    SDL_Quit();
    return written ? 0 : 1;
}

// libcurl as the app opens it: by name, at run time, and initialised.
bool OpenCurl()
{
    void* curl = ::dlopen(TAVUNAI_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
    auto* init = curl ? reinterpret_cast<decltype(&curl_global_init)>(::dlsym(curl, "curl_global_init")) : nullptr;
    return init && init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}
} // namespace

int main(int argc, char** argv)
{
    std::string_view what = argc >= 2 ? argv[1] : "";
    if (what == "--curl" && argc == 3) {
        if (!OpenCurl()) {
            std::fprintf(stderr, "start_floor: libcurl did not open\n");
            return 1;
        }
        what = argv[2];
    } else if (argc != 2) {
        what = "";
    }
    if (what == "--window")
        return InWindow();
    if (what.ends_with(".png") || what.ends_with(".bmp"))
        return OffScreen(what);
    std::fprintf(stderr, "usage: start_floor [--curl] FILE.png | FILE.bmp | --window\n");
    return 2;
}
