/*
 * Init raises a delayed event that settles the initialised flag and then calls back; ActivateApp
 * counts only once that flag is set.
 */
#include "engine/sdk/SocialSdk.h"

#include "engine/base/Log.h"

namespace engine {

void SocialSdk::Init(std::function<void()> onDone) {
    double delay = initialised_ ? 0 : def_.initSeconds;
    Raise(
        [this, onDone = std::move(onDone)] {
            // Once set, the flag stays set, whatever later calls do.
            initialised_ = initialised_ || def_.initSucceeds;
            if (!initialised_) LogError("SocialSdk", "initialisation failed");
            if (onDone) onDone();
        },
        delay);
}

void SocialSdk::ActivateApp() {
    if (!initialised_) {
        LogError("SocialSdk", "ActivateApp before the SDK is initialised; call Init first");
        return;
    }
    ++activations_;
}

}  // namespace engine
