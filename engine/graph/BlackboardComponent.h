#pragma once
// An agent's blackboard, authored on its object as {"type": "Blackboard", "variables": {...}}.
// Trees run for the object read their bound parameters from it.
#include "engine/graph/Blackboard.h"
#include "engine/scene/Component.h"

namespace engine {

class BlackboardComponent : public Component {
public:
    Blackboard variables;
    static void Fields(FieldList<BlackboardComponent>& f) { f("variables", &BlackboardComponent::variables); }
};

}  // namespace engine
