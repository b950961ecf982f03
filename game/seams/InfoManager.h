#pragma once
// Stand-in until the alerts and mode unlocks land: the saved alert state, completed with a
// false flag for every campaign mode and every authored alert key. The title screen's unlock
// check opens every campaign mode whose star threshold is reached at once, without the unlock
// animation and its alert. It sits on the scene object "InfoManager".
#include <map>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

class InfoManager : public engine::Component {
public:
    static engine::Handle<InfoManager> i;

    std::map<std::string, bool> modeUnlockDone;
    std::vector<std::string> alertQueue;
    std::map<std::string, bool> alertNeeded;
    /// The alert keys the game knows (authored).
    std::vector<std::string> alertKeys;

    static void Fields(engine::FieldList<InfoManager>& f) { f("alertKeys", &InfoManager::alertKeys); }
    void Awake() override;
    void CreateInitialModeUnlockDoneSettings();
    void CreateInitialAlertNeededSettings();
    void CheckForTriggedModeUnlocks();
    /// Shows the queued alerts; none is drawn yet, so the queue just empties.
    void ProcessQueue() { alertQueue.clear(); }
};
