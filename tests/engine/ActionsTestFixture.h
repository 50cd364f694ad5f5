#pragma once
// A fresh engine with a running scene and one node in it, for the action tests.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "tests/support/TestEngine.h"

class ActionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = engine::Scene::create();
        scene_ = scene.get();
        te_.engine().director().runWithScene(std::move(scene));
        node_ = scene_->addChild(engine::Node::create());
    }

    std::uint64_t frame() { return te_.engine().director().getFrameCount(); }
    std::size_t running() { return te_.engine().actions().size(); }

    testing_support::TestEngine te_;
    engine::Scene* scene_ = nullptr;
    engine::Node* node_ = nullptr;
};
