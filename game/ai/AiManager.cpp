/*
 * Maps the remote difficulty, read afresh on each call, to one of the authored fight records,
 * through an instance that Awake claims or I() looks up.
 */
#include "game/ai/AiManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/core/Singleton.h"
#include "game/services/RemoteSettingsManager.h"

engine::Handle<AiManager> AiManager::i;

AiManager* AiManager::I() { return FindSingleton(i, "AiManager"); }

int AiManager::GlobalAiDifficulty() const { return RemoteSettingsManager::Current().GlobalAiDifficulty; }

const AiFightData* AiManager::CurrentFightData() const {
    // Must come first: with no records `last` would be -1, and std::clamp is undefined when its
    // bounds cross.
    if (fightDatas.empty()) return nullptr;
    const int last = static_cast<int>(fightDatas.size()) - 1;
    const int wanted = GlobalAiDifficulty();
    const int index = std::clamp(wanted, 0, last);
    if (index != wanted)
        engine::LogWarning("AiManager", "difficulty ", wanted, " is outside the ", fightDatas.size(),
                           " fight data records; using ", index);
    return fightDatas[index].Get();
}

void AiManager::Awake() { ClaimSingleton(i, this, KeepOnLoad::WhenRoot); }
