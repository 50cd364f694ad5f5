/*
 * Connects node type names in scene files to functions that build the nodes from a JSON object.
 * Each builder reads its fields through the two tolerant helpers below, so incomplete data still
 * yields a value for every field. Values are then passed to the node's own setters, which apply
 * their own limits.
 */
#include "engine/ui/UiNodeTypes.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/NodeTypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"

namespace engine {

namespace {

// Field readers that never throw: a missing field or one of the wrong type takes the default.
std::string text(const nlohmann::json& o, const char* key, const std::string& fallback = "") {
    if (!o.is_object()) return fallback;
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

float number(const nlohmann::json& o, const char* key, float fallback) {
    if (!o.is_object()) return fallback;
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    // The range is checked before narrowing, because converting a double too large for float is
    // undefined. The bounds themselves are refused too, so 1e9 gives the fallback.
    return v > -1e9 && v < 1e9 ? static_cast<float>(v) : fallback;
}

}  // namespace

void registerUiNodeTypes() {
    registerNodeType("Particle", [](const nlohmann::json& o) -> std::unique_ptr<Node> {
        return ParticleSystem::create(text(o, "plist"));
    });
    registerNodeType("ProgressBar", [](const nlohmann::json& o) -> std::unique_ptr<Node> {
        auto bar = std::make_unique<ProgressBar>();
        const std::string file = text(o, "file");
        // Without a file the bar keeps no texture and no size, but still takes its percentage. A
        // percent of 150 passes the reader and is clamped to 100 by the bar.
        if (!file.empty()) bar->setTexture(file);
        bar->setPercentage(number(o, "percent", 0.f));
        return bar;
    });
    registerNodeType("Label", [](const nlohmann::json& o) -> std::unique_ptr<Node> {
        auto label = Label::create(text(o, "text"), number(o, "fontSize", 24.f), text(o, "fontFile"));
        const float width = number(o, "width", 0.f);
        if (width > 0.f) label->setWidth(width);
        // Any other word leaves the label's alignment as created.
        const std::string align = text(o, "align", "left");
        if (align == "center") label->setAlignment(TextAlignment::Center);
        else if (align == "right") label->setAlignment(TextAlignment::Right);
        return label;
    });
}

}  // namespace engine
