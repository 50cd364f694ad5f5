#pragma once

namespace engine {

// Registers the scene-file types "Node", "Layer" and "Sprite" (Sprite reads "file", and the
// optional "flipX" / "flipY"). Types another module registered first are left alone. The
// scene reader calls this before its first load; calling it again does nothing.
void registerCoreNodeTypes();

}  // namespace engine
