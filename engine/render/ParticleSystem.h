#pragma once
// A particle system: emits by rate and by bursts while playing, each particle with a start
// lifetime, speed, size, rotation and colour (constants or random between two), pulled by
// gravity, coloured and sized over its life. Particles live in the object's local space (they
// move with it) or in world space (left behind). Randomness comes from the system's own
// generator, so effects never disturb the game's Random sequence.
#include <cstdint>
#include <vector>

#include "engine/base/AnimationCurve.h"
#include "engine/render/EffectRandom.h"
#include "engine/render/Gradient.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A number authored as a constant (3) or a range ([1, 4]) drawn anew for each particle.
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float Draw(EffectRandom& random) const { return random.Range(min, max); }
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const;
};

/// A colour authored as a constant or {"min": colour, "max": colour} (random between the two,
/// per channel along one blend factor).
struct MinMaxColor {
    Color min = Color::White(), max = Color::White();
    MinMaxColor() = default;
    MinMaxColor(const Color& constant) : min(constant), max(constant) {}
    Color Draw(EffectRandom& random) const { return Lerp(min, max, random.Next()); }
    void Read(const Json& j, ReadContext& ctx);
    Json Write() const;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
    static void Fields(FieldList<ParticleBurst>& f) { f("time", &ParticleBurst::time)("count", &ParticleBurst::count); }
};

class ParticleSystem : public Renderer {
public:
    enum class SimulationSpace { Local, World };
    enum class Shape { Point, Circle, Cone };  // Cone: within ±shapeAngleDegrees of local up
    enum class StopAction { None, Disable, Destroy };

    float duration = 1;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    MinMaxFloat startLifetime{1};
    MinMaxFloat startSpeed{5};
    MinMaxFloat startSize{0.2f};
    MinMaxFloat startRotationDegrees{0};
    MinMaxFloat rotationSpeedDegrees{0};
    float flipRotation = 0;  // 0..1: the share of particles that turn the other way
    MinMaxColor startColor;
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    Shape shape = Shape::Circle;
    float shapeRadius = 0;
    float shapeAngleDegrees = 25;
    Gradient colorOverLifetime;       // no keys: unchanged
    AnimationCurve sizeOverLifetime;  // no keys: unchanged; else a multiplier over 0..1 of life
    SpriteRef sprite{"builtin/circle"};
    BlendMode blend = BlendMode::Normal;
    StopAction stopAction = StopAction::None;
    uint32_t randomSeed = 0;  // 0: seeded from the creation order
    static void Fields(FieldList<ParticleSystem>& f);

    /// Starts (or restarts after Stop) emitting from the beginning of a cycle.
    void Play();
    /// Stops emitting; with `clear`, removes the living particles too.
    void Stop(bool clear = false);
    /// Removes every living particle (emission goes on when playing).
    void Clear();
    /// Emits `count` particles at once, playing or not.
    void Emit(int count);
    /// Emitting, or stopped by the end of a cycle with particles still alive.
    bool isPlaying() const { return emitting_ || (!stopped_ && !particles_.empty()); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Advances emission and particles by `seconds` (Update calls it with the frame time).
    void Simulate(float seconds);

    void OnEnable() override;
    void Update() override;
    void Draw(Painter& painter, const View& view) override;

private:
    struct Particle {
        Vec3 position, velocity;  // in the simulation space
        float age = 0, lifetime = 1, size = 1, rotation = 0, rotationSpeed = 0;
        Color color;
    };
    void EmitOne();
    void Finish();

    std::vector<Particle> particles_;
    EffectRandom random_;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool emitting_ = false;
    bool stopped_ = true;  // stopped by Stop, or never played
    bool seeded_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

template <>
struct EnumNames<ParticleSystem::SimulationSpace> {
    static constexpr EnumName<ParticleSystem::SimulationSpace> names[] = {
        {ParticleSystem::SimulationSpace::Local, "Local"}, {ParticleSystem::SimulationSpace::World, "World"}};
};
template <>
struct EnumNames<ParticleSystem::Shape> {
    static constexpr EnumName<ParticleSystem::Shape> names[] = {{ParticleSystem::Shape::Point, "Point"},
                                                                {ParticleSystem::Shape::Circle, "Circle"},
                                                                {ParticleSystem::Shape::Cone, "Cone"}};
};
template <>
struct EnumNames<ParticleSystem::StopAction> {
    static constexpr EnumName<ParticleSystem::StopAction> names[] = {{ParticleSystem::StopAction::None, "None"},
                                                                     {ParticleSystem::StopAction::Disable, "Disable"},
                                                                     {ParticleSystem::StopAction::Destroy, "Destroy"}};
};
template <>
struct EnumNames<BlendMode> {
    static constexpr EnumName<BlendMode> names[] = {{BlendMode::Normal, "Normal"}, {BlendMode::Additive, "Additive"}};
};

}  // namespace engine
