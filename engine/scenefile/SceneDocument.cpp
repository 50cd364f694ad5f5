/*
 * Loads scene files into a cache keyed by full path. A name is located, its size checked, and its
 * text parsed through a SAX handler that sends each event either to a JSON tree or to the timeline
 * builder. The header fields are then checked, and only a document that passes them all is stored,
 * so every failure leaves the cache as it was. Results point at documents the cache owns and
 * become invalid when it is cleared.
 */
#include "engine/scenefile/SceneDocument.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/scenefile/TimelineBuilder.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr const char* kFormat = "fawncare-scene";
constexpr int kVersion = 1;
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;  // far above any scene we make

// The search paths win over fallbackDir. An empty result means not found, and the error_code keeps
// a failed file check from throwing.
std::string locate(const std::string& name, const std::string& fallbackDir) {
    std::string full = Engine::get().files().fullPathForFilename(name);
    if (full.empty() && !fallbackDir.empty()) {
        std::error_code ec;
        std::filesystem::path candidate = std::filesystem::path(fallbackDir) / name;
        if (std::filesystem::is_regular_file(candidate, ec)) full = candidate.string();
    }
    return full;
}

// Builds a JSON tree of the document, except for the top-level "timeline" value, whose
// events go to a TimelineBuilder: a big timeline never exists as a tree.
class DocumentReader : public nlohmann::json_sax<json> {
public:
    explicit DocumentReader(const std::string& name) : timeline_(name) {}

    json document;

    std::shared_ptr<const TimelineData> timeline() { return timeline_.finish(); }

    bool null() override {
        if (inTimeline()) return forward([&] { timeline_.nullValue(); });
        put(nullptr);
        return true;
    }
    bool boolean(bool v) override {
        if (inTimeline()) return forward([&] { timeline_.boolean(v); });
        put(v);
        return true;
    }
    bool number_integer(number_integer_t v) override {
        // The builder takes doubles, so whole numbers beyond 2^53 may be rounded here, while the
        // tree keeps them exact.
        if (inTimeline()) return forward([&] { timeline_.number(static_cast<double>(v)); });
        put(v);
        return true;
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (inTimeline()) return forward([&] { timeline_.number(static_cast<double>(v)); });
        put(v);
        return true;
    }
    bool number_float(number_float_t v, const string_t&) override {
        if (inTimeline()) return forward([&] { timeline_.number(v); });
        put(v);
        return true;
    }
    bool string(string_t& v) override {
        if (inTimeline()) return forward([&] { timeline_.string(v); });
        put(std::move(v));
        return true;
    }
    bool binary(binary_t&) override { return true; }  // not produced by the text parser
    bool start_object(std::size_t) override {
        // Pushed before the timeline test, so repeated keys are caught inside the timeline too.
        // Arrays push a set that stays empty, which lets each end event pop exactly one.
        keys_.emplace_back();
        if (inTimeline()) return forward([&] { timeline_.startObject(); });
        stack_.push_back(put(json::object()));
        return true;
    }
    bool key(string_t& k) override {
        // A repeated key would silently replace its first value (or, for "timeline", restart
        // a finished timeline); the file is refused instead.
        if (!keys_.back().insert(k).second) {
            refusal = "the key \"" + k.substr(0, 64) + "\" appears twice in one object";
            return false;
        }
        if (inTimeline()) return forward([&] { timeline_.key(k); });
        // A depth of 1 means the key belongs to the outermost object; a "timeline" deeper down is
        // ordinary data. No member is created for it, so the tree has no "timeline" entry.
        if (stack_.size() == 1 && k == "timeline") {
            timelineActive_ = true;
            return true;
        }
        // Creates the member as null and remembers its address; put() fills it when the value
        // arrives, which is always the next event.
        member_ = &(*stack_.back())[k];
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        if (inTimeline()) return forward([&] { timeline_.endObject(); });
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        keys_.emplace_back();
        if (inTimeline()) return forward([&] { timeline_.startArray(); });
        stack_.push_back(put(json::array()));
        return true;
    }
    bool end_array() override {
        keys_.pop_back();
        if (inTimeline()) return forward([&] { timeline_.endArray(); });
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

    std::string error;
    std::string refusal;  // well-formed JSON, but not a scene file

private:
    bool inTimeline() const { return timelineActive_; }

    // Passes one event on, then asks whether it completed the timeline value. If so, the next
    // event goes to the tree again.
    template <class Fn>
    bool forward(Fn fn) {
        fn();
        if (timeline_.done()) timelineActive_ = false;
        return true;
    }

    // Stores a value where the parse stands and returns its address, so that a container can be
    // pushed on stack_. For {"root":{"a":[1]}} the outer object becomes document, "root" and "a"
    // are filled through member_, and 1 is appended to the array on top of the stack.
    json* put(json value) {
        if (stack_.empty()) {
            document = std::move(value);
            return &document;
        }
        json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *member_ = std::move(value);
        return member_;
    }

    TimelineBuilder timeline_;
    bool timelineActive_ = false;
    // The open containers, outermost first. An array may move its elements when it grows, but it
    // grows only while it is on top, when no pointer to an element of it is left here.
    std::vector<json*> stack_;
    json* member_ = nullptr;
    std::vector<std::unordered_set<std::string>> keys_;  // of every open object and array
};

}  // namespace

SceneDocumentCache::Result SceneDocumentCache::get(const std::string& name, const std::string& fallbackDir) {
    const std::string full = locate(name, fallbackDir);
    if (full.empty()) return {nullptr, "not found"};
    // Two names that lead to one file share a document, which keeps the name it was first loaded
    // under.
    if (auto it = documents_.find(full); it != documents_.end()) return {it->second.get(), {}};

    std::error_code ec;
    // On an error file_size returns the largest value, so ec is tested as well; such a file goes
    // on to readText(), which decides.
    if (std::filesystem::file_size(full, ec) > kMaxFileBytes && !ec) return {nullptr, "too large"};
    auto text = Engine::get().files().readText(full);
    if (!text) return {nullptr, "cannot be read"};

    DocumentReader reader(name);
    std::string error;
    if (!json::sax_parse(*text, &reader)) {
        // A handler that returns false stops the parse without a parse_error call, so a repeated
        // key is told from broken JSON by refusal being set.
        if (!reader.refusal.empty()) return {nullptr, "not a scene file (" + reader.refusal + ")"};
        return {nullptr, "not JSON (" + reader.error + ")"};
    }
    json& doc = reader.document;
    if (!doc.is_object()) return {nullptr, "not a JSON object"};
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || *format != kFormat)
        return {nullptr, "not a \"fawncare-scene\" document (\"format\" is missing or wrong)"};
    auto version = doc.find("version");
    // 0, 1.0 and "1" are refused, while 2 passes with the warning below.
    if (version == doc.end() || !version->is_number_integer() || version->get<long long>() < 1)
        return {nullptr, "\"version\" must be a whole number from 1"};
    if (version->get<long long>() > kVersion)
        logWarning("scene file \"%s\": version %lld is newer than %d; reading the fields this build knows",
            name.c_str(), version->get<long long>(), kVersion);
    auto root = doc.find("root");
    if (root == doc.end() || !root->is_object()) return {nullptr, "\"root\" must be a node object"};

    auto document = std::make_unique<SceneDocument>();
    document->name = name;
    document->fullPath = full;
    document->root = std::move(*root);
    document->timeline = reader.timeline();
    // Taken before the move into the map. The document is on the heap, so its address survives a
    // rehash.
    SceneDocument* raw = document.get();
    documents_.emplace(full, std::move(document));
    return {raw, {}};
}

}  // namespace engine
