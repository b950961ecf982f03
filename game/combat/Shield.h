#pragma once
// A shield on a fighter's right forearm: while whole, its box stands in for the forearm's own
// collider and blocks what meets it. Metal holds for the whole fight; wood breaks into pieces
// under a strong strike (late in the frame, after it has followed the arm), leaves the arm bare
// for the rest of the round, and its pieces fly back at the next round's set-up.
#include "engine/physics/BoxCollider.h"
#include "game/combat/FragmentedAttachment.h"
#include "game/fighter/AttachmentInterfaces.h"

class HumanidController;

class Shield : public FragmentedAttachment, public IActiveAttachment, public IBoneAttachment {
public:
    bool isWood = false;
    engine::Handle<HumanidController> controller;

    static void Fields(engine::FieldList<Shield>& f);
    static void RegisterHitResponses();
    void CheckAuthored(engine::ReadContext& ctx) const;

    engine::BoxCollider* Box() const { return GetComponent<engine::BoxCollider>(); }
    bool IsWhole() const;
    /// The fighter's solid shield on its right forearm was met by this same check, so the
    /// shield answers the strike instead of whatever else it met.
    static bool AnswersStrike(const HumanidController& wearer, const StrikeArea& strikeArea);

    void init(HumanidTypes::FacingSide facingSide) override;
    void ResetForSetupRound() override;
    void MoveToSpawn(float moveToSpawnTime) override;
    void SetupFacing(HumanidTypes::FacingSide facingSide) override;

    void OnHit(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController);
    void OnWoodStrongHit(StrikeArea& strikeArea, engine::Collider& collider, HitController& hitController);
    void EnableShield();
    void DisableShield();

    void LateUpdate() override;

private:
    engine::Collider* ForearmCollider() const;
    engine::Rigidbody* ForearmBody() const;
    /// The box centre as authored for a fighter facing right.
    float authoredCenterX_ = 0;
    bool centerRead_ = false;
};
