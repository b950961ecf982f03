/*
 * Declares the four force dictionaries of a table, merges one table into another and loads a table
 * from its content path. Merging never edits the target table in place: it builds a new one and
 * swaps the pointer, so other holders of the old table see no change.
 */
#include "game/fighter/MovementForcesData.h"

void MovementForcesData::Fields(engine::FieldList<MovementForcesData>& f) {
    using M = MovementForcesData;
    f("impulseForces", &M::impulseForces)("activeForces", &M::activeForces)("hoverForces", &M::hoverForces)(
        "collisionDisabling", &M::collisionDisabling);
}

namespace {
template <class Dictionary>
void AddMissing(const Dictionary& from, Dictionary& to) {
    // With target keys a and b and source keys b and c, the target ends with its own a and b plus
    // c.
    for (const auto& [key, record] : from)
        if (!to.ContainsKey(key)) to[key] = record;
}
}  // namespace

void MovementForcesData::AddMovementDataSet(std::shared_ptr<const MovementForcesData>& addToMovementForcesData) const {
    if (!addToMovementForcesData) {
        // A table that is not held shared (authored inline on a weapon) is handed over as a copy.
        std::shared_ptr<const MovementForcesData> self = weak_from_this().lock();
        addToMovementForcesData = self ? self : std::make_shared<MovementForcesData>(*this);
        return;
    }
    auto merged = std::make_shared<MovementForcesData>(*addToMovementForcesData);
    AddMissing(impulseForces, merged->impulseForces);
    AddMissing(activeForces, merged->activeForces);
    AddMissing(hoverForces, merged->hoverForces);
    AddMissing(collisionDisabling, merged->collisionDisabling);
    addToMovementForcesData = std::move(merged);
}

void MovementForcesDataRef::Read(const engine::Json& j, engine::ReadContext& ctx) {
    // Cleared first, so a null or empty path leaves no table from an earlier read.
    table.reset();
    path.clear();
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected the content path of a movement forces table");
    path = j.get<std::string>();
    if (path.empty()) return;
    if (!engine::Assets::Exists(path)) ctx.Fail("no content file '" + path + "'");
    table = engine::Assets::Load<MovementForcesData>(path);
}
