#pragma once
// Parsed scene files, kept for the life of the engine so that a file loaded again (its
// timeline a second time, a character included twice) is neither read nor parsed again.
// Reach it as Engine::get().singleton<SceneDocumentCache>().

#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/scenefile/TimelineData.h"

namespace engine {

struct SceneDocument {
    std::string name;      // as the game asked for it ("promotion/BigBannerland.csb")
    std::string fullPath;  // where it was found
    nlohmann::json root;   // the "root" node object
    std::shared_ptr<const TimelineData> timeline;  // never null (empty when the file has none)
};

class SceneDocumentCache {
public:
    struct Result {
        SceneDocument* document = nullptr;  // owned by the cache; nullptr on failure
        std::string fault;                  // why not ("not found", "not JSON: ...")
    };

    // Finds `name` through the search paths (then in `fallbackDir`, when given: the folder
    // of an including file), reads and checks it once. Failures are not kept, so a file
    // that appears later (a download) is found then.
    Result get(const std::string& name, const std::string& fallbackDir = {});

    void clear() { documents_.clear(); }
    std::size_t size() const { return documents_.size(); }

private:
    std::unordered_map<std::string, std::unique_ptr<SceneDocument>> documents_;  // by full path
};

}  // namespace engine
