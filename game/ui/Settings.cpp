/*
 * Carries values between the settings widgets and the game manager's float and bool settings. The
 * first enable after the game has started fills the widgets; from then on each change handler
 * writes its widget's value back under the same key, and the two volume handlers also pass it to
 * the audio system at once.
 */
#include "game/ui/Settings.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/ui/Translate.h"

namespace {
constexpr const char* kAppVersion = "0.1.0";
}  // namespace

void Settings::Fields(engine::FieldList<Settings>& f) {
    f("soundSlider", &Settings::soundSlider)("musicSlider", &Settings::musicSlider)("showTipsToggle", &Settings::showTipsToggle);
}

void Settings::Methods(engine::MethodList<Settings>& m) {
    m("SoundChange", &Settings::SoundChange)("MusicChange", &Settings::MusicChange)("ShowTipsChange", &Settings::ShowTipsChange);
}

void Settings::OnEnable() {
    GameManager* game = GameManager::i.Get();
    // The panel is built (and enabled once) before the store is loaded: wait for a started game.
    if (read_ || !game || !game->gameInited) return;
    // Set only after the checks above pass, so an enable that comes too early leaves the read to a
    // later one.
    read_ = true;
    // Filling the widget without a notification keeps the load from looking like a change by the
    // player. The clamp affects only the display: a stored 1.4 shows as 1 and stays 1.4 in the
    // settings until the slider changes.
    if (auto* slider = soundSlider.Get<engine::Slider>()) slider->SetValueWithoutNotify(std::clamp(game->floatSettings["sound"], 0.f, 1.f));
    if (auto* slider = musicSlider.Get<engine::Slider>()) slider->SetValueWithoutNotify(std::clamp(game->floatSettings["music"], 0.f, 1.f));
    if (auto* toggle = showTipsToggle.Get<engine::Toggle>()) toggle->SetIsOnWithoutNotify(game->boolSettings["tips"]);
    if (engine::Object* version = object().FindChild("Panel/Version"))
        if (auto* text = version->GetComponent<engine::Text>()) text->SetText(Translate("menus/Version") + ": " + kAppVersion);
}

void Settings::SoundChange() {
    GameManager* game = GameManager::i.Get();
    auto* slider = soundSlider.Get<engine::Slider>();
    if (!game || !slider) return;
    game->floatSettings["sound"] = slider->value;
    if (auto* audio = object().world().GetSystem<engine::AudioSystem>()) audio->SetMasterVolume(slider->value);
}

void Settings::MusicChange() {
    GameManager* game = GameManager::i.Get();
    auto* slider = musicSlider.Get<engine::Slider>();
    if (!game || !slider) return;
    game->floatSettings["music"] = slider->value;
    // The slider is a fraction of the starting playlist volume: 0.5 with a starting volume of 0.8
    // sends 0.4. The setting keeps the raw 0.5, so the slider can be restored from it.
    if (auto* audio = object().world().GetSystem<engine::AudioSystem>())
        audio->SetPlaylistMasterVolume(game->initialPlaylistVolume * slider->value);
}

void Settings::ShowTipsChange(bool isOn) {
    if (GameManager* game = GameManager::i.Get()) game->boolSettings["tips"] = isOn;
}
