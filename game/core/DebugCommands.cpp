/*
 * Two console commands reach into the running game and answer in JSON. One writes a developer
 * switch through the component's own field table, so a switch becomes settable by being listed
 * there, without a change here. The other walks both teams of the loaded level and turns each live
 * fighter into one JSON object. When the object they need is missing, both answer with a failure
 * text.
 */
#include "game/core/DebugCommands.h"

#include "engine/physics/Rigidbody.h"
#include "engine/sdk/console/Console.h"
#include "game/combat/Armor.h"
#include "game/combat/Shield.h"
#include "game/core/GameManager.h"
#include "game/core/LoadedLevelManager.h"
#include "game/fighter/HumanidController.h"
#include "game/seams/GameManagerDebug.h"

using namespace engine;

namespace {
// VALUE is read as JSON (true, 3, 1.5, "text", [1, 2]); a bare word that is not JSON is a string.
CommandResult Debug(const std::string& name, const std::string& value) {
    GameManager* game = GameManager::NullProofI();
    GameManagerDebug* debug = game ? game->GetComponent<GameManagerDebug>() : nullptr;
    if (!debug) return CommandResult::Fail("debug: the GameManager has no developer switches");
    const auto* field = FieldsOf<GameManagerDebug>().Find(name);
    if (!field) return CommandResult::Fail("debug: no developer switch named '" + name + "'");
    Json parsed = Json::parse(value, nullptr, false);
    if (parsed.is_discarded()) parsed = value;
    // Taken before the write, because a read that throws may already have changed part of the
    // field; the catch block puts this value back.
    const Json before = field->write(*debug);
    try {
        ReadContext ctx("debug " + name);
        field->read(*debug, parsed, ctx);
    } catch (const ContentError& e) {
        ReadContext restore("debug " + name);
        field->read(*debug, before, restore);  // a refused value leaves the switch as it was
        return CommandResult::Fail("debug: " + name + ": " + e.problem);
    }
    // The value is read back from the component, so the reply shows what the switch now holds
    // rather than what was typed.
    return CommandResult::Ok({{"name", name}, {"value", field->write(*debug)}});
}

Json FighterState(const ControllerBase& fighter) {
    Json state = {{"team", fighter.team},
                  {"member", fighter.teamMemberIndex},
                  {"name", fighter.object().name},
                  {"knockedOut", fighter.isKnockedOut}};
    if (const Rigidbody* root = fighter.root.Get()) {
        Vec3 p = root->position();
        state["position"] = Json::array({p.x, p.y});
    } else {
        state["position"] = nullptr;
    }
    // The cast gives null for a fighter of another controller type; the three flags below are then
    // false, so the keys are present for each fighter.
    const auto* humanid = dynamic_cast<const HumanidController*>(&fighter);
    state["impaled"] = humanid && humanid->isImpaled;
    state["touchingIce"] = humanid && humanid->IceTouch() > 0;
    state["ai"] = humanid && humanid->isAi;
    // Kit: the helmet's points left and whether the shield is whole (null when not worn).
    const Armor* helmet = fighter.GetComponentInChildren<Armor>();
    state["helmetPoints"] = helmet ? Json(helmet->hitPoints) : Json(nullptr);
    const Shield* shield = fighter.GetComponentInChildren<Shield>();
    state["shieldWhole"] = shield ? Json(shield->IsWhole()) : Json(nullptr);
    return state;
}

CommandResult Fighters() {
    LoadedLevelManager* registry = LoadedLevelManager::I();
    if (!registry) return CommandResult::Fail("fighters: no loaded level");
    Json list = Json::array();
    // Team one comes first, then team two. A handle whose fighter is gone is skipped, so the list
    // can be shorter than the teams.
    for (const auto* team : {&registry->teamOneControllers, &registry->teamTwoControllers})
        for (const auto& handle : *team)
            if (const ControllerBase* fighter = handle.Get()) list.push_back(FighterState(*fighter));
    return CommandResult::Ok({{"fighters", std::move(list)}});
}
}  // namespace

void RegisterDebugCommands(Console& console) {
    console.Register({
        MakeCommand("debug", {"name", "value"}, "sets one developer switch of the GameManager (value as JSON)", &Debug),
        MakeCommand("fighters", {}, "every fighter of the loaded level: team, member, position, knocked out, impaled, on ice, helmet points, shield whole",
                    &Fighters),
    });
}
