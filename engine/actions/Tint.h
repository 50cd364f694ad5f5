#pragma once
// Colour tint from the node's colour when it starts to the given one.

#include <memory>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Lerp.h"
#include "engine/actions/PropertyTo.h"
#include "engine/base/Color.h"

namespace engine {

struct ColorProperty {
    using Value = Color3B;
    static Color3B get(const Node& node) { return node.getColor(); }
    static void set(Node& node, Color3B color) { node.setColor(color); }
    static Color3B mix(Color3B start, Color3B end, float progress) {
        using detail::lerpChannel;
        return {lerpChannel(start.r, end.r, progress), lerpChannel(start.g, end.g, progress),
                lerpChannel(start.b, end.b, progress)};
    }
};

class TintTo : public PropertyTo<TintTo, ColorProperty> {
public:
    using PropertyTo::PropertyTo;
};

}  // namespace engine
