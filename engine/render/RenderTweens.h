#pragma once
// Tween shortcuts for the render module's components, built on the tween system's getter and
// setter tweens. Each tween's owner defaults to the component's object (it dies with it) and its
// target to the component (KillTarget(TweenTarget::Of(component)) stops it); a component
// destroyed first ends it silently.
#include "engine/base/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class SpriteRenderer;

/// A tween of one value of component `c`, read and written through `get(C&)` and `set(C&, T)`.
/// A null component logs (naming `what`) and returns an inactive handle.
template <class C, Tweenable T, class Get, class Set>
TweenHandle TweenComponentValue(C* c, T to, TweenDef def, Get get, Set set, const char* what) {
    if (!c) {
        LogError("Tween", what, ": no component to tween");
        return {};
    }
    if (!def.owner) def.owner = &c->object();
    if (def.target.empty()) def.target = TweenTarget::Of(c);
    Handle<C> h(c);
    return Tweens().To<T>([h, get] { C* p = h.Get(); return p ? T(get(*p)) : T{}; },
                          [h, set](const T& v) { if (C* p = h.Get()) set(*p, v); }, to, std::move(def));
}

/// The sprite's colour, alpha included.
TweenHandle TweenColor(SpriteRenderer* sprite, const Color& to, TweenDef def = {});
/// The sprite's alpha only; its colour stays as it is at each step.
TweenHandle TweenAlpha(SpriteRenderer* sprite, float to, TweenDef def = {});

}  // namespace engine
