/*
 * Keeps a row of floor tiles under the camera's view and the enemy's root, plus a margin. Start
 * adopts the first child as the first tile and measures half its width; Update then works out the
 * range to cover, adds at most one tile a side and removes those outside. The floorsMin and
 * floorsMax fields cache the extent of the listed tiles, so UpdateExtent has to follow each change
 * to the list.
 */
#include "game/levels/FloorsManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/ai/AiInput.h"
#include "game/core/Singleton.h"

namespace {
constexpr const char* kLog = "FloorsManager";
}

engine::Handle<FloorsManager> FloorsManager::i;

void FloorsManager::Fields(engine::FieldList<FloorsManager>& f) {
    f("floorPrefab", &FloorsManager::floorPrefab)("floorBuffer", &FloorsManager::floorBuffer);
}

void FloorsManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::Never); }

void FloorsManager::Start() {
    myCamera = engine::Camera::Main(object().world());
    engine::Object* first = object().children().empty() ? nullptr : object().children().front();
    engine::BoxCollider* tile = first ? first->GetComponent<engine::BoxCollider>() : nullptr;
    if (tile) floors.push_back(tile);
    UpdateExtent();
    floorHalfSize = tile ? tile->bounds().extents.x : 0;
    // A tile of no width would never close the gap: one more each frame, without end.
    if (floorHalfSize <= 0 || floorPrefab.empty()) {
        engine::LogError(kLog, object().Path(), ": needs a first child with a box collider of some width and a floorPrefab");
        SetEnabled(false);
    }
}

void FloorsManager::UpdateExtent() {
    // With no live tile the extent shrinks to the camera's x, so new tiles grow outwards from the
    // middle of the view.
    float x = myCamera ? myCamera->transform().position().x : 0;
    floorsMinX = floorsMaxX = x;
    floorsMinY = floorsMaxY = 0;
    bool first = true;
    for (const auto& handle : floors) {
        const engine::BoxCollider* tile = handle.Get();
        if (!tile) continue;
        engine::Bounds b = tile->bounds();
        floorsMinX = std::min(floorsMinX, b.min().x), floorsMaxX = std::max(floorsMaxX, b.max().x);
        // The first live tile sets the y range instead of widening the 0 defaults; a floor wholly
        // below 0 would otherwise report its top as 0.
        floorsMinY = first ? b.min().y : std::min(floorsMinY, b.min().y);
        floorsMaxY = first ? b.max().y : std::max(floorsMaxY, b.max().y);
        first = false;
    }
}

void FloorsManager::AddTile(float centreX) {
    const engine::Template* tmpl = floorPrefab.Get();
    if (!tmpl) return;
    engine::Object* tile = object().world().Instantiate(*tmpl, &object(), {centreX, 0, 0}, engine::Quat(1, 0, 0, 0));
    if (engine::BoxCollider* box = tile ? tile->GetComponent<engine::BoxCollider>() : nullptr) floors.push_back(box);
    UpdateExtent();
}

void FloorsManager::RemoveTilesOutside(float minX, float maxX) {
    // Walking backwards means an erase does not shift the entries still to be visited. Handles
    // whose tile is already gone skip the range test and are erased too.
    for (size_t t = floors.size(); t-- > 0;) {
        engine::BoxCollider* tile = floors[t].Get();
        if (tile) {
            engine::Bounds b = tile->bounds();
            if (b.min().x <= maxX && b.max().x >= minX) continue;
            object().world().Destroy(&tile->object());
        }
        floors.erase(floors.begin() + static_cast<std::ptrdiff_t>(t));
        UpdateExtent();
    }
}

void FloorsManager::Update() {
    const engine::Camera* camera = myCamera.Get();
    if (!camera) return;
    // Searched again each frame until the root is found; until then the view alone sets the range.
    if (!enemyRoot)
        if (AiInput* ai = object().world().FindObjectOfType<AiInput>())
            enemyRoot = ai->object().FindChild("Root");
    engine::Vec2 viewMin, viewMax;
    camera->OrthographicBounds(viewMin, viewMax);
    float minX = viewMin.x, maxX = viewMax.x;
    if (const engine::Object* root = enemyRoot.Get()) {
        float x = root->transform().position().x;
        // The enemy only widens the range: a view of -8 to 8 with the enemy at 12 becomes -8 to
        // 12.
        minX = std::min(minX, x), maxX = std::max(maxX, x);
    }
    // The centre lies half a tile past the edge so that the tiles meet: an extent starting at -10
    // with half size 5 puts the new tile at -15, covering -20 to -10. A wider gap fills over
    // several frames.
    if (floorsMinX > minX - floorBuffer) AddTile(floorsMinX - floorHalfSize);
    if (floorsMaxX < maxX + floorBuffer) AddTile(floorsMaxX + floorHalfSize);
    // Uses the same margin as the additions: a new tile touches an edge that was still inside this
    // range, so it is not removed in the frame that added it.
    RemoveTilesOutside(minX - floorBuffer, maxX + floorBuffer);
}
