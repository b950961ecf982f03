#pragma once
// Stand-in until the cosmetics catalogue lands: per category an authored item count, the
// equipped and shop-selected index of each player and the unlocked flag of every item, with
// the calls the saved store makes, the face items the rig builder can hang on a head, and the
// colour catalogue with the rule that colours a fighter before its rig is built (so the two
// sides of a fight never wear the same colour). It sits on the scene object
// "CustomizationManager".
#include <map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Template.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

class GeneratorHumanid;

enum class EquippableType { playerColor = 0, waist = 1, eyes = 2, face = 3 };
template <>
struct engine::EnumNames<EquippableType> {
    static constexpr EnumName<EquippableType> names[] = {{EquippableType::playerColor, "playerColor"},
                                                         {EquippableType::waist, "waist"},
                                                         {EquippableType::eyes, "eyes"},
                                                         {EquippableType::face, "face"}};
};

class CustomizationManager : public engine::Component {
public:
    struct Equippable {
        bool isLocked = true;
    };
    /// A face item: its attachment template (none for the bare face) and whether it wears the
    /// fighter's colour.
    struct FaceEquippable {
        engine::AssetRef<engine::Template> attachmentPrefab;
        bool colorShopIcon = false;
        static void Fields(engine::FieldList<FaceEquippable>& f) {
            f("attachmentPrefab", &FaceEquippable::attachmentPrefab)("colorShopIcon", &FaceEquippable::colorShopIcon);
        }
    };

    /// A colour of the catalogue and the name the two-player winner text shows.
    struct ColorEquippable {
        engine::Color color{1, 1, 1, 1};
        std::string colorName;
        bool doColorDisplayImage = true;
        static void Fields(engine::FieldList<ColorEquippable>& f) {
            f("color", &ColorEquippable::color)("colorName", &ColorEquippable::colorName)(
                "doColorDisplayImage", &ColorEquippable::doColorDisplayImage);
        }
    };

    static engine::Handle<CustomizationManager> i;
    static CustomizationManager* I();

    /// Items per category, by category name (the catalogue's list sizes).
    std::map<std::string, int> categoryItemCounts;
    float CheapestCustomizationItemCost = 0;
    std::vector<FaceEquippable> faceEquippables;
    std::vector<ColorEquippable> playerColorEquippables;
    // Shade shifts per team-member index, so team-mates wear neighbouring shades.
    float colorHueShiftAmount = 0, colorSaturationShiftAmount = 0, colorBrightnessShiftAmount = 0;
    /// The player (1 or 2) the customisation screen dresses.
    int currentPlayerCustomizing = 1;

    static void Fields(engine::FieldList<CustomizationManager>& f) {
        f("categoryItemCounts", &CustomizationManager::categoryItemCounts)(
            "CheapestCustomizationItemCost", &CustomizationManager::CheapestCustomizationItemCost)(
            "faceEquippables", &CustomizationManager::faceEquippables)(
            "playerColorEquippables", &CustomizationManager::playerColorEquippables)(
            "colorHueShiftAmount", &CustomizationManager::colorHueShiftAmount)(
            "colorSaturationShiftAmount", &CustomizationManager::colorSaturationShiftAmount)(
            "colorBrightnessShiftAmount", &CustomizationManager::colorBrightnessShiftAmount);
    }
    void Awake() override;

    int GetCustomizationCategoryItemCount(EquippableType type) const;
    /// An index outside the category is logged and ignored.
    void SetEquippedOrSelected(EquippableType type, int index, int player, bool isSelected);
    int GetEquippedOrSelectedIndex(EquippableType type, int player, bool isSelected) const;
    Equippable GetEquippable(EquippableType type, int index, bool isSelected) const;
    void SetUnlocked(EquippableType type, int index, bool unlocked);
    /// The generator's colour and colour name: player 2's colour with `usePlayer2Equipment`,
    /// else player 1's, moved to another catalogue entry for team two; shaded by the member
    /// index. An index outside the catalogue leaves the generator as authored.
    void ApplyEquippedPlayerColor(GeneratorHumanid& generator, int teamMemberIndex, int team,
                                  bool useSelectedInsteadOfEquipped, bool usePlayer2Equipment) const;

private:
    bool InCategory(EquippableType type, int index) const;
    std::map<std::pair<int, int>, int> equipped_, selected_;  // (player, type) -> index
    std::map<EquippableType, std::vector<bool>> unlocked_;
};
