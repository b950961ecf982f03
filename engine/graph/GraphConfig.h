#pragma once
// Tunables of the graph module.

namespace engine {

/// Update order of BehaviourTreeOwner among components (lower runs first). The game orders
/// its own types around it: AI input sources below, fighters and strike areas above.
constexpr int kBehaviourTreeOwnerOrder = 0;

}  // namespace engine
