#pragma once
// Stand-in until the throwing knife and its pouch land: no fighter carries either yet, so the AI
// never fetches a knife from a pouch, and a knife in hand weighs as if its pouch were empty.
#include <optional>

class HumanidController;
namespace engine {
class Object;
}

struct ThrowingKnives {
    /// The fighter carries a throwing-knife attachment.
    static bool HasThrowingKnife(const HumanidController&) { return false; }
    /// Knives left in the fighter's pouch; nothing when it has no pouch.
    static std::optional<int> PouchKnifeCount(const HumanidController&) { return std::nullopt; }
    /// A throw stage of the knife in hand (never reached while no fighter carries one).
    static void Throw(HumanidController&, int /*stage*/) {}
    /// The rig builder fills a built pouch with its record's count; there is no pouch to fill yet.
    static void SetPouchKnifeCount(engine::Object& /*pouch*/, int /*knifeCount*/) {}
};
