/*
 * Maps a key name to SDL's key code, copying the view first because SDL needs a null-terminated
 * string.
 */
#include "engine/input/detail/KeyNames.h"

#include <SDL_keyboard.h>

#include <string>

namespace engine::detail {

std::optional<int32_t> KeyFromName(std::string_view name) {
    SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return key;
}

}  // namespace engine::detail
