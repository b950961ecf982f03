/*
 * Moves values, delayed calls and sequences along time lines held in pooled records, which handles
 * name by slot index and generation. The making calls build a driver (none for a delayed call or a
 * sequence) and go through Create, which takes a slot and queues its index in incoming_.
 * TweenUpdate moves that queue into active_ and runs Advance, which uses Begin once, ApplyAt for
 * each step and Finish at the end; a sequence moves its children by seeking them to its own
 * position. User callbacks can kill or complete tweens in the middle of a step, so the steps test
 * `alive` again before they go on. Ending a tween only marks it dead, and Compact recycles the
 * slot after the walk, so indices and references hold until then.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/detail/TweenDrivers.h"

namespace engine {

// One sequence entry: a child tween or a callback at `start` seconds into the sequence.
struct TweenSystem::Item {
    // For a child this is where its delay begins, not its motion: a child at 2 s with a 0.5 s
    // delay first moves at 2.5 s.
    float start = 0;
    TweenHandle child;
    TweenCallback callback;
    // Set once the callback fired or the child completed in the current pass. Advance clears it
    // when the next pass begins, so both can fire again.
    bool doneThisPass = false;
};

// A tween's time line: `delay`, then `loops` passes of `duration` seconds. `elapsed` is the
// time into the current pass, so endless loops never lose float precision.
struct TweenSystem::Record {
    // Starts at 1 so that a default handle, index 0 and generation 0, can never match the record
    // in slot 0.
    uint32_t generation = 1;
    // False both for a free slot and for a dead tween still listed until Compact runs.
    bool alive = false;
    bool started = false;
    bool paused = false;
    bool nested = false;       // moved by its sequence, not by the tween phase
    bool isSequence = false;
    bool doneThisPass = false;  // nested: onComplete fired in the sequence's current pass
    TweenDef def;
    TweenClock clock = TweenClock::Unscaled;
    TweenCallback onLoop;  // delayed calls: the call itself, at the end of every pass
    std::unique_ptr<detail::TweenDriver> driver;
    // Counted down by Advance only. A nested child takes its delay from def.delay in SeekChild,
    // because its sequence may seek it back and forth.
    float delayLeft = 0;
    float elapsed = 0;
    // Also the zero-based index of the pass now running, whose parity tells ApplyAt which way a
    // yoyo pass goes.
    int loopsDone = 0;
    // Sequences only.
    std::vector<Item> items;
    // Where the next Append lands. Insert leaves both this and lastStart alone.
    float appendAt = 0;
    float lastStart = 0;
    // The reset value -1 lies below every legal start time, so a callback at 0 s counts as passed
    // on the first seek of a pass.
    float previousPosition = -1;  // callbacks fire when the position passes their time
};

namespace {
// Logs the first bad field and returns false. Zero duration is legal here; Create and Begin deal
// with it when it is combined with endless loops.
bool ValidDef(const TweenDef& def, const char* what) {
    auto bad = [&](const char* field, float value, const char* fix) {
        LogWarning("Tween", what, ": ", field, " ", value, " is not allowed; ", fix);
        return false;
    };
    // The finite test is needed beside the sign test, because NaN compares false with everything
    // and would pass `< 0`.
    if (!std::isfinite(def.duration) || def.duration < 0) return bad("duration", def.duration, "use 0 or more seconds");
    if (!std::isfinite(def.delay) || def.delay < 0) return bad("delay", def.delay, "use 0 or more seconds");
    if (def.loops == 0 || def.loops < -1) return bad("loops", static_cast<float>(def.loops), "use 1 or more, or -1 for endless");
    return true;
}

// Runs one tween's step; false when it threw (logged), so the caller can drop the tween.
template <class F>
bool Guarded(F&& f) {
    // Catching here keeps a throwing setter or callback from ending TweenUpdate's walk, so the
    // remaining tweens still get their tick.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        LogError("Tween", "a tween's getter, setter or callback failed: ", e.what(), "; the tween is killed");
    } catch (...) {
        LogError("Tween", "a tween's getter, setter or callback failed; the tween is killed");
    }
    return false;
}

// Callbacks are optional, and calling an empty std::function would throw.
void Call(const TweenCallback& callback) {
    if (callback) callback();
}

// A curve wins over `ease`. The 0..1 progress is stretched over the curve's own length: with a
// curve 2 s long, t = 0.25 reads it at 0.5 s.
float Eased(const TweenDef& def, float t) {
    if (def.curve) return def.curve->Evaluate(t * def.curve->Duration());
    return EaseValue(def.ease, t);
}
}  // namespace

// Seeds the generator, keeps the resulting state for shakes and puts the shared state back, so
// making the system leaves the game's random sequence as it was. Each system starts from the same
// seed.
TweenSystem::TweenSystem() {
    Random::State saved = Random::GetState();
    Random::InitState(kShakeSeed);
    shakeRandom_ = Random::GetState();
    Random::SetState(saved);
    Configure({});
}

// Defined here because Record and TweenDriver are only declared in the header, and unique_ptr
// needs the full types to delete them.
TweenSystem::~TweenSystem() = default;

void TweenSystem::Configure(const TweenSetup& setup) {
    if (setup.tweenCapacity < 0 || setup.sequenceCapacity < 0) {
        LogWarning("Tween", "capacity ", setup.tweenCapacity, "/", setup.sequenceCapacity, " is negative; use 0 or more");
        return;
    }
    // Create resolves Default to this value, so Default itself cannot be stored.
    defaultClock_ = setup.defaultClock == TweenClock::Default ? TweenClock::Unscaled : setup.defaultClock;
    size_t wanted = static_cast<size_t>(setup.tweenCapacity + setup.sequenceCapacity);
    records_.reserve(wanted);
    active_.reserve(wanted);
    incoming_.reserve(wanted);
    free_.reserve(wanted);
    // The counts are a total, not an addition: with 30 records and 40 wanted, 10 are added, and
    // with 50 nothing happens. Each new slot goes on the free list, because Create takes from
    // there before it grows the pool.
    while (records_.size() < wanted) {
        free_.push_back(static_cast<uint32_t>(records_.size()));
        records_.push_back(std::make_unique<Record>());
    }
}

// --- Making tweens ------------------------------------------------------------------------------

TweenHandle TweenSystem::Create(std::unique_ptr<detail::TweenDriver> driver, TweenDef def, const char* what, bool isSequence) {
    // Rejected definitions return before a slot is taken, so the empty handle leaves nothing to
    // clean up.
    if (!ValidDef(def, what)) return {};
    // A sequence's length is known only once it is filled; Begin checks it.
    if (def.loops == -1 && def.duration == 0 && !isSequence) {
        LogWarning("Tween", what, ": endless loops of 0 s would never end a frame; give it a length");
        return {};
    }
    uint32_t index;
    if (free_.empty()) {
        index = static_cast<uint32_t>(records_.size());
        records_.push_back(std::make_unique<Record>());
    } else {
        index = free_.back();
        free_.pop_back();
    }
    // The reference stays good while the pool grows, since records_ holds pointers to separately
    // allocated records.
    Record& r = *records_[index];
    r.alive = true;
    r.isSequence = isSequence;
    // The clock is settled now, so a later Configure does not change this tween. It and the delay
    // are read before `def` is moved away below.
    r.clock = def.clock == TweenClock::Default ? defaultClock_ : def.clock;
    r.delayLeft = def.delay;
    r.driver = std::move(driver);
    r.def = std::move(def);
    // Queued rather than put in active_, which TweenUpdate may be walking at this moment.
    incoming_.push_back(index);
    return TweenHandle(index, r.generation);
}

// The start value is not known yet, so `to` fills both value slots; Begin has the driver capture
// the start once the delay is over.
template <Tweenable T>
TweenHandle TweenSystem::To(TweenGetter<T> get, TweenSetter<T> set, T to, TweenDef def) {
    if (!get || !set) {
        LogWarning("Tween", "To needs a getter and a setter");
        return {};
    }
    return Create(std::make_unique<detail::ValueDriver<T>>(std::move(get), std::move(set), to, to), std::move(def), "To");
}

// The null getter is what sets this driver apart from To's: the start value is given, so there is
// nothing to read.
template <Tweenable T>
TweenHandle TweenSystem::FromTo(TweenSetter<T> set, T from, T to, TweenDef def) {
    if (!set) {
        LogWarning("Tween", "FromTo needs a setter");
        return {};
    }
    return Create(std::make_unique<detail::ValueDriver<T>>(nullptr, std::move(set), from, to), std::move(def), "FromTo");
}

// The template bodies live in this file, so other files can link only against the types
// instantiated here. A type added to Tweenable needs a line for To and one for FromTo.
template TweenHandle TweenSystem::To<float>(TweenGetter<float>, TweenSetter<float>, float, TweenDef);
template TweenHandle TweenSystem::To<Vec2>(TweenGetter<Vec2>, TweenSetter<Vec2>, Vec2, TweenDef);
template TweenHandle TweenSystem::To<Vec3>(TweenGetter<Vec3>, TweenSetter<Vec3>, Vec3, TweenDef);
template TweenHandle TweenSystem::To<Color>(TweenGetter<Color>, TweenSetter<Color>, Color, TweenDef);
template TweenHandle TweenSystem::To<Quat>(TweenGetter<Quat>, TweenSetter<Quat>, Quat, TweenDef);
template TweenHandle TweenSystem::FromTo<float>(TweenSetter<float>, float, float, TweenDef);
template TweenHandle TweenSystem::FromTo<Vec2>(TweenSetter<Vec2>, Vec2, Vec2, TweenDef);
template TweenHandle TweenSystem::FromTo<Vec3>(TweenSetter<Vec3>, Vec3, Vec3, TweenDef);
template TweenHandle TweenSystem::FromTo<Color>(TweenSetter<Color>, Color, Color, TweenDef);
template TweenHandle TweenSystem::FromTo<Quat>(TweenSetter<Quat>, Quat, Quat, TweenDef);

// Builds the offsets of a shake: zero, one point per swing, then zero again, so the value ends
// where it began. The points are drawn once, when the tween is made, not when its delay ends.
std::vector<Vec3> TweenSystem::ShakePoints(const ShakeDef& shake, float duration) {
    // Draws come from the system's own generator state, so shakes never shift the game's.
    Random::State saved = Random::GetState();
    // From here to the restore at the end the shared generator holds the shake state, so no return
    // may be added in between without restoring it.
    Random::SetState(shakeRandom_);
    int swings = detail::SwingCount(shake.vibrato, duration);
    float randomness = std::clamp(shake.randomness, 0.f, 180.f);
    // A given start angle uses up no draw; otherwise the first draw picks one.
    float angle = shake.initialAngleDegrees ? *shake.initialAngleDegrees : Random::Range(0.f, 360.f);
    std::vector<Vec3> points{Vec3(0)};
    for (int i = 0; i < swings; ++i) {
        // The fade falls in equal steps: 4 swings give 1, 0.75, 0.5 and 0.25. With no swings the
        // loop is skipped, so the division never sees zero.
        float fade = shake.fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(swings) : 1.f;
        float radians = glm::radians(angle);
        float side = i % 2 == 0 ? 1.f : -1.f;
        // Randomness shortens the z part: at 90 it lies between 0.5 and 1 of full reach, at 0 it
        // is always full. `side` flips its sign on each swing.
        float reach = 1.f - Random::Range(0.f, randomness / 180.f);
        points.push_back(shake.strength * Vec3(std::cos(radians), std::sin(radians), side * reach) * fade);
        // Each swing goes to roughly the opposite side: from 30 degrees with randomness 20, the
        // next angle lies between 190 and 230.
        angle += 180.f + Random::Range(-randomness, randomness);
    }
    points.push_back(Vec3(0));
    shakeRandom_ = Random::GetState();
    Random::SetState(saved);
    return points;
}

TweenHandle TweenSystem::Shake(TweenGetter<Vec3> get, TweenSetter<Vec3> set, const ShakeDef& shake, TweenDef def) {
    if (!get || !set) {
        LogWarning("Tween", "Shake needs a getter and a setter");
        return {};
    }
    auto points = ShakePoints(shake, def.duration);
    return Create(std::make_unique<detail::OffsetPathDriver>(std::move(get), std::move(set), std::move(points)), std::move(def), "Shake");
}

namespace {
// Needs no generator, unlike ShakePoints, so it stays outside the class.
std::vector<Vec3> PunchPath(const PunchDef& punch, float duration) {
    return detail::PunchPoints(punch.punch, punch.elasticity, detail::SwingCount(punch.vibrato, duration));
}
}  // namespace

TweenHandle TweenSystem::Punch(TweenGetter<Vec3> get, TweenSetter<Vec3> set, const PunchDef& punch, TweenDef def) {
    if (!get || !set) {
        LogWarning("Tween", "Punch needs a getter and a setter");
        return {};
    }
    auto points = PunchPath(punch, def.duration);
    return Create(std::make_unique<detail::OffsetPathDriver>(std::move(get), std::move(set), std::move(points)), std::move(def), "Punch");
}

// --- Transforms ---------------------------------------------------------------------------------

namespace {
// Getters and setters that reach the transform through a handle, checked by the owner test
// before every call (the owner defaults to the object itself).
template <class T, class Get, class Set>
std::unique_ptr<detail::TweenDriver> TransformDriver(Object* object, T to, Get get, Set set) {
    // The lambdas hold a handle rather than the raw pointer, since they outlive this call. Callers
    // pass a non-null object; for null they skip this and let ForObject log it.
    Handle<Object> h(object);
    return std::make_unique<detail::ValueDriver<T>>([h, get] { return get(h->transform()); },
                                                     [h, set](const T& v) { set(h->transform(), v); }, to, to);
}

template <class Get, class Set>
std::unique_ptr<detail::TweenDriver> PathDriver(Object* object, std::vector<Vec3> points, Get get, Set set) {
    Handle<Object> h(object);
    return std::make_unique<detail::OffsetPathDriver>([h, get] { return get(h->transform()); },
                                                      [h, set](const Vec3& v) { set(h->transform(), v); }, std::move(points));
}

Vec3 LocalPosition(const Transform& t) { return t.localPosition(); }
Vec3 LocalEuler(const Transform& t) { return t.localEulerAngles(); }
Vec3 LocalScale(const Transform& t) { return t.localScale(); }
void SetLocalPosition(Transform& t, const Vec3& v) { t.SetLocalPosition(v); }
void SetLocalEuler(Transform& t, const Vec3& v) { t.SetLocalEulerAngles(v); }
void SetLocalScale(Transform& t, const Vec3& v) { t.SetLocalScale(v); }

// Reads the whole scale afresh on each step and replaces one component, so ScaleX and ScaleY can
// run on the same object together.
void SetScaleAxis(Transform& t, int axis, float v) {
    Vec3 s = t.localScale();
    s[axis] = v;
    t.SetLocalScale(s);
}
}  // namespace

// Common end of the transform calls. A null object arrives here with a null driver and is logged
// under the caller's name. An owner or target set in `def` is kept; the object only fills the
// gaps.
TweenHandle TweenSystem::ForObject(Object* object, std::unique_ptr<detail::TweenDriver> driver, TweenDef def, const char* what) {
    if (!object) {
        LogWarning("Tween", what, " needs an object, got null");
        return {};
    }
    if (!def.owner) def.owner = object;
    if (def.target.empty()) def.target = TweenTarget::Of(object);
    return Create(std::move(driver), std::move(def), what);
}

TweenHandle TweenSystem::Move(Object* object, const Vec3& to, TweenDef def) {
    auto driver = object ? TransformDriver(object, to, [](const Transform& t) { return t.position(); },
                                           [](Transform& t, const Vec3& v) { t.SetPosition(v); })
                         : nullptr;
    return ForObject(object, std::move(driver), std::move(def), "Move");
}

TweenHandle TweenSystem::MoveLocal(Object* object, const Vec3& to, TweenDef def) {
    auto driver = object ? TransformDriver(object, to, LocalPosition, SetLocalPosition) : nullptr;
    return ForObject(object, std::move(driver), std::move(def), "MoveLocal");
}

TweenHandle TweenSystem::Scale(Object* object, float to, TweenDef def) {
    auto driver = object ? TransformDriver(object, Vec3(to), LocalScale, SetLocalScale) : nullptr;
    return ForObject(object, std::move(driver), std::move(def), "Scale");
}

TweenHandle TweenSystem::ScaleX(Object* object, float to, TweenDef def) {
    auto driver = object ? TransformDriver(object, to, [](const Transform& t) { return t.localScale().x; },
                                           [](Transform& t, float v) { SetScaleAxis(t, 0, v); })
                         : nullptr;
    return ForObject(object, std::move(driver), std::move(def), "ScaleX");
}

TweenHandle TweenSystem::ScaleY(Object* object, float to, TweenDef def) {
    auto driver = object ? TransformDriver(object, to, [](const Transform& t) { return t.localScale().y; },
                                           [](Transform& t, float v) { SetScaleAxis(t, 1, v); })
                         : nullptr;
    return ForObject(object, std::move(driver), std::move(def), "ScaleY");
}

TweenHandle TweenSystem::Rotate(Object* object, const Quat& to, TweenDef def) {
    auto driver = object ? TransformDriver(object, to, [](const Transform& t) { return t.rotation(); },
                                           [](Transform& t, const Quat& q) { t.SetRotation(q); })
                         : nullptr;
    return ForObject(object, std::move(driver), std::move(def), "Rotate");
}

// At most one branch matches, so `points` is moved from only once.
TweenHandle TweenSystem::OffsetPath(Object* object, LocalPart part, std::vector<Vec3> points, TweenDef def, const char* what) {
    std::unique_ptr<detail::TweenDriver> driver;
    if (object && part == LocalPart::Position) driver = PathDriver(object, std::move(points), LocalPosition, SetLocalPosition);
    if (object && part == LocalPart::Rotation) driver = PathDriver(object, std::move(points), LocalEuler, SetLocalEuler);
    if (object && part == LocalPart::Scale) driver = PathDriver(object, std::move(points), LocalScale, SetLocalScale);
    return ForObject(object, std::move(driver), std::move(def), what);
}

TweenHandle TweenSystem::ShakePosition(Object* object, const ShakeDef& shake, TweenDef def) {
    return OffsetPath(object, LocalPart::Position, ShakePoints(shake, def.duration), std::move(def), "ShakePosition");
}
TweenHandle TweenSystem::ShakeRotation(Object* object, const ShakeDef& shake, TweenDef def) {
    return OffsetPath(object, LocalPart::Rotation, ShakePoints(shake, def.duration), std::move(def), "ShakeRotation");
}
TweenHandle TweenSystem::ShakeScale(Object* object, const ShakeDef& shake, TweenDef def) {
    return OffsetPath(object, LocalPart::Scale, ShakePoints(shake, def.duration), std::move(def), "ShakeScale");
}
TweenHandle TweenSystem::PunchPosition(Object* object, const PunchDef& punch, TweenDef def) {
    return OffsetPath(object, LocalPart::Position, PunchPath(punch, def.duration), std::move(def), "PunchPosition");
}
TweenHandle TweenSystem::PunchRotation(Object* object, const PunchDef& punch, TweenDef def) {
    return OffsetPath(object, LocalPart::Rotation, PunchPath(punch, def.duration), std::move(def), "PunchRotation");
}
TweenHandle TweenSystem::PunchScale(Object* object, const PunchDef& punch, TweenDef def) {
    return OffsetPath(object, LocalPart::Scale, PunchPath(punch, def.duration), std::move(def), "PunchScale");
}

// --- Calls and sequences ------------------------------------------------------------------------

TweenHandle TweenSystem::DelayedCall(float seconds, TweenCallback call, DelayedCallDef def) {
    // The wait is stored as the duration, not the delay, because the delay runs once while the
    // duration repeats. With 2 s and 3 loops the call comes at 2, 4 and 6 s: the first two from
    // Advance's loop, the last from Finish.
    TweenHandle h = Create(nullptr,
                           {.duration = seconds, .loops = def.loops, .clock = def.clock, .id = def.id,
                            .owner = def.owner, .target = def.target},
                           "DelayedCall");
    // Find returns null for the empty handle of a rejected definition, and the call is then
    // dropped.
    if (Record* r = Find(h)) r->onLoop = std::move(call);
    return h;
}

Sequence TweenSystem::CreateSequence(TweenDef def) {
    // The length starts at zero and grows as AddItem and AppendInterval fill the sequence.
    def.duration = 0;
    return Sequence(Create(nullptr, std::move(def), "Sequence", true));
}

// Places one item, either a callback or a child, and keeps the length and the append point up to
// date. The start is checked before the child is touched, so a refused item leaves that tween
// running on its own.
void TweenSystem::AddItem(Sequence seq, Place place, float at, TweenHandle child, TweenCallback callback) {
    Record* s = Find(seq);
    if (!s || !s->isSequence) return;
    if (s->started) {
        LogWarning("Tween", "a sequence cannot change once it has started; fill it in the call that made it");
        return;
    }
    float start = place == Place::Append ? s->appendAt : place == Place::Join ? s->lastStart : at;
    if (!std::isfinite(start) || start < 0) {
        LogWarning("Tween", "sequence insertion time ", start, " is not allowed; use 0 or more seconds");
        return;
    }
    float span = 0;
    if (callback) {
        s->items.push_back({start, {}, std::move(callback)});
    } else {
        Record* c = Find(child);
        // An endless child would give the sequence no finite length, and a child that has begun or
        // belongs elsewhere is already being moved.
        if (!c || c->started || c->nested || c->isSequence || c->def.loops == -1 || c == s) {
            LogWarning("Tween", "a sequence takes only a tween made in this call that has not started, is not "
                                "in another sequence, is not a sequence and does not loop forever");
            return;
        }
        // From now on TweenUpdate skips the child, and only SeekChild moves it.
        c->nested = true;
        // A child with a 0.5 s delay, 1 s duration and 2 loops spans 2.5 s; appended at 3 s, it
        // moves the append point to 5.5 s.
        span = c->def.delay + c->def.duration * static_cast<float>(c->def.loops);
        s->items.push_back({start, child, {}});
    }
    // Taking the maximum keeps a short item inserted early from cutting the sequence.
    s->def.duration = std::max(s->def.duration, start + span);
    // An appended callback counts too: it has no span, but a Join after it starts at the
    // callback's time.
    if (place == Place::Append) {
        s->lastStart = start;
        s->appendAt = start + span;
    } else if (place == Place::Join) {
        // The append point follows the longest of the joined items: a 1 s tween joined by a 2 s
        // one from 0 puts the next Append at 2 s.
        s->appendAt = std::max(s->appendAt, start + span);
    }
}

Sequence& Sequence::Append(TweenHandle tween) {
    if (auto* s = System()) s->AddItem(*this, TweenSystem::Place::Append, 0, tween, {});
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    if (auto* s = System()) s->AddItem(*this, TweenSystem::Place::Join, 0, tween, {});
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
    if (auto* s = System()) s->AddItem(*this, TweenSystem::Place::At, atSeconds, tween, {});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* s = System();
    TweenSystem::Record* r = s ? s->Find(*this) : nullptr;
    if (!r || r->started) return *this;
    if (!std::isfinite(seconds) || seconds < 0) {
        LogWarning("Tween", "sequence interval ", seconds, " is not allowed; use 0 or more seconds");
        return *this;
    }
    // lastStart stays put, so a Join after an interval still lines up with the last appended item,
    // not with the end of the gap.
    r->appendAt += seconds;
    // An interval at the very end counts toward the length, so onComplete waits for it.
    r->def.duration = std::max(r->def.duration, r->appendAt);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    // An empty callback is dropped here because AddItem would take it for a child insertion and
    // log a misleading warning.
    if (auto* s = System(); s && callback) s->AddItem(*this, TweenSystem::Place::Append, 0, {}, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (auto* s = System(); s && callback) s->AddItem(*this, TweenSystem::Place::At, atSeconds, {}, std::move(callback));
    return *this;
}

// --- Handles ------------------------------------------------------------------------------------

TweenSystem* TweenHandle::System() const {
    // A default or reset handle is answered without looking for a World.
    if (index_ == 0 && generation_ == 0) return nullptr;
    return World::HasCurrent() ? World::Current().GetSystem<TweenSystem>() : nullptr;
}

// More than a plain read: Find discards the tween if it notices that its owner is gone.
bool TweenHandle::IsActive() const {
    auto* s = System();
    return s && s->Find(*this);
}

bool TweenHandle::IsPlaying() const {
    auto* s = System();
    auto* r = s ? s->Find(*this) : nullptr;
    return r && !r->paused;
}

void TweenHandle::Kill(bool complete) const {
    auto* s = System();
    if (auto* r = s ? s->Find(*this) : nullptr) s->KillRecord(*r, complete);
}

void TweenHandle::Pause() const {
    if (auto* s = System()) s->SetPaused(*this, true);
}

void TweenHandle::Play() const {
    if (auto* s = System()) s->SetPaused(*this, false);
}

void TweenSystem::SetPaused(TweenHandle handle, bool paused) {
    // Advance tests this flag before it counts the delay. Pausing a sequence holds its children
    // too, as they move only when it does.
    if (Record* r = Find(handle)) r->paused = paused;
}

// Turns a handle into its record, or null. A handle to slot 7, generation 3 fails at once when
// that tween dies, through `alive`, and keeps failing after the slot is reused, because Compact
// has raised the generation to 4.
TweenSystem::Record* TweenSystem::Find(TweenHandle h) {
    if (h.index_ >= records_.size()) return nullptr;
    Record& r = *records_[h.index_];
    if (!r.alive || r.generation != h.generation_) return nullptr;
    if (OwnerGone(r)) {
        // Discarding here, without callbacks, makes a query end an ownerless tween just as a tick
        // would.
        Discard(r);
        return nullptr;
    }
    return &r;
}

bool TweenSystem::OwnerGone(const Record& r) const {
    // An owner that was never set reads as null too; only a set one can be gone.
    return !(r.def.owner == Handle<Object>()) && !r.def.owner;
}

// --- Control ------------------------------------------------------------------------------------

int TweenSystem::KillWhere(const std::function<bool(const Record&)>& match, bool complete) {
    // Handles are gathered first because callbacks may make tweens, and growing incoming_ would
    // break a loop over it. Nested children are listed too, so a match can kill one child while
    // its sequence plays on.
    std::vector<TweenHandle> doomed;
    for (const auto* list : {&active_, &incoming_})
        for (uint32_t i : *list)
            if (Record& r = *records_[i]; r.alive && match(r)) doomed.push_back(TweenHandle(i, r.generation));
    // Killing one can kill others from its callbacks; each is looked up again.
    int killed = 0;
    // A tween that an earlier kill in this loop already ended is neither killed again nor counted.
    for (TweenHandle h : doomed)
        if (Record* r = Find(h)) {
            KillRecord(*r, complete);
            ++killed;
        }
    return killed;
}

int TweenSystem::KillById(int id, bool complete) {
    // Zero is what a call without an id carries, so matching it would sweep up unrelated tweens.
    if (id == 0) return 0;
    return KillWhere([id](const Record& r) { return r.def.id == id; }, complete);
}

int TweenSystem::KillTarget(TweenTarget target, bool complete) {
    if (target.empty()) return 0;
    return KillWhere([target](const Record& r) { return r.def.target == target; }, complete);
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const auto* list : {&active_, &incoming_})
        for (uint32_t i : *list) n += records_[i]->alive && !OwnerGone(*records_[i]);
    return n;
}

void TweenSystem::KillRecord(Record& r, bool complete) {
    if (complete) {
        // A tween still in its delay must begin first, so the start value is captured and onStart
        // comes before onComplete. That onStart may kill it, hence the test below.
        if (!r.started) Begin(r);
        if (r.alive) Finish(r);
        return;
    }
    // The tween is marked dead before onKill runs, so a callback that kills the same handle finds
    // nothing and cannot recurse.
    TweenCallback onKill = r.def.onKill;
    Discard(r);
    Call(onKill);
}

// Ends a tween without callbacks and takes a sequence's children along, just as silently. The slot
// stays listed until Compact, so this can be called in the middle of TweenUpdate's walk.
void TweenSystem::Discard(Record& r) {
    if (!r.alive) return;
    r.alive = false;
    for (Item& item : r.items)
        if (Record* c = Find(item.child)) Discard(*c);
}

// --- Advancing ----------------------------------------------------------------------------------

void TweenSystem::TweenUpdate(float dt, float unscaledDt) {
    // Appending the queue at the end, with Compact keeping the order of what remains, is what
    // preserves creation order.
    active_.insert(active_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
    // Tweens made by callbacks below land in incoming_, so this walk never sees them.
    for (size_t i = 0; i < active_.size(); ++i) {
        Record& r = *records_[active_[i]];
        if (!r.alive || r.nested) continue;
        // A child runs inside its sequence's Advance, so a throw from the child drops the whole
        // sequence. Discard fires no onKill.
        if (!Guarded([&] { Advance(r, r.clock == TweenClock::Scaled ? dt : unscaledDt); })) Discard(r);
    }
    Compact();
}

// Runs after the walk because it shifts active_ and frees slots; doing so earlier could hand a
// slot to a new tween while the walk still lists it.
void TweenSystem::Compact() {
    std::erase_if(active_, [this](uint32_t i) {
        Record& r = *records_[i];
        if (r.alive) return false;
        // Saved before the reset, which also releases the driver and the callbacks, and raised by
        // one so old handles stop matching.
        uint32_t generation = r.generation + 1;
        r = Record();
        r.generation = generation;
        free_.push_back(i);
        return true;
    });
}

void TweenSystem::Advance(Record& r, float dt) {
    if (r.paused) return;
    if (OwnerGone(r)) {
        Discard(r);
        return;
    }
    if (!r.started) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0) return;
        // Time beyond the delay goes into the first pass: 0.1 s left and a 0.25 s tick start the
        // tween with 0.15 s already to run.
        dt = -r.delayLeft;
        r.delayLeft = 0;
        Begin(r);
        if (!r.alive || r.paused) return;
    }
    float duration = r.def.duration;
    r.elapsed += dt;
    // One tick may cover several passes. With a 0.2 s duration, 0.1 s elapsed and a 0.35 s tick,
    // two passes end and 0.05 s carries over. A zero duration leaves only through the loop count,
    // which is why endless zero-length tweens are ruled out beforehand.
    while (r.elapsed >= duration) {
        if (r.def.loops != -1 && r.loopsDone + 1 >= r.def.loops) {
            Finish(r);
            return;
        }
        // The pass is taken to its very end even when the tick jumps over it, so sequence
        // callbacks near the end are not lost.
        ApplyAt(r, r.loopsDone, 1.f);
        if (!r.alive) return;
        Call(r.onLoop);
        if (!r.alive) return;
        r.elapsed -= duration;
        ++r.loopsDone;
        // Rearms the items for the new pass; without this, callbacks and child completions would
        // fire in the first pass only.
        for (Item& item : r.items) item.doneThisPass = false;
        r.previousPosition = -1;
    }
    ApplyAt(r, r.loopsDone, duration > 0 ? r.elapsed / duration : 1.f);
}

// `started` is set before onStart runs, so a callback that completes the tween does not begin it
// twice, and one that adds to the sequence is refused.
void TweenSystem::Begin(Record& r) {
    r.started = true;
    if (r.isSequence && r.def.loops == -1 && r.def.duration == 0) {
        LogWarning("Tween", "an empty sequence cannot loop forever; it plays once");
        // Advance would never leave its loop on an endless pass of no length. Only now is it
        // certain that the sequence stayed empty.
        r.def.loops = 1;
    }
    // Captured before onStart, so a change made by that callback does not move the start value.
    if (r.driver) r.driver->Capture();
    Call(r.def.onStart);
}

void TweenSystem::ApplyAt(Record& r, int loop, float t) {
    bool backwards = r.def.loopType == LoopType::Yoyo && loop % 2 == 1;
    // Progress is mirrored before easing, so the way back retraces the same curve: pass 1 at 0.25
    // is drawn like pass 0 at 0.75.
    if (backwards) t = 1.f - t;
    if (r.isSequence) {
        SeekItems(r, t * r.def.duration, !backwards);
    } else if (r.driver) {
        r.driver->Apply(Eased(r.def, t));
    }
    // The setter or an item's callback may have ended the tween by now. Delayed calls have neither
    // driver nor items and get no update.
    if (r.alive && (r.driver || r.isSequence)) Call(r.def.onUpdate);
}

// Brings the items to `position`, visiting them in the order they were added, so callbacks due in
// one tick fire in that order, not by start time. A backward yoyo pass moves children but fires
// neither item callbacks nor child completions.
void TweenSystem::SeekItems(Record& seq, float position, bool forward) {
    float previous = seq.previousPosition;
    // Stored before any callback runs, so a callback that completes this sequence makes the inner
    // seek start from here.
    seq.previousPosition = position;
    for (size_t i = 0; i < seq.items.size() && seq.alive; ++i) {
        Item& item = seq.items[i];
        if (item.callback) {
            // The range excludes its lower end and includes its upper one: moving from 0.4 to 0.6
            // fires a callback at 0.6, and the next step from 0.6 does not repeat it.
            if (forward && !item.doneThisPass && previous < item.start && item.start <= position) {
                item.doneThisPass = true;
                TweenCallback call = item.callback;  // the item list cannot change now, but be safe
                Call(call);
            }
        } else if (Record* child = Find(item.child)) {
            SeekChild(*child, position - item.start, forward && !item.doneThisPass);
            if (forward && child->doneThisPass) item.doneThisPass = true;
        }
    }
}

// Sets a child to the state it has `local` seconds after its insertion, whatever came before, so
// it can be moved backward or replayed. It begins once, so a looping sequence neither captures the
// start value again nor repeats onStart.
void TweenSystem::SeekChild(Record& c, float local, bool forward) {
    float body = local - c.def.delay;
    // A child whose time has not come is left untouched; one that began in an earlier pass is held
    // at its start value instead.
    if (body < 0 && !c.started) return;
    if (!c.started) {
        Begin(c);
        if (!c.alive) return;
    }
    c.doneThisPass = false;
    float span = c.def.duration * static_cast<float>(c.def.loops);
    body = std::clamp(body, 0.f, span);
    // With 1 s duration and 2 loops, body 1.5 gives loop 1 at t = 0.5. At body 2 the cap keeps
    // loop at 1, so t is 1 and the child rests at its end rather than at the start of a third
    // pass.
    int loop = c.def.duration > 0 ? std::min(static_cast<int>(body / c.def.duration), c.def.loops - 1) : c.def.loops - 1;
    float t = c.def.duration > 0 ? std::min(1.f, (body - static_cast<float>(loop) * c.def.duration) / c.def.duration) : 1.f;
    ApplyAt(c, loop, t);
    if (forward && c.alive && body >= span) {
        // The child stays alive after completing, because a later pass or a yoyo may move it
        // again; it is discarded with its sequence.
        c.doneThisPass = true;
        Call(c.def.onComplete);
    }
}

void TweenSystem::Finish(Record& r) {
    // An endless tween has no last pass, so completing it ends the one now running. With yoyo and
    // 2 loops the last index is 1, and the final value is the start value.
    int last = r.def.loops == -1 ? r.loopsDone : r.def.loops - 1;
    ApplyAt(r, last, 1.f);
    if (!r.alive) return;
    // Copied and then discarded before the calls, so the handle already reads as inactive inside
    // onComplete. A repeating delayed call completed early fires onLoop once, not once for each
    // pass left.
    TweenCallback onLoop = r.onLoop, onComplete = r.def.onComplete, onKill = r.def.onKill;
    Discard(r);
    Call(onLoop);
    Call(onComplete);
    Call(onKill);
}

// Adds the system when it is missing, whereas TweenHandle::System() only looks it up, so using a
// handle never adds one.
TweenSystem& Tweens() {
    World& world = World::Current();
    if (auto* s = world.GetSystem<TweenSystem>()) return *s;
    return world.AddSystem<TweenSystem>();
}

}  // namespace engine
