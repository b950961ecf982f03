#pragma once
// One difficulty's answer chances: how often the AI answers each kind of threat, and per tree
// kind how often it attacks. Loaded from content/data/ai/ and written into every AI fighter's
// blackboard when it is first activated.
#include "engine/base/Json.h"
#include "game/core/SerializedDictionary.h"

struct AiFightData {
    int attackResponseChance = 0;  // percent
    int tooCloseResponseChance = 0;
    int breakerResponseChance = 0;
    int splitsResponseChance = 0;
    /// Percent chance to attack, keyed by the tree kind ("Brawler Full").
    StringIntDictionary chanceToAttack;

    AiFightData() {
        for (const char* kind : {"Brawler Full", "Handcuff Full", "Brawler Blind", "Handcuff Blind"})
            chanceToAttack[kind] = 100;
    }

    static void Fields(engine::FieldList<AiFightData>& f) {
        f("attackResponseChance", &AiFightData::attackResponseChance)(
            "tooCloseResponseChance", &AiFightData::tooCloseResponseChance)(
            "breakerResponseChance", &AiFightData::breakerResponseChance)(
            "splitsResponseChance", &AiFightData::splitsResponseChance)("chanceToAttack", &AiFightData::chanceToAttack);
    }
};
