#pragma once
// Local stand-in for the social SDK: initialise with a completion callback, then activate the
// app (the install and launch report a real SDK sends). Whether initialisation succeeds is a
// setting of the stand-in, so the failure path can be tested.
#include <functional>

#include "engine/sdk/ServiceSystem.h"

namespace engine {

struct SocialSdkDef {
    bool initSucceeds = true;
    double initSeconds = 0;  // unscaled, from Init to its callback
};

class SocialSdk : public ServiceSystem {
public:
    explicit SocialSdk(SocialSdkDef def = {}) : def_(def) {}

    bool IsInitialized() const { return initialised_; }
    /// Starts initialisation; `onDone` runs on the main thread once it has succeeded or failed
    /// (test IsInitialized in it). A call while initialised runs `onDone` on the next frame.
    void Init(std::function<void()> onDone);
    /// Reports the app's activation. Before initialisation it logs an error and does nothing.
    void ActivateApp();
    int activationCount() const { return activations_; }

private:
    SocialSdkDef def_;
    bool initialised_ = false;
    int activations_ = 0;
};

}  // namespace engine
