/*
 * Remembers positions and sizes of a UI object and puts it back into them on request. The Set
 * methods copy the current rect into a slot, while MoveTo and ResizeTo apply a slot, capturing the
 * original first if that has not happened yet. Without a RectTransform no slot or layout changes.
 */
#include "game/ui/AltTransform.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

void AltTransform::Fields(engine::FieldList<AltTransform>& f) {
    using A = AltTransform;
    // isOriginalSet is not listed, so it starts false and the first move replaces even an authored
    // original position.
    f("originalRectPosition", &A::originalRectPosition)("altRectPosition", &A::altRectPosition)(
        "tertiaryRectPosition", &A::tertiaryRectPosition)("originalRectSize", &A::originalRectSize)(
        "altRectSize", &A::altRectSize)("tertiaryRectSize", &A::tertiaryRectSize);
}

engine::RectTransform* AltTransform::Rect() const { return GetComponent<engine::RectTransform>(); }

void AltTransform::SetOriginalRectPosition() {
    if (auto* r = Rect()) originalRectPosition = r->anchoredPosition;
}
void AltTransform::SetAltRectPosition() {
    if (auto* r = Rect()) altRectPosition = r->anchoredPosition;
}
void AltTransform::SetTertiaryRectPosition() {
    if (auto* r = Rect()) tertiaryRectPosition = r->anchoredPosition;
}
void AltTransform::SetOriginalRectSize() {
    if (auto* r = Rect()) originalRectSize = r->sizeDelta;
}
void AltTransform::SetAltRectSize() {
    if (auto* r = Rect()) altRectSize = r->sizeDelta;
}
void AltTransform::SetTertiaryRectSize() {
    if (auto* r = Rect()) tertiaryRectSize = r->sizeDelta;
}

void AltTransform::MoveTo(const engine::Vec2& slot) {
    // The capture must precede the move, or it would record the new place. As slot is a reference,
    // a first move to the original reads the position just captured and leaves the object where it
    // is.
    if (!isOriginalSet) {
        SetOriginalRectPosition();
        isOriginalSet = true;
    }
    if (auto* r = Rect()) r->SetAnchoredPosition(slot);
}

void AltTransform::ResizeTo(const engine::Vec2& slot) {
    if (!isOriginalSet) {
        SetOriginalRectSize();
        isOriginalSet = true;
    }
    if (auto* r = Rect()) r->SetSizeDelta(slot);
}
