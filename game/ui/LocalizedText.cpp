/*
 * Translates the term into the Text when the label is enabled, when the term is set and when the
 * language changes.
 */
#include "game/ui/LocalizedText.h"

#include "engine/base/Log.h"
#include "engine/locale/Locale.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ui/Translate.h"

void LocalizedText::OnEnable() {
    // No listener is registered while disabled, so a language change from that time is caught up
    // here.
    Apply();
    // The callback holds a handle, not a bare pointer, so it does nothing once the label is gone.
    if (auto* locale = object().world().GetSystem<engine::Locale>())
        listener_ = locale->AddLanguageListener([me = engine::Handle<LocalizedText>(this)] {
            if (me) me->Apply();
        });
}

void LocalizedText::OnDisable() {
    if (auto* locale = object().world().GetSystem<engine::Locale>()) locale->RemoveLanguageListener(listener_);
    listener_ = 0;
}

void LocalizedText::SetTerm(std::string newTerm) {
    term = std::move(newTerm);
    Apply();
}

void LocalizedText::Apply() {
    // Without a term the text keeps what it already shows.
    if (term.empty()) return;
    if (auto* text = GetComponent<engine::Text>()) text->SetText(Translate(term));
    else engine::LogError("LocalizedText", "'", object().Path(), "' has no text to write '", term, "' into");
}
