#pragma once
// A helmet: it takes one or two clean head hits for the head. Each hit costs a point, shows the
// next damage sprite and throws a stage of pieces; the last point breaks it (late in the frame,
// after it has followed the head) and the head is bare for the rest of the round. At the next
// round's set-up the pieces fly back and the helmet is whole again.
#include <vector>

#include "engine/render/Sprite.h"
#include "game/combat/FragmentedAttachment.h"
#include "game/fighter/AttachmentInterfaces.h"

class LimbArmor;

class Armor : public FragmentedAttachment, public IActiveAttachment, public IBoneAttachment {
public:
    engine::Handle<LimbArmor> limbArmor;
    int initialHitPoints = 1;
    int hitPoints = 0;
    HumanidTypes::FacingSide facingSide = HumanidTypes::FacingSide::Right;
    float armorStrikeAreaRadius = 0;
    float parentStrikeAreaInitialRadius = 0;
    engine::Handle<StrikeArea> parentStrikeArea;
    float slowdownMulti = 1;
    /// Entry k is shown once k points are lost.
    std::vector<engine::SpriteRef> sprites;
    /// Pieces thrown by the loss of the first, second, ... point.
    std::vector<int> fragmentStages;

    Armor() { baseScale = 1.1f; }
    static void Fields(engine::FieldList<Armor>& f);
    static void RegisterHitResponses();
    void CheckAuthored(engine::ReadContext& ctx) const;

    void init(HumanidTypes::FacingSide facingSide) override;
    void ResetForSetupRound() override;
    void MoveToSpawn(float moveToSpawnTime) override;
    void SetupFacing(HumanidTypes::FacingSide facingSide) override;

    void OnHit(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController);
    void EnableArmor();
    void DisableArmor();
    void SetSpriteForHitPoints();
    void EjectFragmentsInThisStage(StrikeArea& strikeAreaHitBy);
    /// The pieces thrown by all stages before `fragmentStage`.
    int GetFragmentCountFromPreviousStages(int fragmentStage) const;
    bool IsWhole() const { return hitPoints > 0; }

    void LateUpdate() override;

private:
    engine::Collider* Collider() const;
};
