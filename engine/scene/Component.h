#pragma once
// A behaviour attached to an Object. The World calls the hooks below; every call is contained,
// so a hook that throws is logged with its object's path and the frame goes on.
#include <string_view>
#include <vector>

#include "engine/base/Handle.h"

namespace engine {

class Object;
class Transform;
class Collider;
struct Collision;

class Component : public Trackable {
public:
    ~Component() override = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    /// The registered type name ("HumanidController").
    std::string_view typeName() const { return typeName_; }

    bool enabled() const { return enabled_; }
    /// Runs OnEnable or OnDisable at once when the object is active in the hierarchy.
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Hooks. Awake: once, when the object is first active. Start: once, before the first
    // FixedUpdate or Update, after the creator's synchronous set-up.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    std::string_view typeName_;
    int executionOrder_ = 0;
    uint64_t creationSeq_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
};

}  // namespace engine
