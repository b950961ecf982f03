/*
 * Steps a set of particles through time and draws them as one batch of textured quads. OnEnable
 * seeds the random state and may call Play; Update then feeds frame time to Simulate, which ages
 * and moves the living particles, drops the expired ones and emits new ones through Emit and
 * EmitOne. Once emission has run out and the last particle is gone, Finish carries out stopAction.
 * Draw reads the same particle list and changes none of it. MinMaxFloat and MinMaxColor load and
 * save the authored constants or ranges that EmitOne draws from.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderConfig.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

void MinMaxFloat::Read(const Json& j, ReadContext& ctx) {
    if (j.is_number()) {
        min = max = ReadNumber<float>(j, ctx);
        return;
    }
    Vec2 range;
    if (!j.is_array() || j.size() != 2) ctx.Fail("expected a number or [min, max]");
    ReadValue(j, range, ctx);
    min = range.x;
    max = range.y;
}

// Equal ends collapse to a bare number, so a value loaded as [3, 3] is saved as 3.
Json MinMaxFloat::Write() const { return min == max ? Json(min) : Json::array({min, max}); }

void MinMaxColor::Read(const Json& j, ReadContext& ctx) {
    // Anything but an object is taken as a single colour and fills both ends, which makes Draw
    // blend between two equal colours.
    if (!j.is_object()) {
        ReadValue(j, min, ctx);
        max = min;
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "min" && it.key() != "max") {
            // The path step names the offending key, so the failure points at it rather than at
            // the enclosing object.
            PathStep step(ctx, it.key());
            ctx.Fail("unknown key (expected min and max)");
        }
    if (!j.contains("min") || !j.contains("max")) ctx.Fail("expected {\"min\": colour, \"max\": colour}");
    for (auto [key, out] : {std::pair<const char*, Color*>{"min", &min}, {"max", &max}}) {
        PathStep step(ctx, key);
        ReadValue(j[key], *out, ctx);
    }
}

Json MinMaxColor::Write() const {
    if (min == max) return WriteValue(min);
    return Json{{"min", WriteValue(min)}, {"max", WriteValue(max)}};
}

void ParticleSystem::Fields(FieldList<ParticleSystem>& f) {
    f.Inherit<Renderer>()("duration", &ParticleSystem::duration)("looping", &ParticleSystem::looping)(
        "playOnAwake", &ParticleSystem::playOnAwake)("useUnscaledTime", &ParticleSystem::useUnscaledTime)(
        "startLifetime", &ParticleSystem::startLifetime)("startSpeed", &ParticleSystem::startSpeed)(
        "startSize", &ParticleSystem::startSize)("startRotationDegrees", &ParticleSystem::startRotationDegrees)(
        "rotationSpeedDegrees", &ParticleSystem::rotationSpeedDegrees)("flipRotation", &ParticleSystem::flipRotation)(
        "startColor", &ParticleSystem::startColor)("gravityModifier", &ParticleSystem::gravityModifier)(
        "simulationSpace", &ParticleSystem::simulationSpace)("maxParticles", &ParticleSystem::maxParticles)(
        "rateOverTime", &ParticleSystem::rateOverTime)("bursts", &ParticleSystem::bursts)(
        "shape", &ParticleSystem::shape)("shapeRadius", &ParticleSystem::shapeRadius)(
        "shapeAngleDegrees", &ParticleSystem::shapeAngleDegrees)("colorOverLifetime", &ParticleSystem::colorOverLifetime)(
        "sizeOverLifetime", &ParticleSystem::sizeOverLifetime)("sprite", &ParticleSystem::sprite)(
        "blend", &ParticleSystem::blend)("stopAction", &ParticleSystem::stopAction)(
        "randomSeed", &ParticleSystem::randomSeed);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Seeded once in the component's life: disabling and enabling again continues the sequence
    // instead of repeating it.
    if (!seeded_) {
        uint64_t seed = randomSeed ? randomSeed : 0x9E3779B9u ^ (sequence() * 2654435761u);
        // Setting the lowest bit keeps the state from ever being zero. It also means randomSeed 6
        // and 7 both start from state 7.
        random_.state = static_cast<uint32_t>(seed) | 1u;
        seeded_ = true;
    }
    if (playOnAwake) Play();
}

// Living particles stay, and the fraction of a particle owed from before is forgotten.
void ParticleSystem::Play() {
    cycleTime_ = 0;
    emitDebt_ = 0;
    emitting_ = true;
    stopped_ = false;
}

// Setting stopped_ also keeps Simulate from calling Finish, so a system halted here does not run
// its stopAction.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    stopped_ = true;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

// At maxParticles the request is dropped, not queued. The random draws below follow a fixed order;
// moving, adding or skipping one changes how every later particle of a given seed looks.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    float angle = 0;
    Vec3 position(0);
    switch (shape) {
        case Shape::Point:
            angle = random_.Range(0, 2 * glm::pi<float>());
            break;
        case Shape::Circle:
            angle = random_.Range(0, 2 * glm::pi<float>());
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives
            // half the radius, and the inner half holds a quarter of the area. Without it they
            // would crowd the centre.
            position = Vec3(std::cos(angle), std::sin(angle), 0) * shapeRadius * std::sqrt(random_.Next());
            break;
        case Shape::Cone:
            // Half pi is local up, so an angle of 25 gives directions from 65 to 115 degrees.
            angle = glm::half_pi<float>() + glm::radians(random_.Range(-shapeAngleDegrees, shapeAngleDegrees));
            position = Vec3(random_.Range(-shapeRadius, shapeRadius), 0, 0);
            break;
    }
    Particle p;
    p.velocity = Vec3(std::cos(angle), std::sin(angle), 0) * startSpeed.Draw(random_);
    p.position = position;
    // World particles are converted once, here, and no longer follow the object; local ones stay
    // untransformed until Draw.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    // The floor keeps Draw from dividing by zero when it turns age into a fraction of life.
    p.lifetime = std::max(startLifetime.Draw(random_), 1e-3f);
    p.size = startSize.Draw(random_);
    p.rotation = glm::radians(startRotationDegrees.Draw(random_));
    p.rotationSpeed = glm::radians(rotationSpeedDegrees.Draw(random_));
    if (random_.Next() < flipRotation) {
        p.rotation = -p.rotation;
        p.rotationSpeed = -p.rotationSpeed;
    }
    p.color = startColor.Draw(random_);
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    const TimeState& t = object().world().time();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    // Existing particles move before new ones are emitted, so a new particle is first drawn at its
    // start position with age 0.
    for (auto& p : particles_) {
        p.age += seconds;
        p.velocity.y -= renderconfig::kParticleGravity * gravityModifier * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.rotationSpeed * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        float from = cycleTime_, to = cycleTime_ + seconds;
        // The window includes its start but not its end, so a burst at 0.5 is skipped by the step
        // from 0.4 to 0.5 and fired by the one from 0.5 to 0.6.
        for (const auto& b : bursts)
            if (b.time >= from && b.time < to) Emit(b.count);
        // The fraction carries over, so slow rates work at any frame rate: rate 10 over 0.25 s
        // owes 2.5, emits 2 and keeps 0.5 for the next step.
        emitDebt_ += rateOverTime * seconds;
        int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        cycleTime_ = to;
        if (cycleTime_ >= duration) {
            if (looping && duration > 0) cycleTime_ = std::fmod(cycleTime_, duration);
            else emitting_ = false;
        }
    }
    if (!emitting_ && !stopped_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Marked before the action runs, so later steps do not finish again until Play resets it.
    stopped_ = true;
    if (stopAction == StopAction::Disable) object().SetActive(false);
    else if (stopAction == StopAction::Destroy) object().world().Destroy(&object());
}

void ParticleSystem::Draw(Painter& painter, const View& view) {
    const Sprite* s = sprite.Get();
    if (!s || particles_.empty()) return;
    Vec2 uv[4];
    s->Uvs(uv);
    // Particle size is the width, and the height follows the sprite: a 64 by 32 rect at size 1 is
    // drawn 1 by 0.5.
    float aspect = s->rect.w > 0 ? static_cast<float>(s->rect.h) / static_cast<float>(s->rect.w) : 1.f;
    bool local = simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    // Local particles get the object's scale from the matrix below; world particles never pass
    // through it, so their size takes the scale here. Doing both would scale twice.
    float worldScale = local ? 1.f : std::abs(transform().lossyScale().x);
    vertices_.clear();
    indices_.clear();
    for (const auto& p : particles_) {
        float life = p.age / p.lifetime;
        float size = p.size * worldScale * (sizeOverLifetime.keys().empty() ? 1.f : sizeOverLifetime.Evaluate(life));
        Color c = p.color;
        if (!colorOverLifetime.keys.empty()) {
            Color k = colorOverLifetime.Evaluate(life);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        Vec2 half(size * 0.5f, size * 0.5f * aspect);
        float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        static constexpr Vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        int base = static_cast<int>(vertices_.size());
        for (int i = 0; i < 4; ++i) {
            Vec2 o = kCorners[i] * half;
            Vec3 point = p.position + Vec3(o.x * cs - o.y * sn, o.x * sn + o.y * cs, 0);
            if (local) point = Vec3(toWorld * Vec4(point, 1));
            vertices_.push_back({view.Apply(Vec2(point)), c, uv[i]});
        }
        // Indices count from this particle's first vertex: the second particle has base 4 and gets
        // 4, 5, 6 and 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    painter.DrawTriangles(s->bitmap.get(), vertices_, indices_, blend);
}

}  // namespace engine
