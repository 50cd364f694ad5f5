#pragma once
// Loads scene files (".csb" names, JSON documents in our format: docs/scene-format.md).
// Names are found through the engine's search paths; parsed documents are cached for the
// life of the engine. Bad input never fails a load: the fault is logged with the file name
// and an empty Node stands where the broken part would have been.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Handle.h"
#include "engine/nodes/Node.h"
#include "engine/scenefile/Timeline.h"

namespace engine {

class SceneReader {
public:
    // The node tree of the file. Never nullptr; the root is named after the file's base name
    // ("promotion/BigBannerland.csb" gives "BigBannerland") unless it names itself.
    static std::unique_ptr<Node> load(const std::string& file);
    // A new timeline of the file, not yet running (run it on the node whose shape it
    // animates). Never nullptr: a file without a timeline, or one that cannot be read, gives
    // a timeline with no animations.
    static std::unique_ptr<Timeline> loadTimeline(const std::string& file);
    // The file's timeline started on `node` (resting at its first frame until played); empty
    // when there is no node. A handle: it goes empty when the node's actions are stopped.
    static Handle<Timeline> runTimeline(Node* node, const std::string& file);

    // For node-type factories: the scene file being read ("" outside a load), and a log
    // line about a fault in one node object of it.
    static const std::string& currentFile();
    static void reportFault(const nlohmann::json& object, const std::string& fault);
};

}  // namespace engine
