#pragma once
// An attachment drawn in a chosen colour (belts, face items): the rig builder recolours it with
// the fighter's colour or the cosmetic's own.
#include "game/fighter/AttachementBase.h"
#include "game/fighter/AttachmentInterfaces.h"

class PlayerColoredAttachment : public AttachementBase, public ICustomColorAttachment {
public:
    static void Fields(engine::FieldList<PlayerColoredAttachment>& f) { f.Inherit<AttachementBase>(); }
    /// Every sprite renderer on the attachment and below takes the colour's red, green and
    /// blue and keeps its own alpha, so see-through parts stay see-through.
    void CustomizeColor(engine::Color customColor) override;
};
