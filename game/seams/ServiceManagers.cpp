#include "game/seams/ServiceManagers.h"

#include "engine/scene/World.h"
#include "engine/sdk/SocialSdk.h"

void AnalyticsManager::SocialSdkInitCallback() {
    if (auto* social = engine::World::Current().GetSystem<engine::SocialSdk>(); social && social->IsInitialized())
        social->ActivateApp();
}
