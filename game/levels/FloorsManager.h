#pragma once
// An endless floor: tiles of one floor template laid edge to edge under the view, added on the
// side the camera (or the first AI fighter, when it is further out) moves towards and removed
// once they are well out of sight. Its first child is the first tile.
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class BoxCollider;
class Camera;
class Object;
}  // namespace engine

class FloorsManager : public engine::Component {
public:
    static engine::Handle<FloorsManager> i;

    engine::AssetRef<engine::Template> floorPrefab;  // one tile: a box collider on its root
    engine::Handle<engine::Camera> myCamera;
    std::vector<engine::Handle<engine::BoxCollider>> floors;
    float floorsMinX = 0, floorsMaxX = 0, floorsMinY = 0, floorsMaxY = 0, floorHalfSize = 0;
    float floorBuffer = 0.5f;  // units of floor kept past each edge of the view
    engine::Handle<engine::Object> enemyRoot;

    static void Fields(engine::FieldList<FloorsManager>& f);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateExtent();
    void AddTile(float centreX);
    void RemoveTilesOutside(float minX, float maxX);
};
