#include "engine/scenefile/SceneDocument.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr const char* kFormat = "fawncare-scene";
constexpr int kVersion = 1;
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;  // far above any scene we make

std::string locate(const std::string& name, const std::string& fallbackDir) {
    std::string full = Engine::get().files().fullPathForFilename(name);
    if (full.empty() && !fallbackDir.empty()) {
        std::error_code ec;
        std::filesystem::path candidate = std::filesystem::path(fallbackDir) / name;
        if (std::filesystem::is_regular_file(candidate, ec)) full = candidate.string();
    }
    return full;
}
}  // namespace

const std::shared_ptr<const TimelineData>& SceneDocument::compiledTimeline() {
    if (!timeline) {
        timeline = TimelineData::parse(timelineSource, name);
        timelineSource = nullptr;
    }
    return timeline;
}

SceneDocumentCache::Result SceneDocumentCache::get(const std::string& name, const std::string& fallbackDir) {
    const std::string full = locate(name, fallbackDir);
    if (full.empty()) return {nullptr, "not found"};
    if (auto it = documents_.find(full); it != documents_.end()) return {it->second.get(), {}};

    std::error_code ec;
    if (std::filesystem::file_size(full, ec) > kMaxFileBytes && !ec) return {nullptr, "too large"};
    auto text = Engine::get().files().readText(full);
    if (!text) return {nullptr, "cannot be read"};

    json doc;
    try {
        doc = json::parse(*text);
    } catch (const json::exception& e) {
        return {nullptr, std::string("not JSON (") + e.what() + ")"};
    }
    if (!doc.is_object()) return {nullptr, "not a JSON object"};
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || *format != kFormat)
        return {nullptr, "not a \"fawncare-scene\" document (\"format\" is missing or wrong)"};
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<long long>() < 1)
        return {nullptr, "\"version\" must be a whole number from 1"};
    if (version->get<long long>() > kVersion)
        log("scene file \"%s\": version %lld is newer than %d; reading the fields this build knows",
            name.c_str(), version->get<long long>(), kVersion);
    auto root = doc.find("root");
    if (root == doc.end() || !root->is_object()) return {nullptr, "\"root\" must be a node object"};

    auto document = std::make_unique<SceneDocument>();
    document->name = name;
    document->fullPath = full;
    document->root = std::move(*root);
    if (auto t = doc.find("timeline"); t != doc.end()) document->timelineSource = std::move(*t);
    SceneDocument* raw = document.get();
    documents_.emplace(full, std::move(document));
    return {raw, {}};
}

}  // namespace engine
