#pragma once
// Draw order of world renderers: sorting layers in the project's order (back to front), then the
// order in layer, then creation order. A SortingGroup makes everything below it sort as one
// unit at the group's place; inside, its members sort among themselves. Groups nest.
#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace engine {

class SortingLayers {
public:
    /// Reads {"sortingLayers": ["Outline", "Default", ...]}, back to front; "Default" must be
    /// among them. Throws ContentError naming the file. Without a file only "Default" exists.
    static void Load(const Json& json, const std::string& file);
    /// The layer's place back to front, or -1 for an unknown name.
    static int Rank(std::string_view name);
    static const std::vector<std::string>& Names();
};

/// A sorting layer authored by name and checked against the project's list.
struct SortingLayer {
    std::string name = "Default";
    /// The layer's place back to front (0 when its name is no longer known).
    int rank() const;
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const { return name; }
};

struct SortEntry {
    int layerRank = 0;
    int order = 0;
    uint64_t sequence = 0;  // creation order: ties draw in the order things were made
    auto operator<=>(const SortEntry&) const = default;
};

/// Outermost sorting group first, the drawn thing's own entry last.
struct SortKey {
    std::vector<SortEntry> path;
    bool operator<(const SortKey& o) const { return path < o.path; }
};

/// Sorts the renderers below it as one unit.
class SortingGroup : public Component {
public:
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    static void Fields(FieldList<SortingGroup>& f);
    void Awake() override;
    uint64_t sequence() const { return sequence_; }

private:
    uint64_t sequence_ = 0;
};

/// The sort key of something drawn on `object` with its own entry, inside every enabled sorting
/// group on the object and its ancestors.
class Object;
SortKey MakeSortKey(const Object& object, const SortEntry& own);

}  // namespace engine
