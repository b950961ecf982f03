#pragma once
// Registers the UI toolkit's component types by name, for scenes and templates: Canvas,
// RectTransform, CanvasGroup, Image, Text, HorizontalLayoutGroup, VerticalLayoutGroup,
// GridLayoutGroup, LayoutElement, ContentSizeFitter, ScrollRect, Mask, Button, Toggle, Slider,
// EventTrigger. Call once at start-up (the app and tests do); calling again is harmless.

namespace engine {
void RegisterUiTypes();
}
