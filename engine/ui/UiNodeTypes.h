#pragma once

namespace engine {

// Adds the scene-file node types of the particle and UI modules to the node-type registry:
// "Particle" (field "plist"), "ProgressBar" ("file", "percent") and "Label" ("text",
// "fontSize", "fontFile", "width", "align"). Fields are described in docs/particles.md and docs/ui.md.
// Call once at start-up, before loading scene files; calling again is harmless.
void registerUiNodeTypes();

}  // namespace engine
