#pragma once

#include <memory>

#include "engine/nodes/Node.h"

namespace engine {

// The root of a running tree; covers the design area.
class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    const char* typeName() const override { return "Scene"; }
};

// A full-screen container at the origin (anchor bottom-left); scenes put their content here.
class Layer : public Node {
public:
    Layer();
    static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }
    const char* typeName() const override { return "Layer"; }
};

}  // namespace engine
