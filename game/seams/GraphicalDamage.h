#pragma once
// Stand-in until the fighter's damage look lands: a punch that counts raises only the eyes'
// damage level (the head keeps its first damage sheet). The damage look replaces it with
// HumanidController::IncreaseGraphicalDamage, which also changes the head's sheet.
class HumanidController;

struct GraphicalDamage {
    static void IncreaseGraphicalDamage(HumanidController& fighter);
};
