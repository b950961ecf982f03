#pragma once
// Stand-in until the fight rounds land: the least of each round handler that keeps a fight
// moving through the flow (set up and walk to spawn, then ready; activate; deactivate). No
// scoring, interstitials, HUD or fight end; the round handlers call these after their own
// state bookkeeping.
class GameManager;

struct RoundCycle {
    static void RoundSetup(GameManager& game);
    static void Round(GameManager& game);
    static void RoundEnd(GameManager& game);
};

/// Stand-in until GIF capture lands: there is never a recorded clip to dispose of.
struct GifCapture {
    static void DisposeClip() {}
};
