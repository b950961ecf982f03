#pragma once
// Redraws an animated picture from another sprite sheet: the animation shows pictures by name,
// and the swapper shows the same-named picture of the sheet wanted now (the head's and the
// eyes' damage looks). A sheet's resource name "Head1" is the sheet file
// sprites/sheets/Head1.json; it stays loaded until the wanted name changes.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
}  // namespace engine

class SpriteSwaper : public engine::Component {
public:
    static constexpr const char* kSheetFolder = "sprites/sheets/";

    /// The sheet wanted now; others change it at any time, and the next late step follows.
    std::string SpriteSheetName;
    std::string LoadedSpriteSheetName;
    std::map<std::string, std::shared_ptr<const engine::Sprite>> spriteSheet;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;

    static void Fields(engine::FieldList<SpriteSwaper>& f) { f("SpriteSheetName", &SpriteSwaper::SpriteSheetName); }
    static void Methods(engine::MethodList<SpriteSwaper>& m) { m("ShowSprite", &SpriteSwaper::ShowSprite); }

    /// Loads every sprite of the sheet SpriteSheetName, keyed by name (a sheet that cannot load
    /// leaves the map empty, logged once by the sprite library).
    void LoadSpriteSheet();
    /// The picture the animation shows now, by name: drawn from the wanted sheet at once.
    /// Clip events call it (our clips pose bones and call methods; they carry no sprite keys).
    void ShowSprite(std::string spriteName);
    /// The wanted sheet's sprite of this name, or null.
    std::shared_ptr<const engine::Sprite> Find(const std::string& spriteName) const;

    void Start() override;
    void LateUpdate() override;

private:
    void Swap();
    std::string shown_;
    std::set<std::string> reported_;
};
