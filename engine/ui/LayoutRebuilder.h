#pragma once
// Lays a UI subtree out: fitters size their rects (deepest first, so a parent measures fitted
// children), then layout groups place their children (outermost first). The UiSystem runs it on
// every canvas in the layout phase; game code runs it mid-frame when it reads a size at once.

namespace engine {

class Object;

/// Fits and arranges `root` and everything below it now.
void RebuildLayoutImmediate(Object& root);

}  // namespace engine
