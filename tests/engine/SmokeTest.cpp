/*
 * Constructing an engine on the stack makes it the current one.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"

TEST(Smoke, EngineStarts) {
    engine::Engine e({"/tmp", "/tmp/fc-smoke", true});
    EXPECT_EQ(engine::Engine::current(), &e);
}
