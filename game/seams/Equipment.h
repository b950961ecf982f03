#pragma once
// Stand-in until the weapons land: the pieces the hit responses ask about. No template carries
// a bat, a gun or a thrown knife yet, so those questions answer "none" in play.
#include "engine/assets/Assets.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class Collider;
class SphereCollider;
}  // namespace engine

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
