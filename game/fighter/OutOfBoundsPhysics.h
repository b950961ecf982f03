#pragma once
// Freezes a loose body (a thrown knife, a dropped weapon) once it has flown out of the
// camera's out-of-bounds box: it turns kinematic where it is and stays, so nothing keeps
// simulating, falling or colliding off screen.
#include "engine/base/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

class OutOfBoundsPhysics : public engine::Component {
public:
    engine::Handle<engine::Rigidbody> rb;

    /// The first body of the object or its children; runs when the component starts, and
    /// again when a thrown weapon is picked up with a new body.
    void Setup();
    engine::Rigidbody* Rb() const { return rb.Get(); }

    void Start() override;
    void Update() override;
};
