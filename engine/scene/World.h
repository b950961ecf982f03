#pragma once
// The World owns every object, runs the frame in one fixed order (DESIGN section 4, written
// once in World::Frame), loads scenes and templates, and lets engine modules plug their work
// into the phases as Systems. One World is current at a time; tests build a fresh one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"

namespace engine {

class Template;

/// An engine module's share of the frame. Hooks run in registration order within a phase.
class System {
public:
    virtual ~System() = default;
    virtual void Input() {}                       // 1: events become input state, UI events
    virtual void PhysicsStep(float /*fixedDt*/) {}  // 2: after FixedUpdate: step, contacts, clear forces
    virtual void FlowUpdate() {}                  // 4: game-flow graph
    virtual void TweenUpdate(float /*dt*/, float /*unscaledDt*/) {}  // 5: tweens and delayed calls
    virtual void AnimationUpdate(float /*dt*/) {}  // 6: animators
    virtual void LayoutUpdate() {}                // 8: UI layout, before deferred destruction
    virtual void Render() {}                      // 9: skipped headless
    virtual void Capture() {}                     // 9: after render
    /// An object is about to be freed (its components already got OnDisable/OnDestroy).
    virtual void OnObjectDestroyed(Object&) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    /// The world made last and not yet destroyed.
    static World& Current();
    static bool HasCurrent();

    // --- Objects -------------------------------------------------------------------------
    /// A new active object, a root or a child of `parent`.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    /// Deep copy of a template: components, records and child objects; the copy keeps the
    /// template's name. Awake/OnEnable run once the whole tree exists; Start comes later.
    Object* Instantiate(const Template& tmpl, Object* parent = nullptr);
    Object* Instantiate(const Template& tmpl, Object* parent, const Vec3& position, const Quat& rotation);
    /// Deep copy of a live object (its authored fields; run-time state is not copied).
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    /// Builds an object tree from JSON (what templates and scenes are made of).
    Object* BuildFromJson(const Json& tree, const std::string& file, Object* parent = nullptr);

    /// Deferred: the object stays findable until the frame ends, then its subtree goes.
    void Destroy(Object* object);
    void Destroy(Component* component);
    /// At once. Safe inside callbacks: lists walked this phase skip what is gone.
    void DestroyImmediate(Object* object);
    void DestroyImmediate(Component* component);
    /// Keeps the object's root across scene loads.
    void DontDestroyOnLoad(Object* object);

    // --- Finds (skip objects pending destruction) -----------------------------------------
    /// The first active object with this name (a path "A/B" walks from a root).
    Object* Find(std::string_view nameOrPath) const;
    Object* FindIncludingInactive(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<Object*> roots() const;
    size_t objectCount() const;

    // --- Scenes --------------------------------------------------------------------------
    /// Replaces every object not kept on load with the scene `content/scenes/<name>.json`.
    /// Returns false (and changes nothing) when the scene file is missing or malformed.
    bool LoadScene(const std::string& name);
    /// Reads and checks `content/scenes/<name>.json`; throws ContentError naming the fault.
    static Json ReadSceneFile(const std::string& file);
    /// Loads on a later frame, at the start of that frame; `done(ok)` runs after the load.
    /// Without `done` nobody can recover from a failed load, so it stops the world (stopReason).
    void LoadSceneAsync(const std::string& name, std::function<void(bool)> done = {});
    const std::string& sceneName() const { return sceneName_; }

    // --- Faults --------------------------------------------------------------------------
    /// Code faults contained so far (a hook, system or routine that threw), each logged once.
    size_t faultCount() const { return faultCount_; }
    /// The text of the latest contained fault.
    const std::string& lastFault() const { return lastFault_; }
    /// Why the world cannot go on, or empty. Whoever runs the frames stops and reports it.
    const std::string& stopReason() const { return stopReason_; }

    // --- Frame ---------------------------------------------------------------------------
    /// One whole frame with this much unscaled time (seconds).
    void Frame(float unscaledDeltaTime);
    /// Whether the render phase runs (off headless).
    void SetRendering(bool on) { rendering_ = on; }
    /// Adds an engine module's system; the World owns it. Phase hooks run in the order added.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    /// Every system of type T, in the order added.
    template <class T>
    std::vector<T*> GetSystems() const {
        std::vector<T*> out;
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) out.push_back(t);
        return out;
    }
    /// The first system of type T, or nullptr.
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    TimeState& time() { return time_; }
    /// Runs a routine owned by `owner`; it ends early when the owner is destroyed.
    void StartRoutine(Object* owner, Routine routine);
    void StopRoutines(Object* owner);
    /// Tells every component of every active object (focus and pause events).
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationPause(bool paused);

    // --- Internal (Object/Component) ---------------------------------------------------
    void RegisterComponent(Component* c);
    /// Runs one hook with the failure contained and logged.
    template <class F> static void Guard(Component* c, const char* hook, F&& f);
    static void ReportFault(const Object* o, std::string_view type, const char* hook, const char* what);

private:
    struct RunningRoutine {
        Handle<Object> owner;
        bool hasOwner = false;
        Routine routine;
    };
    void MergeNewComponents();
    void FlushStarts();
    template <class F> void ForEachComponent(F&& f);
    template <class F> void ForEachSystem(F&& f);
    void FlushDestroyed();
    void FreeObject(Object* object);
    void CompactObjects();
    void RunRoutines();
    void CompleteSceneLoads();
    /// Builds the scene; the fault that stopped it, or empty.
    std::string BuildScene(const std::string& name);
    void NoteFault(std::string text);

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;     // update order
    std::vector<Component*> newComponents_;  // joins components_ at the next phase
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<RunningRoutine> routines_;
    struct PendingScene {
        std::string name;
        std::function<void(bool)> done;
    };
    std::vector<PendingScene> pendingScenes_;
    TimeState time_;
    std::string sceneName_;
    uint64_t nextSeq_ = 0;
    bool componentsDirty_ = false;
    bool rendering_ = false;
    double fixedAccumulator_ = 0;
    size_t faultCount_ = 0;
    std::string lastFault_, stopReason_;
};

template <class F>
void World::Guard(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportFault(&c->object(), c->typeName(), hook, e.what());
    } catch (...) {
        ReportFault(&c->object(), c->typeName(), hook, "unknown exception");
    }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (auto& o : objects_)
        if (o && !o->isPendingDestroy() && (includeInactive || o->activeInHierarchy()))
            if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_)
        if (o && !o->isPendingDestroy() && (includeInactive || o->activeInHierarchy()))
            for (T* c : o->GetComponents<T>()) out.push_back(c);
    return out;
}

template <class T>
T* Object::AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>(), {}, 0));
}

}  // namespace engine
