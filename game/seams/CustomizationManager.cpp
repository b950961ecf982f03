/*
 * Keeps what each player has equipped or selected and what is unlocked, and picks a fighter's
 * colour from it. Writes pass through InCategory, which checks the index against the authored
 * category count. Reads don't check and fall back to item 0 or to locked when nothing was stored.
 * ApplyEquippedPlayerColor joins the stored index to the colour catalogue and writes the result
 * into the generator, so it has to run before the rig is built.
 */
#include "game/seams/CustomizationManager.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/core/Utils.h"
#include "game/fighter/GeneratorHumanid.h"
#include "game/core/Singleton.h"

engine::Handle<CustomizationManager> CustomizationManager::i;

CustomizationManager* CustomizationManager::I() { return FindSingleton(i, "CustomizationManager"); }

void CustomizationManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::WhenRoot); }

// A category without an authored count has zero items, which makes InCategory refuse every index
// for it.
int CustomizationManager::GetCustomizationCategoryItemCount(EquippableType type) const {
    auto it = categoryItemCounts.find(std::string(engine::EnumToString(type)));
    return it == categoryItemCounts.end() ? 0 : it->second;
}

bool CustomizationManager::InCategory(EquippableType type, int index) const {
    if (index >= 0 && index < GetCustomizationCategoryItemCount(type)) return true;
    engine::LogError("CustomizationManager", "no item ", index, " in category ", engine::EnumToString(type));
    return false;
}

// Only the index is checked; the player number goes into the key as given. Equipped and selected
// live in separate tables, so trying an item on leaves the equipped one untouched.
void CustomizationManager::SetEquippedOrSelected(EquippableType type, int index, int player, bool isSelected) {
    if (!InCategory(type, index)) return;
    (isSelected ? selected_ : equipped_)[{player, static_cast<int>(type)}] = index;
}

int CustomizationManager::GetEquippedOrSelectedIndex(EquippableType type, int player, bool isSelected) const {
    const auto& table = isSelected ? selected_ : equipped_;
    auto it = table.find({player, static_cast<int>(type)});
    // Nothing stored reads as 0, the same answer as a stored first item.
    return it == table.end() ? 0 : it->second;
}

CustomizationManager::Equippable CustomizationManager::GetEquippable(EquippableType type, int index, bool) const {
    auto it = unlocked_.find(type);
    // The flag list is only as long as the highest index set so far, so the size test comes before
    // the lookup and an index past the end counts as locked.
    bool unlocked = it != unlocked_.end() && index >= 0 && index < static_cast<int>(it->second.size()) && it->second[index];
    return {!unlocked};
}

void CustomizationManager::SetUnlocked(EquippableType type, int index, bool unlocked) {
    if (!InCategory(type, index)) return;
    auto& flags = unlocked_[type];
    // Grows the list on demand with locked entries: setting index 3 in an empty list makes four
    // flags, and 0 to 2 stay false.
    if (static_cast<int>(flags.size()) <= index) flags.resize(index + 1, false);
    flags[index] = unlocked;
}

void CustomizationManager::ApplyEquippedPlayerColor(GeneratorHumanid& generator, int teamMemberIndex, int team,
                                                    bool useSelectedInsteadOfEquipped, bool usePlayer2Equipment) const {
    int n = GetEquippedOrSelectedIndex(EquippableType::playerColor, usePlayer2Equipment ? 2 : 1,
                                       useSelectedInsteadOfEquipped);
    // Team two moves within its own group of colours, 0 to 7 or 8 to 9: index 1 becomes 5, while 6
    // becomes 10 and is wrapped back into 0 to 7. Player 2's own equipment skips this and keeps
    // its chosen colour.
    if (!usePlayer2Equipment && team == 2)
        n = n < 8 ? Quor::Utils::WrapIntInRange(n + 4, 0, 7) : Quor::Utils::WrapIntInRange(n + 1, 8, 9);
    // Checked after the team move and against the catalogue itself, since the stored index was
    // checked only against the separate category count. With six colours, index 3 moves to 7 for
    // team two and is refused.
    if (n < 0 || n >= static_cast<int>(playerColorEquippables.size())) return;
    const ColorEquippable& item = playerColorEquippables[n];
    // Member 0 gets zero shifts; member 2 gets twice each authored amount.
    const float k = static_cast<float>(teamMemberIndex);
    generator.color = Quor::Utils::ColorShift(item.color, colorHueShiftAmount * k, colorSaturationShiftAmount * k,
                                              colorBrightnessShiftAmount * k);
    generator.colorName = item.colorName;
}
