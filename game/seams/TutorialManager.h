#pragma once
// Stand-in until the guided tutorial lands: the tutorial is a free practice fight against the
// dojo's dummy. The step machine's start (called when the tutorial screen's "In" group ends)
// begins watching; once the dummy is knocked out the tutorial ends as the guided one does:
// the fighters stop, the gameplay bar leaves, and the level end shows its one star. Reset,
// called when the player leaves through the home button, stops watching.
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

class TutorialManager : public engine::Component {
public:
    static engine::Handle<TutorialManager> i;

    void Awake() override;
    void Update() override;
    void StartTutorial() { watching_ = true; }
    void Reset() { watching_ = false; }
    /// The tutorial screen leaves, the banner "Ready to fight" shows, then the level end
    /// with its star.
    void TutorialEnd();

private:
    bool watching_ = false;
};
