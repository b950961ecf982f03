#pragma once
// What every target shows when its head takes a clean hit, as a fighter's knock-out would look:
// the crit burst in the striker's colour, shake, zoom, the "Knockout" sound, the knock-out
// slow motion, the push on the target and the follow-through of the striking limb.
namespace engine {
class Collider;
class Object;
}  // namespace engine
class StrikeArea;

namespace TargetHitFeedback {
void Play(engine::Object& target, StrikeArea& strikeArea, engine::Collider& collider);
}
