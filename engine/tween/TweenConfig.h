#pragma once
// Tunables of the tween module.

namespace engine {

/// Tweens and sequences kept ready before TweenSystem::Configure asks for more (the game asks
/// for 300 and 125 at start-up); beyond them the pool grows, it never drops a tween.
constexpr int kDefaultTweenCapacity = 64;
constexpr int kDefaultSequenceCapacity = 16;

/// Seed of the tween system's own generator for shakes, so a shake never moves the game's
/// Random sequence (daily levels and AI draws depend on it).
constexpr int kShakeSeed = 0x5eed;

}  // namespace engine
