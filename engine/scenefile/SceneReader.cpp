/*
 * Turns a scene file into a tree of nodes by recursion: loadFile() fetches the cached document and
 * buildNode() walks its objects, calling loadFile() again for an object with an "include". The
 * stack of open files in ReadState runs beside the recursion; it catches cycles, gives includes a
 * directory to search and names the file in log lines. Depth and node count bound the work, and a
 * part that can't be built becomes a plain Node, so its siblings still load. Timelines come from
 * the same cached documents but build no nodes.
 */
#include "engine/scenefile/SceneReader.h"

#include <exception>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "engine/scenefile/NodeProperties.h"
#include "engine/scenefile/NodeTypeRegistry.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/Timeline.h"

namespace engine {

using nlohmann::json;

namespace {

// Bounds for hostile files: nesting (includes count as levels) and nodes per load.
constexpr int kMaxDepth = 128;
constexpr std::size_t kMaxNodes = 100000;

// fullPath identifies the file when cycles are looked for; name is the spelling it was asked for
// by, used in log lines and currentFile().
struct OpenFile {
    std::string fullPath;
    std::string name;
};

// The files being read, outermost first: for cycles, for currentFile(), and shared by a
// load that a node factory starts from inside another. One per engine.
struct ReadState {
    std::vector<OpenFile> open;
    std::size_t nodes = 0;
};

ReadState& state() { return Engine::get().singleton<ReadState>(); }

const std::string kNoFile;

std::string baseName(const std::string& file) { return std::filesystem::path(file).stem().string(); }

std::unique_ptr<Node> placeholder(const std::string& name) {
    auto node = Node::create();
    node->setName(name);
    return node;
}

// Keeps a file on the open stack for one scope. The destructor also pops when an exception passes
// through, which keeps the stack matched to the recursion; a copy would pop a second time.
class OpenGuard {
public:
    OpenGuard(std::string fullPath, std::string name) : open_(state().open) {
        open_.push_back({std::move(fullPath), std::move(name)});
    }
    ~OpenGuard() { open_.pop_back(); }
    OpenGuard(const OpenGuard&) = delete;
    OpenGuard& operator=(const OpenGuard&) = delete;

private:
    std::vector<OpenFile>& open_;
};

std::unique_ptr<Node> buildNode(const json& object, int depth, const std::string& defaultName);

std::unique_ptr<Node> loadFile(const std::string& name, const std::string& fallbackDir, int depth) {
    auto result = Engine::get().singleton<SceneDocumentCache>().get(name, fallbackDir);
    if (!result.document) {
        logWarning("scene file \"%s\": %s", name.c_str(), result.fault.c_str());
        return placeholder(baseName(name));
    }
    SceneDocument& doc = *result.document;
    const std::vector<OpenFile>& openFiles = state().open;
    // Full paths are compared, so a different spelling that leads to the same path still counts.
    // With a open and b included from it, a request for a logs "a -> b -> a".
    for (const OpenFile& open : openFiles) {
        if (open.fullPath != doc.fullPath) continue;
        std::string chain;
        for (const OpenFile& f : openFiles) chain += f.name + " -> ";
        logWarning("scene file \"%s\": include cycle (%s%s); not included again", openFiles.back().name.c_str(),
            chain.c_str(), name.c_str());
        return placeholder(baseName(name));
    }
    // Pushed only after the cycle check, or the file would find itself on the stack; it stays open
    // while its nodes are built.
    OpenGuard guard(doc.fullPath, name);
    return buildNode(doc.root, depth, baseName(name));
}

std::unique_ptr<Node> makeTyped(const json& object) {
    std::string type = "Node";
    if (auto t = object.find("type"); t != object.end()) {
        if (t->is_string()) type = t->get<std::string>();
        else SceneReader::reportFault(object, "\"type\" must be a string; a Node stands in");
    }
    const NodeTypeFactory* factory = findNodeType(type);
    if (!factory) {
        SceneReader::reportFault(object, "unknown node type \"" + type + "\"; a Node stands in");
        return Node::create();
    }
    std::unique_ptr<Node> node;
    // Stands when the factory returns null without throwing; both failures end in the same log
    // line and a plain Node.
    std::string failure = "made no node";
    try {
        node = (*factory)(object);
    } catch (const std::exception& e) {
        node.reset();
        failure = std::string("failed (") + e.what() + ")";
    }
    if (!node) {
        SceneReader::reportFault(object, "type \"" + type + "\" " + failure + "; a Node stands in");
        node = Node::create();
    }
    return node;
}

std::unique_ptr<Node> buildNode(const json& object, int depth, const std::string& defaultName) {
    ReadState& read = state();
    if (depth > kMaxDepth || read.nodes >= kMaxNodes) {
        SceneReader::reportFault(object, depth > kMaxDepth ? "nested too deeply; left empty"
                                                           : "too many nodes; left empty");
        auto node = placeholder(defaultName);
        applyNodeProperties(*node, object);
        return node;
    }
    ++read.nodes;

    std::unique_ptr<Node> node;
    auto include = object.find("include");
    if (include != object.end()) {
        if (include->is_string() && !include->get<std::string>().empty()) {
            // The stack is never empty here, since loadFile() opens a file before it calls
            // buildNode().
            const std::string dir = std::filesystem::path(read.open.back().fullPath).parent_path().string();
            node = loadFile(include->get<std::string>(), dir, depth + 1);
        } else {
            SceneReader::reportFault(object, "\"include\" must be a scene file name; left empty");
            node = Node::create();
        }
        // A file's root keeps the file's name even when it is itself an include.
        if (!defaultName.empty()) node->setName(defaultName);
    } else {
        node = makeTyped(object);
        node->setName(defaultName);
    }
    // Runs after the include is loaded, so what this object sets lands on top of the included
    // root, and after setName(), so a name of its own can replace the default.
    applyNodeProperties(*node, object);

    auto children = object.find("children");
    if (children == object.end()) return node;
    if (!children->is_array()) {
        SceneReader::reportFault(object, "\"children\" must be an array; ignored");
        return node;
    }
    for (const json& c : *children) {
        if (!c.is_object()) {
            SceneReader::reportFault(object, "a child that is not a node object is skipped");
            continue;
        }
        // The empty default lets a child that is an include keep the name its file's root was
        // given.
        auto child = buildNode(c, depth + 1, std::string());
        // Read before the call below: once child is moved from, it no longer holds the node to
        // ask.
        const int z = child->getLocalZOrder();
        node->addChild(std::move(child), z);
    }
    return node;
}

}  // namespace

std::unique_ptr<Node> SceneReader::load(const std::string& file) {
    ReadState& read = state();
    // Only an outermost load starts a new count. One started by a factory adds to the running
    // total and begins at a depth equal to the number of open files, so nested loads still move
    // towards both limits.
    if (read.open.empty()) read.nodes = 0;
    return loadFile(file, std::string(), static_cast<int>(read.open.size()));
}

Handle<Timeline> SceneReader::runTimeline(Node* node, const std::string& file) {
    if (!node) return nullptr;
    return static_cast<Timeline*>(node->runAction(loadTimeline(file)));
}

std::unique_ptr<Timeline> SceneReader::loadTimeline(const std::string& file) {
    auto result = Engine::get().singleton<SceneDocumentCache>().get(file);
    if (!result.document) {
        logWarning("scene file \"%s\": %s; its timeline is empty", file.c_str(), result.fault.c_str());
        return std::make_unique<Timeline>(TimelineData::empty(file));
    }
    return std::make_unique<Timeline>(result.document->timeline);
}

const std::string& SceneReader::currentFile() {
    // state() goes through Engine::get(), so the case without a current engine is answered first.
    if (!Engine::current()) return kNoFile;
    const auto& open = state().open;
    return open.empty() ? kNoFile : open.back().name;
}

void SceneReader::reportFault(const json& object, const std::string& fault) {
    auto name = object.is_object() ? object.find("name") : object.end();
    const std::string label = (name != object.end() && name->is_string()) ? name->get<std::string>() : "(unnamed)";
    logWarning("scene file \"%s\": node \"%s\": %s", currentFile().c_str(), label.c_str(), fault.c_str());
}

}  // namespace engine
