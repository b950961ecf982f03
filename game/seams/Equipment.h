#pragma once
// Stand-in until the weapons and wearables land: the pieces the hit responses ask about. No
// template carries a bat, a gun or a thrown knife yet, so those questions answer "none" in play;
// a shield and a helmet's head marker exist only as far as the responses read them (a box
// collider on the shield's object, the marker's switch), so tests can put one on a fighter.
#include "engine/assets/Assets.h"
#include "engine/base/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class Collider;
class SphereCollider;
}  // namespace engine

/// Added to a helmeted limb: while armorActive, strike areas pass the limb's collider over.
class LimbArmor : public engine::Component {
public:
    bool armorActive = false;
};

/// A shield on a forearm; while its box is solid it answers the strikes it meets.
class Shield : public engine::Component {
public:
    engine::BoxCollider* Box() const { return GetComponent<engine::BoxCollider>(); }
};

class Bat : public engine::Component {
public:
    engine::AssetRef<engine::Template> hitMetalObjectEffect;
    engine::Color hitObjectEffectColor;
    /// The bat's impact sound, "Metal Bat Impact" at `volumePercent`.
    void Hit(engine::Collider* collider, float volumePercent);
};

class Gun : public engine::Component {
public:
    engine::AssetRef<engine::Template> hitMetalObjectEffect;
    engine::Color hitObjectEffectColor;
};

/// A knife in flight. Sticking and bouncing come with the knives; until then nothing flies.
class ThrownKnife : public engine::Component {
public:
    void Stick(engine::SphereCollider*, engine::Color) {}
    void Bounce(engine::Collider*) {}
};
