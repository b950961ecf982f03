#pragma once
// Stand-in until the gun lands: no fighter carries one yet, so the clips' shoot and aim events
// find no gun and do nothing.
class HumanidController;

struct Guns {
    static bool HasGun(const HumanidController&) { return false; }
    static void Shoot(HumanidController&) {}
    /// The gun's queued shot: fires after this many frames.
    static void QueueShoot(HumanidController&, int /*frames*/) {}
    static void SetAimAtEnemyHead(HumanidController&, bool /*aim*/) {}
    static void ResetGunAim(HumanidController&) {}
};
