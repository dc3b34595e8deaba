/*
 * Joins the language and country of SDL's first locale with a hyphen, or gives the language alone.
 */
#include "engine/app/PreferredLanguage.h"

#include <SDL.h>

namespace engine {

std::string PreferredLanguage() {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            code = locales[0].language;
            if (locales[0].country) code += std::string("-") + locales[0].country;
        }
        // The list belongs to the caller; code holds its own copies by now.
        SDL_free(locales);
    }
    return code;
}

}  // namespace engine
