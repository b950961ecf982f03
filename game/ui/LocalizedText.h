#pragma once
// A label that shows a localisation term in the current language and follows language changes
// while it is shown. It writes the Text on its own object.
#include <cstdint>
#include <string>

#include "engine/base/Json.h"
#include "engine/scene/Component.h"

class LocalizedText : public engine::Component {
public:
    std::string term;

    static void Fields(engine::FieldList<LocalizedText>& f) { f("term", &LocalizedText::term); }
    void OnEnable() override;
    void OnDisable() override;
    /// Shows `newTerm` from now on.
    void SetTerm(std::string newTerm);

private:
    void Apply();
    uint64_t listener_ = 0;
};
