/*
 * Turns layer names into ranks by their position in one process-wide table, and builds sort keys
 * from those ranks. Ranks are looked up afresh for each key, so loading a new table changes the
 * draw order without touching any component.
 */
#include "engine/render/Sorting.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
std::vector<std::string>& Table() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Load(const Json& json, const std::string& file) {
    ReadContext ctx(file);
    if (!json.is_object() || !json.contains("sortingLayers")) ctx.Fail("expected {\"sortingLayers\": [names, back to front]}");
    PathStep step(ctx, "sortingLayers");
    std::vector<std::string> names;
    ReadValue(json["sortingLayers"], names, ctx);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].empty() || std::count(names.begin(), names.end(), names[i]) > 1) {
            PathStep item(ctx, std::to_string(i));
            ctx.Fail("sorting layer names must be unique and not empty");
        }
    if (std::find(names.begin(), names.end(), "Default") == names.end()) ctx.Fail("\"Default\" must be one of the layers");
    // Replaced only after the checks have passed, so a rejected file leaves the former names in
    // force.
    Table() = std::move(names);
}

int SortingLayers::Rank(std::string_view name) {
    const auto& t = Table();
    auto it = std::find(t.begin(), t.end(), name);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
}

const std::vector<std::string>& SortingLayers::Names() { return Table(); }

// A name missing from the table has rank -1, raised here to 0: the backmost layer, which need not
// be "Default".
int SortingLayer::rank() const { return std::max(SortingLayers::Rank(name), 0); }

void SortingLayer::Read(const Json& j, ReadContext& ctx) {
    ReadValue(j, name, ctx);
    if (SortingLayers::Rank(name) < 0) {
        std::string known;
        for (const auto& n : SortingLayers::Names()) known += (known.empty() ? "" : ", ") + n;
        ctx.Fail("unknown sorting layer '" + name + "' (expected one of: " + known + ")");
    }
}

void SortingGroup::Fields(FieldList<SortingGroup>& f) {
    f("sortingLayer", &SortingGroup::sortingLayer)("sortingOrder", &SortingGroup::sortingOrder);
}

void SortingGroup::Awake() {
    if (auto* render = object().world().GetSystem<RenderSystem>()) sequence_ = render->NextSequence();
}

// A renderer with entry {1, 5, 9} below a group with {0, 2, 3} gets the path {0, 2, 3}, {1, 5, 9}.
// Paths compare entry by entry, so the group's entry decides against things outside it.
SortKey MakeSortKey(const Object& object, const SortEntry& own) {
    SortKey key;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->object().components())
            if (auto* group = dynamic_cast<const SortingGroup*>(c.get()); group && group->enabled())
                key.path.push_back({group->sortingLayer.rank(), group->sortingOrder, group->sequence()});
    // The walk climbs from the object to the root and finds inner groups first, while the
    // comparison needs the outermost first.
    std::reverse(key.path.begin(), key.path.end());
    key.path.push_back(own);
    return key;
}

}  // namespace engine
