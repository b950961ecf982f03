#pragma once
// Marks a level's floating title and tip texts (found by type; no behaviour of its own).
#include "engine/scene/Component.h"

class BackgroundText : public engine::Component {};
