/*
 * Counts time in Update and, at each interval, rewrites the text from its undotted base with zero
 * to three dots.
 */
#include "game/ui/Dotdotdot.h"

#include "engine/locale/Locale.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

void Dotdotdot::Fields(engine::FieldList<Dotdotdot>& f) {
    using D = Dotdotdot;
    f("timeBetweenDots", &D::timeBetweenDots)("useLocalizedTerm", &D::useLocalizedTerm)("localizedTerm", &D::localizedTerm)(
        "useCenteredText", &D::useCenteredText);
}

void Dotdotdot::Start() {
    // A localized text needs no stored base: TextWithDots translates the term at each step, so a
    // language change shows with the next dot.
    if (useLocalizedTerm) return;
    if (auto* text = GetComponent<engine::Text>()) initialText = text->text;
}

std::string Dotdotdot::TextWithDots(int dots) const {
    std::string text = initialText;
    if (useLocalizedTerm)
        if (auto* locale = object().world().GetSystem<engine::Locale>()) text = locale->Translate(localizedTerm);
    // Two dots on "Exporting" give "Exporting..", or the same with two leading blanks when
    // centred.
    for (int d = 0; d < dots; ++d) text = (useCenteredText ? " " : "") + text + ".";
    return text;
}

void Dotdotdot::Update() {
    timer += engine::Time::deltaTime();
    if (timer < timeBetweenDots) return;
    dotsCount = (dotsCount + 1) % 4;
    // Time beyond the interval is dropped, so one long frame adds a single dot.
    timer = 0;
    if (auto* text = GetComponent<engine::Text>()) text->SetText(TextWithDots(dotsCount));
}
