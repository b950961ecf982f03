/*
 * Looks terms up in the current world's Locale system, with a plain-text fallback.
 */
#include "game/ui/Translate.h"

#include "engine/locale/Locale.h"
#include "engine/scene/World.h"

std::string Translate(std::string_view term) {
    if (auto* locale = engine::World::Current().GetSystem<engine::Locale>()) return locale->Translate(term);
    // Without a locale, "menus/Version" gives "Version".
    auto slash = term.rfind('/');
    return std::string(slash == std::string_view::npos ? term : term.substr(slash + 1));
}
