/*
 * Links an option button to another one it depends on, with a marker on the second and a line
 * between the two. ToggleDependant drives it: the first showing calls Initialize, which puts
 * marker and line in place, and once that has worked later calls just switch both on or off.
 * Update then tints both from the dependent row's title. StartAsCopyOf clears the state a copy
 * brings along, so the copy lays itself out afresh.
 */
#include "game/ui/VSSettingsMaster.h"

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/ui/UiManager.h"

using engine::Object;

namespace {
/// Puts a rect's pivot on a world point through its anchored position, so the placement holds
/// when the rect is laid out again (showing it re-applies the anchors). Anchors meet at a point.
void PlaceRectAt(engine::RectTransform& rect, const engine::Vec3& world) {
    engine::Transform* parent = rect.transform().parent();
    auto* parentRect = parent ? parent->object().GetComponent<engine::RectTransform>() : nullptr;
    if (!parentRect) return;
    const engine::Vec2 local(parent->InverseTransformPoint(world));
    const engine::Rect area = parentRect->rect();
    // The anchored position counts from the anchor point, not from the parent's origin. With a
    // parent area from (-100, -50) sized (200, 100) and anchors at (0, 0), the anchor point is
    // (-100, -50), so a local point (30, 20) becomes (130, 70).
    rect.SetAnchoredPosition(local - (area.min + area.size() * rect.anchorMin));
}

constexpr const char* kOptions = "VSSettings/Panel/Scroll Rect/Content/Options/";
constexpr const char* kLines = "VSSettings/Panel/Scroll Rect/Content/Lines";
}  // namespace

void VSSettingsMaster::StartAsCopyOf(const VSSettingsMaster& original) {
    isIntialized = false;
    isActive = false;
    slaveRowText = {};
    myImage = {};
    myLineImage = {};
    myLine = object().FindChild("Line");
    if (myLine || !original.myLine) return;
    Object* line = object().world().Instantiate(*original.myLine, &object());
    line->name = "Line";
    // The original may be on show while its line is cloned, so the new line is switched off to
    // match isActive.
    line->SetActive(false);
    myLine = line;
}

void VSSettingsMaster::ToggleDependant(bool newState, const std::string& slaveRowName, const std::string& slaveOptionName) {
    if (isActive == newState) return;
    if (!myLine) myLine = object().FindChild("Line");  // a hidden marker has not woken yet
    // isIntialized stays false when Initialize gives up, so hiding and showing again makes another
    // attempt.
    if (newState && !isIntialized) Initialize(slaveRowName, slaveOptionName);
    object().SetActive(newState);
    // Initialize takes the line out from under the marker, so it has to be switched separately.
    if (myLine) myLine->SetActive(newState);
    isActive = newState;
}

void VSSettingsMaster::Initialize(const std::string& slaveRowName, const std::string& slaveOptionName) {
    UiManager* ui = UiManager::i.Get();
    Object* slaveOption = ui ? ui->Child(kOptions + slaveRowName + "/Row Options/" + slaveOptionName) : nullptr;
    Object* lines = ui ? ui->Child(kLines) : nullptr;
    Object* masterOption = object().transform().parent() ? &object().transform().parent()->object() : nullptr;
    if (!slaveOption || !lines || !masterOption || !myLine) {
        engine::LogError("VSSettingsMaster", "no slave option ", slaveRowName, "_", slaveOptionName,
                         ", line layer or line for the marker ", object().name);
        return;
    }
    isIntialized = true;
    if (Object* title = ui->Child(kOptions + slaveRowName + "/Row Name")) slaveRowText = title->GetComponent<engine::Text>();
    myLine->transform().SetParent(&lines->transform(), true);
    // Read from the parent because the marker itself is about to move to the slave option.
    const engine::Vec3 from = masterOption->transform().position();
    const engine::Vec3 to = slaveOption->transform().position();
    auto* markerRect = GetComponent<engine::RectTransform>();
    auto* lineRect = myLine->GetComponent<engine::RectTransform>();
    if (markerRect) PlaceRectAt(*markerRect, to);
    if (lineRect) {
        PlaceRectAt(*lineRect, (from + to) * 0.5f);
        // The rect's height is in canvas units; the canvas scale turns world distance into them.
        const float scale = myLine->transform().lossyScale().y != 0 ? myLine->transform().lossyScale().y : 1;
        // A world distance of 100 at canvas scale 0.5 gives a height of 200; a zero scale counts
        // as 1 to avoid dividing by zero.
        lineRect->SetSizeDelta({lineRect->sizeDelta.x, glm::distance(from, to) / scale});
    }
    myLine->transform().SetRotation(engine::QuatFromZDegrees(
        Quor::Utils::AngleBetweenTwoPoints(engine::Vec2(from), engine::Vec2(to)) + 90));
    myImage = GetComponent<engine::Image>();
    myLineImage = myLine->GetComponent<engine::Image>();
}

void VSSettingsMaster::Update() {
    const engine::Text* title = slaveRowText.Get();
    if (!isActive || !title) return;
    if (engine::Image* image = myImage.Get()) image->color = title->color;
    if (engine::Image* image = myLineImage.Get()) image->color = title->color;
}
