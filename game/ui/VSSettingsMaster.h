#pragma once
// A dependency marker of the versus set-up, a child "Master" + n of a master option: when the
// master option is on and its dependent row lacks every required option, the marker sits on the
// required option and its line (the marker's child "Line" as authored) runs from the master
// option to it, pulsing with the row's alert.
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class VSSettingsMaster : public engine::Component {
public:
    engine::Handle<engine::Object> myLine;
    bool isIntialized = false;
    bool isActive = false;
    engine::Handle<engine::Text> slaveRowText;
    engine::Handle<engine::Image> myImage, myLineImage;

    static void Fields(engine::FieldList<VSSettingsMaster>&) {}
    /// A fresh marker copied from `original` (the row's "Master1"): not yet shown, with a line
    /// of its own even when the original's line already left for the line layer.
    void StartAsCopyOf(const VSSettingsMaster& original);
    /// Shows (or hides) the marker and its line; nothing when already in that state. The first
    /// showing moves the line under the screen's line layer and lays it from the master option
    /// (the marker's parent) to the slave option's button.
    void ToggleDependant(bool newState, const std::string& slaveRowName, const std::string& slaveOptionName);
    /// Copies the slave row title's colour to the marker and its line while shown.
    void Update() override;

private:
    void Initialize(const std::string& slaveRowName, const std::string& slaveOptionName);
};
