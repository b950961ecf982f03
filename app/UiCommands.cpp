#include "UiCommands.h"

#include "engine/scene/Object.h"
#include "engine/sdk/console/Console.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/QuorButton.h"

using namespace engine;

namespace {
// A hidden object is still reported (active false), so a check can tell hidden from missing.
Object* FindUiObject(const World& world, const std::string& path) {
    if (Object* active = world.Find(path)) return active;
    const size_t slash = path.find('/');
    Object* root = world.FindIncludingInactive(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindChild(path.substr(slash + 1));
}

// What a finger meets: a hidden object, a switched-off control (the toolkit's or the game's own
// buttons) or a group that says no all refuse.
bool IsInteractable(const Object& object) {
    if (!object.activeInHierarchy()) return false;
    if (const auto* selectable = object.GetComponent<Selectable>()) return selectable->IsInteractable();
    if (const auto* button = object.GetComponent<QuorButton>(); button && !button->interactable) return false;
    return CanvasGroup::IsInteractable(object);
}

// The object's own text, else the first shown text below it (a button's label).
Json TextOf(const Object& object) {
    const auto* text = object.GetComponent<Text>();
    if (!text) text = object.GetComponentInChildren<Text>();
    return text ? Json(text->text) : Json();
}

CommandResult Ui(const World& world, const std::string& path) {
    Object* object = FindUiObject(world, path);
    if (!object) return CommandResult::Fail("ui: no object at '" + path + "'");
    Json data = {{"path", path},
                 {"active", object->activeInHierarchy()},
                 {"interactable", IsInteractable(*object)},
                 {"text", TextOf(*object)}};
    const UiSystem* ui = world.GetSystem<UiSystem>();
    if (auto box = ui ? ui->ScreenRectOf(*object) : std::nullopt)
        data["rect"] = {{"x", box->min.x}, {"y", box->min.y}, {"width", box->size().x}, {"height", box->size().y}};
    else
        data["rect"] = nullptr;
    if (const auto* slider = object->GetComponent<Slider>()) data["value"] = slider->value;
    return CommandResult::Ok(std::move(data));
}

// As a finger dragging the slider would: refused when no finger could move it.
CommandResult Slide(const World& world, const std::string& path, float value) {
    Object* object = world.Find(path);
    auto* slider = object ? object->GetComponent<Slider>() : nullptr;
    if (!slider) return CommandResult::Fail("slide: no shown slider at '" + path + "'");
    if (!slider->enabled() || !IsInteractable(*object))
        return CommandResult::Fail("slide: the slider at '" + path + "' is not interactable");
    slider->SetValue(value);
    return CommandResult::Ok({{"path", path}, {"value", slider->value}});
}
}  // namespace

void RegisterUiCommands(World& world, Console& console) {
    console.Register({
        MakeCommand("ui", {"path"}, "a UI object's active, interactable, text and screen rectangle (pixels, origin bottom-left)",
                    [&world](const std::string& path) { return Ui(world, path); }),
        MakeCommand("slide", {"path", "value"}, "moves the slider at this child path to a value, as a drag would",
                    [&world](const std::string& path, float value) { return Slide(world, path, value); }),
    });
}
