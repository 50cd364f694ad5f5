/*
 * Copies the recognised fields of one scene-file object onto an existing node. Each property goes
 * through a shared helper that looks up the key, hands the value to a small lambda and logs what
 * was expected when the lambda refuses it. The lambdas check a value before they touch the node,
 * so one bad field leaves that property alone and the remaining fields are still tried. An absent
 * key changes nothing, so the function can run again over a node that an included file has already
 * set up.
 */
#include "engine/scenefile/NodeProperties.h"

#include "engine/nodes/Node.h"
#include "engine/scenefile/JsonFields.h"
#include "engine/scenefile/SceneReader.h"

namespace engine {

using nlohmann::json;
using namespace jsonfields;

namespace {

// Clamping comes before rounding, so the cast sees only 0 to 255: 300 gives 255, -5 gives 0 and
// 127.5 gives 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clampByte(v))); }

// Calls apply(value) when the field is present; a false return is reported as "must be ...".
template <class Apply>
void field(Node& node, const json& object, const char* key, const char* expected, Apply apply) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!apply(node, *it))
        SceneReader::reportFault(object, std::string("\"") + key + "\" must be " + expected + "; ignored");
}

}  // namespace

void applyNodeProperties(Node& node, const json& object) {
    // Scratch space shared by the lambdas below. A failed read can leave it partly written, so a
    // lambda may use it only after its own read returned true.
    std::array<float, 3> v{};
    field(node, object, "name", "a string", [](Node& n, const json& j) {
        if (!j.is_string()) return false;
        n.setName(j.get<std::string>());
        return true;
    });
    field(node, object, "position", "[x, y]", [&](Node& n, const json& j) {
        if (!readNumbers(j, 2, v)) return false;
        n.setPosition(v[0], v[1]);
        return true;
    });
    field(node, object, "anchor", "[ax, ay]", [&](Node& n, const json& j) {
        if (!readNumbers(j, 2, v)) return false;
        n.setAnchorPoint({v[0], v[1]});
        return true;
    });
    field(node, object, "scale", "[sx, sy] or a number", [&](Node& n, const json& j) {
        // The single number is tried first. An array fails that test without touching v and falls
        // through to the pair form.
        if (readNumber(j, v[0])) {
            n.setScale(v[0]);
            return true;
        }
        if (!readNumbers(j, 2, v)) return false;
        n.setScale(v[0], v[1]);
        return true;
    });
    field(node, object, "rotation", "a number of degrees", [&](Node& n, const json& j) {
        if (!readNumber(j, v[0])) return false;
        n.setRotation(v[0]);
        return true;
    });
    field(node, object, "opacity", "a number 0..255", [&](Node& n, const json& j) {
        if (!readNumber(j, v[0])) return false;
        n.setOpacity(toByte(v[0]));
        return true;
    });
    field(node, object, "color", "[r, g, b]", [&](Node& n, const json& j) {
        if (!readNumbers(j, 3, v)) return false;
        n.setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])});
        return true;
    });
    field(node, object, "visible", "true or false", [](Node& n, const json& j) {
        if (!j.is_boolean()) return false;
        n.setVisible(j.get<bool>());
        return true;
    });
    field(node, object, "z", "a whole number", [](Node& n, const json& j) {
        int z = 0;
        // readInt rounds a fraction instead of refusing it, so 2.6 becomes 3.
        if (!readInt(j, z)) return false;
        n.setLocalZOrder(z);
        return true;
    });
    field(node, object, "globalZ", "a number", [&](Node& n, const json& j) {
        if (!readNumber(j, v[0])) return false;
        n.setGlobalZOrder(v[0]);
        return true;
    });
    field(node, object, "tag", "a whole number", [](Node& n, const json& j) {
        int tag = 0;
        if (!readInt(j, tag)) return false;
        n.setTag(tag);
        return true;
    });
    field(node, object, "size", "[width, height], not negative", [&](Node& n, const json& j) {
        // The shape test must come first: v holds this field's numbers only once readNumbers has
        // succeeded.
        if (!readNumbers(j, 2, v) || v[0] < 0.f || v[1] < 0.f) return false;
        n.setContentSize({v[0], v[1]});
        return true;
    });
    field(node, object, "cascadeOpacity", "true or false", [](Node& n, const json& j) {
        if (!j.is_boolean()) return false;
        n.setCascadeOpacityEnabled(j.get<bool>());
        return true;
    });
    field(node, object, "cascadeColor", "true or false", [](Node& n, const json& j) {
        if (!j.is_boolean()) return false;
        n.setCascadeColorEnabled(j.get<bool>());
        return true;
    });
}

}  // namespace engine
