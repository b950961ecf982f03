#pragma once
// Registers the render module's component types by name, for scenes and templates:
// SpriteRenderer, SpriteMask, SortingGroup, LineRenderer, TrailRenderer, ParticleSystem, Camera,
// CameraRig. Call once at start-up (the app and tests do); calling again is harmless.

namespace engine {
void RegisterRenderTypes();
}
