#pragma once
// A fighter's keyed table of scripted forces (content/data/combat/), addressed by the string
// keys of clip events. Weapons carry tables of their own and merge them into the fighter's:
// the fighter's entries win, and the fighter's table is replaced by a merged copy, so the
// shared asset is never written.
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/Json.h"
#include "game/core/SerializedDictionary.h"
#include "game/fighter/MovementForceRecords.h"

using StringListOfImpulseForceDataDictionary = SerializedDictionary<std::string, ImpulseForceData>;
using StringListOfActiveForceDataDictionary = SerializedDictionary<std::string, ActiveForceData>;
using StringListOfHoverForceDataDictionary = SerializedDictionary<std::string, HoverForceData>;
using StringListOfCollisionDisablingDataDictionary = SerializedDictionary<std::string, CollisionDisablingData>;

class MovementForcesData : public std::enable_shared_from_this<MovementForcesData> {
public:
    MovementForcesData() = default;

    StringListOfImpulseForceDataDictionary impulseForces;
    StringListOfActiveForceDataDictionary activeForces;
    StringListOfHoverForceDataDictionary hoverForces;
    StringListOfCollisionDisablingDataDictionary collisionDisabling;

    static void Fields(engine::FieldList<MovementForcesData>& f);
    /// Without a target table the target becomes this table (shared). Otherwise the target
    /// becomes a copy of itself with every entry of this table whose key it lacks.
    void AddMovementDataSet(std::shared_ptr<const MovementForcesData>& addToMovementForcesData) const;
};

/// The fighter's table as authored: the content path of a MovementForcesData file, loaded
/// (and checked) when the template is read.
struct MovementForcesDataRef {
    std::string path;
    std::shared_ptr<const MovementForcesData> table;

    const MovementForcesData* Get() const { return table.get(); }
    void Read(const engine::Json& j, engine::ReadContext& ctx);
    engine::Json Write() const { return path; }
};
