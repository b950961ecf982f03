#pragma once
// The per-difficulty fight data of the AI. One game-wide difficulty (the remote value) picks
// the record that every AI fighter's blackboard is filled from. The first instance becomes
// `i`; a later one destroys its own object; at the scene root it survives scene loads.
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "game/ai/AiFightData.h"

class AiManager : public engine::Component {
public:
    enum class AiDifficulties { Normal = 0, Easier = 1 };

    static engine::Handle<AiManager> i;
    /// The instance, found on the scene object "AiManager" when `i` is empty.
    static AiManager* I();

    /// One record per difficulty, indexed by AiDifficulties.
    std::vector<engine::AssetRef<AiFightData>> fightDatas;
    /// Authored only; the game reads GlobalAiDifficulty.
    int globalAiDifficulty = 0;

    static void Fields(engine::FieldList<AiManager>& f) {
        f("fightDatas", &AiManager::fightDatas)("globalAiDifficulty", &AiManager::globalAiDifficulty);
    }

    /// The remote difficulty.
    int GlobalAiDifficulty() const;
    /// The record of the remote difficulty, clamped to the list (logged when outside it);
    /// nullptr for an empty list.
    const AiFightData* CurrentFightData() const;
    void Awake() override;
};

template <>
struct engine::EnumNames<AiManager::AiDifficulties> {
    using T = AiManager::AiDifficulties;
    static constexpr EnumName<T> names[] = {{T::Normal, "Normal"}, {T::Easier, "Easier"}};
};
