#pragma once
// Animated trailing dots on a text ("Exporting", "Exporting.", ... back to no dots), on game
// time. With useCenteredText each dot also puts a blank before the text, so a centred text
// does not shift.
#include <string>

#include "engine/base/Json.h"
#include "engine/scene/Component.h"

class Dotdotdot : public engine::Component {
public:
    float timeBetweenDots = 0.4f;  // seconds
    std::string initialText;
    bool useLocalizedTerm = false;
    std::string localizedTerm;
    bool useCenteredText = false;
    int dotsCount = 0;
    float timer = 0;

    static void Fields(engine::FieldList<Dotdotdot>& f);
    void Start() override;
    void Update() override;
    /// The text for `dots` dots (0..3).
    std::string TextWithDots(int dots) const;
};
