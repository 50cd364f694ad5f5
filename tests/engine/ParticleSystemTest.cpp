/*
 * Exercises particle emitters from property list text through configuration to the vertices they
 * draw. The emitter tests mostly load a fixture file, put the emitter into a running scene with
 * runEmitter(), step the engine's clock and then check the particle count or the recorded draw
 * calls. The director owns the scene, so the plain emitter pointer must not be used after its
 * engine is gone. The last tests leave the scene out and check how the parser and the
 * configuration treat defaults, odd values and broken text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PropertyList.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Texture.h"
#include "tests/support/TestEngine.h"
#include "tests/support/RecordingContext.h"

using engine::ParticleConfig;
using engine::ParticleSystem;
using engine::Vec2;
using testing_support::TestEngine;

namespace {

using testing_support::RecordingContext;

// The engine is built directly in the caller's variable, since returning a temporary makes no copy
// or move.
TestEngine fixtureEngine() { return TestEngine({FAWNCARE_TEST_FIXTURES}); }

// Runs a scene with the emitter in it; returns the emitter.
ParticleSystem* runEmitter(TestEngine& t, std::unique_ptr<ParticleSystem> ps, Vec2 at = {480, 320}) {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    ps->setPosition(at);
    // The plain pointer is taken from addChild() because ownership passes to the layer here, then
    // to the scene and the director.
    ParticleSystem* raw = layer->addChild(std::move(ps), 0, "emitter");
    scene->addChild(std::move(layer), 0, "layer");
    t.engine().director().runWithScene(std::move(scene));
    return raw;
}

// A quad is six vertices, two triangles, and its entries 0 and 2 are opposite corners, so their
// midpoint is the centre. Quad 1, for example, uses vertices 6 and 8.
Vec2 centreOfQuad(const std::vector<engine::Vertex>& v, std::size_t quad) {
    const auto& tl = v[quad * 6].position;
    const auto& br = v[quad * 6 + 2].position;
    return {(tl.x + br.x) * 0.5f, (tl.y + br.y) * 0.5f};
}

bool loggedAbout(const TestEngine& t, const std::string& needle) {
    for (const auto& e : t.eventsOf("log"))
        if (e.str("text").find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(ParticleSystem, FiniteDurationStopsEmittingAndParticlesDieOut) {
    TestEngine t = fixtureEngine();
    ParticleSystem* ps = runEmitter(t, ParticleSystem::create("particles/burst.plist"));
    ASSERT_TRUE(ps->isValid());
    EXPECT_TRUE(ps->isActive());
    // Entering the scene emits nothing by itself; particles appear only once time advances.
    EXPECT_EQ(ps->getParticleCount(), 0u);

    t.advance(0.3);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 5u);

    t.advance(0.25);  // past the 0.5 s duration
    EXPECT_FALSE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u) << "particles live on after the emission ends";

    // The clock now reaches 1.1 s. The last particles are born around 0.5 s and live at most 0.5
    // s, so none can be left.
    t.advance(0.55);  // longest life is 0.5 s
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_FALSE(ps->isActive());
}

TEST(ParticleSystem, EndlessEmitterStaysActiveAtDerivedRate) {
    TestEngine t = fixtureEngine();
    ParticleSystem* ps = runEmitter(t, ParticleSystem::create("particles/endless.plist"));
    // No emissionRate key: 30 particles over a 1 s life is 30 per second.
    EXPECT_FLOAT_EQ(ps->getConfig().emissionRate, 30.f);
    t.advance(0.5);
    // 30 per second for half a second gives 15; the tolerance of one allows for emission falling
    // between frames.
    EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), 15.0, 1.0);
    t.advance(10.0);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 25u);
    // The cap of 30 holds however long the emitter runs; new particles only take the place of dead
    // ones.
    EXPECT_LE(ps->getParticleCount(), 30u);
}

TEST(ParticleSystem, StopLetsLivingParticlesDie) {
    TestEngine t = fixtureEngine();
    ParticleSystem* ps = runEmitter(t, ParticleSystem::create("particles/endless.plist"));
    t.advance(2.0);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    std::size_t last = ps->getParticleCount();
    ASSERT_GT(last, 0u);
    bool someStillAlive = false;
    // Checking frame by frame shows that the count only falls after the stop, and that stopping
    // does not wipe the living particles at once.
    for (int frame = 0; frame < 15; ++frame) {
        t.frames(1);
        EXPECT_LE(ps->getParticleCount(), last) << "no new particles after stop";
        last = ps->getParticleCount();
        someStillAlive = someStillAlive || last > 0;
    }
    EXPECT_TRUE(someStillAlive);
    // Longer than the 1 s life, so even a particle born just before the stop has died.
    t.advance(1.1);
    EXPECT_EQ(ps->getParticleCount(), 0u);
}

TEST(ParticleSystem, ResetRestartsAFinishedOrRunningEmitter) {
    TestEngine t = fixtureEngine();
    ParticleSystem* ps = runEmitter(t, ParticleSystem::create("particles/burst.plist"));
    t.advance(1.5);
    ASSERT_FALSE(ps->isActive());
    ASSERT_EQ(ps->getParticleCount(), 0u);

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    t.advance(0.3);
    EXPECT_TRUE(ps->isActive()) << "the duration counts from the reset";
    EXPECT_GT(ps->getParticleCount(), 0u);

    ps->resetSystem();  // while running: the particles go, emission starts over
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // This is 0.7 s after the first reset but only 0.4 s after the second, so being active proves
    // that the duration of 0.5 s was started afresh. The next 0.2 s carry it past the end.
    t.advance(0.4);
    EXPECT_TRUE(ps->isActive());
    t.advance(0.2);
    EXPECT_FALSE(ps->isActive());
}

TEST(ParticleSystem, CreatedStoppedEmitsNothingUntilReset) {
    // How scenes make their bursts: create, place, stop; restart on success.
    TestEngine t = fixtureEngine();
    auto made = ParticleSystem::create("particles/burst.plist");
    // The stop comes before the emitter joins a scene, and joining must not start it again.
    made->stopSystem();
    ParticleSystem* ps = runEmitter(t, std::move(made));
    // One second is longer than the whole burst, so an emitter that had started would have shown
    // itself only by its particles, already dead or not; the reset below proves it can still run.
    t.advance(1.0);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    ps->resetSystem();
    t.advance(0.2);
    EXPECT_GT(ps->getParticleCount(), 0u);
}

TEST(ParticleSystem, MissingOrMalformedFileLogsAndEmitsNothing) {
    for (const char* file : {"particles/malformed.plist", "particles/absent.plist"}) {
        SCOPED_TRACE(file);
        TestEngine t = fixtureEngine();
        // create() returns an emitter even when the file can't be used, so scenes need no null
        // check; it is merely invalid, and a reset doesn't bring it to life.
        ParticleSystem* ps = runEmitter(t, ParticleSystem::create(file));
        EXPECT_TRUE(loggedAbout(t, file));
        EXPECT_FALSE(ps->isValid());
        EXPECT_FALSE(ps->isActive());
        ps->resetSystem();
        EXPECT_FALSE(ps->isActive());
        t.advance(1.0);
        EXPECT_EQ(ps->getParticleCount(), 0u);
        // This context records draw calls, so an empty list means the emitter submitted nothing,
        // not even an empty batch.
        RecordingContext ctx;
        ps->draw(ctx, ps->nodeToWorldTransform());
        EXPECT_TRUE(ctx.calls.empty());
    }
}

TEST(ParticleSystem, DrawsOneBatchAndMissingPictureFallsBackToDots) {
    TestEngine t = fixtureEngine();
    ParticleSystem* ps = runEmitter(t, ParticleSystem::create("particles/endless.plist"));
    EXPECT_TRUE(loggedAbout(t, "no-such-spark.png"));
    // getTexture() stays null when the picture is missing; the replacement dot shows up only in
    // the draw call.
    EXPECT_EQ(ps->getTexture(), nullptr);
    t.advance(1.0);
    RecordingContext ctx;
    ps->draw(ctx, ps->nodeToWorldTransform());
    ASSERT_EQ(ctx.calls.size(), 1u);
    ASSERT_NE(ctx.calls[0].texture, nullptr) << "a soft dot picture, not plain squares";
    // Two triangles for each particle, all in the single call.
    EXPECT_EQ(ctx.calls[0].vertices.size(), ps->getParticleCount() * 6);
    // The dot is round: transparent corners, opaque centre.
    const auto& px = ctx.calls[0].texture->pixels();
    const int w = ctx.calls[0].texture->width(), h = ctx.calls[0].texture->height();
    // Pixels are four bytes each with alpha last, so index 3 is the alpha of the first corner. The
    // next check finds the centre pixel by row h / 2 and column w / 2 and adds the same 3.
    EXPECT_EQ(px[3], 0);
    EXPECT_GT(px[(static_cast<std::size_t>(h / 2) * w + w / 2) * 4 + 3], 200);
    // The file's colour (0.4, 0.7, 1.0) reaches the vertices.
    const engine::Color4B c = ctx.calls[0].vertices[0].color;
    // Colour parts are scaled by 255 and rounded: 0.4 gives 102, and 0.7 gives 178.5, which
    // becomes 179.
    EXPECT_EQ(c.r, 102);
    EXPECT_EQ(c.g, 179);
    EXPECT_EQ(c.b, 255);
}

TEST(ParticleSystem, PictureNamesStayInsideTheResourceFolders) {
    for (const char* name : {"../../secret.png", "/etc/secret.png"}) {
        TestEngine t = fixtureEngine();
        ParticleConfig cfg;
        cfg.maxParticles = 1;
        cfg.textureFileName = name;
        auto ps = ParticleSystem::createWithConfig(cfg);
        EXPECT_EQ(ps->getTexture(), nullptr) << name;
        // The log text matters as well as the null texture: it shows that the name was refused for
        // where it points, not just that no such file was found.
        EXPECT_TRUE(loggedAbout(t, "leaves the resource folders")) << name;
    }
}

TEST(ParticleSystem, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    // One motionless particle; then the emitter moves 100 units to the right.
    struct Case {
        ParticleConfig::PositionType type;
        float expectedX;
    };
    // Free and Relative particles stay at x 200, where they were born, while a Grouped one moves
    // along to 300.
    for (const Case& c : {Case{ParticleConfig::PositionType::Free, 200.f},
                          Case{ParticleConfig::PositionType::Relative, 200.f},
                          Case{ParticleConfig::PositionType::Grouped, 300.f}}) {
        TestEngine t;
        ParticleConfig cfg;
        // A cap of one with a high rate brings the particle out within the first frames, and the
        // 10 s life keeps it from being replaced by one born at the new position.
        cfg.maxParticles = 1;
        cfg.emissionRate = 100.f;
        cfg.life = 10.f;
        cfg.positionType = c.type;
        ParticleSystem* ps = runEmitter(t, ParticleSystem::createWithConfig(cfg), {200, 100});
        t.frames(2);
        ASSERT_EQ(ps->getParticleCount(), 1u);
        ps->setPosition({300, 100});
        t.frames(1);
        RecordingContext ctx;
        ps->draw(ctx, ps->nodeToWorldTransform());
        ASSERT_EQ(ctx.calls.size(), 1u);
        const Vec2 centre = centreOfQuad(ctx.calls[0].vertices, 0);
        EXPECT_NEAR(centre.x, c.expectedX, 0.01) << static_cast<int>(c.type);
        EXPECT_NEAR(centre.y, 100.f, 0.01);
    }
}

TEST(ParticleSystem, SameRunGivesTheSameParticles) {
    // Two emitters of one file in one scene: each is seeded on its own, and a fresh engine
    // seeds them the same way again.
    auto record = [] {
        TestEngine t({FAWNCARE_TEST_FIXTURES});
        ParticleSystem* first = runEmitter(t, ParticleSystem::create("particles/burst.plist"));
        ParticleSystem* second = first->getParent()->addChild(ParticleSystem::create("particles/burst.plist"));
        // Both emitters sit at the same place, runEmitter()'s default, so a difference between
        // their particles can't come from position.
        second->setPosition({480, 320});
        // Still inside the 0.5 s duration, so there are living particles to compare.
        t.advance(0.4);
        std::vector<std::vector<float>> out;
        for (ParticleSystem* ps : {first, second}) {
            RecordingContext ctx;
            ps->draw(ctx, ps->nodeToWorldTransform());
            out.emplace_back();
            // Each vertex is flattened to x, y and alpha, so two runs can be compared with plain
            // vector equality. That equality is exact, without tolerance.
            for (const auto& call : ctx.calls)
                for (const auto& v : call.vertices) out.back().insert(out.back().end(), {v.position.x, v.position.y, float(v.color.a)});
        }
        return out;
    };
    const auto run = record();
    // Without this check two empty recordings would count as equal and the last line would prove
    // nothing.
    ASSERT_FALSE(run[0].empty());
    EXPECT_NE(run[0], run[1]);
    EXPECT_EQ(run, record());
}

TEST(ParticleConfig, KeysAndDefaults) {
    // Wraps the keys in the smallest valid document. If parsing fails, the test is marked as
    // failed but goes on with an empty list instead of dereferencing nothing.
    auto config = [](const std::string& body) {
        auto plist = engine::PropertyList::parse("<plist><dict>" + body + "</dict></plist>");
        EXPECT_TRUE(plist.has_value());
        return ParticleConfig::fromPropertyList(plist ? *plist : engine::PropertyList{});
    };
    // Derived rate; explicit rate wins.
    EXPECT_FLOAT_EQ(config("<key>maxParticles</key><integer>50</integer>"
                           "<key>particleLifespan</key><real>2</real>").emissionRate, 25.f);
    EXPECT_FLOAT_EQ(config("<key>maxParticles</key><integer>50</integer>"
                           "<key>emissionRate</key><real>7</real>").emissionRate, 7.f);
    // Out-of-range values are tamed.
    ParticleConfig wild = config("<key>maxParticles</key><real>1e300</real>"
                                 "<key>duration</key><real>-5</real>"
                                 "<key>startColorRed</key><real>3</real>"
                                 "<key>particleLifespan</key><real>-1</real>"
                                 "<key>positionType</key><integer>9</integer>");
    // 1e300 fits no integer type, so it has to be limited before it is converted.
    EXPECT_EQ(wild.maxParticles, ParticleConfig::kMaxParticlesCap);
    EXPECT_FLOAT_EQ(wild.duration, -1.f);
    EXPECT_FLOAT_EQ(wild.startColor.r, 1.f);
    EXPECT_FLOAT_EQ(wild.life, 0.f);
    // With a life of 0 the derived rate would be a division by zero; it must come out as 0
    // instead.
    EXPECT_FLOAT_EQ(wild.emissionRate, 0.f);
    EXPECT_EQ(wild.positionType, ParticleConfig::PositionType::Free);
    // Modes, picture, position type.
    ParticleConfig radius = config("<key>emitterType</key><integer>1</integer>"
                                   "<key>positionType</key><integer>2</integer>"
                                   "<key>maxRadius</key><real>80</real>"
                                   "<key>textureFileName</key><string>star.png</string>");
    EXPECT_EQ(radius.mode, ParticleConfig::EmitterMode::Radius);
    EXPECT_EQ(radius.positionType, ParticleConfig::PositionType::Grouped);
    // The key maxRadius fills startRadius; the names in the file and in the configuration differ.
    EXPECT_FLOAT_EQ(radius.startRadius, 80.f);
    EXPECT_EQ(radius.textureFileName, "star.png");
}

TEST(PropertyList, ReadsFlatValuesAndRejectsBrokenText) {
    auto ok = engine::PropertyList::parse(
        "<?xml version='1.0'?><plist version='1.0'><dict>"
        "<key>a</key><real> 1.5 </real><key>b</key><integer>-3</integer>"
        "<key>c</key><string>12.5</string><key>d</key><true/><key>e</key><false/>"
        "<key>nested</key><dict><key>a</key><real>99</real></dict>"
        "<key>lonely</key><key>f</key><string>x.png</string>"
        "<key>bad</key><real>1.5e</real></dict></plist>");
    ASSERT_TRUE(ok.has_value());
    // Blanks around the number are ignored, and the inner dictionary's own "a" of 99 must not
    // overwrite this one.
    EXPECT_DOUBLE_EQ(ok->getNumber("a", 0), 1.5);
    EXPECT_DOUBLE_EQ(ok->getNumber("b", 0), -3);
    EXPECT_DOUBLE_EQ(ok->getNumber("c", 0), 12.5) << "numeric strings convert";
    EXPECT_DOUBLE_EQ(ok->getNumber("d", 0), 1);
    // The fallback is 7, so a result of 0 shows that the false value was really read.
    EXPECT_DOUBLE_EQ(ok->getNumber("e", 7), 0);
    EXPECT_FALSE(ok->has("nested"));
    // A key followed directly by another key is dropped, and f still gets its own value.
    EXPECT_FALSE(ok->has("lonely"));
    EXPECT_EQ(ok->getString("f"), "x.png");
    // An unreadable number loses only its own key; the rest of the document still counts.
    EXPECT_FALSE(ok->has("bad"));
    EXPECT_DOUBLE_EQ(ok->getNumber("missing", 4), 4);

    std::string error;
    for (const char* broken : {"", "not xml", "<plist><dict><key>a</key>", "<plist><array/></plist>"}) {
        // Cleared on each round so that a message from the previous text can't satisfy the check.
        error.clear();
        EXPECT_FALSE(engine::PropertyList::parse(broken, &error).has_value()) << broken;
        EXPECT_FALSE(error.empty());
    }
}

TEST(PropertyList, EveryTruncationOfAFileIsSafe) {
    TestEngine t = fixtureEngine();
    auto text = t.engine().files().readText("particles/burst.plist");
    ASSERT_TRUE(text.has_value());
    // The bound is inclusive, so both the empty text and the complete file are tried.
    for (std::size_t n = 0; n <= text->size(); ++n) {
        // The view has no terminating zero at its end, so the parser must go by its length. The
        // text string has to outlive the view.
        auto plist = engine::PropertyList::parse(std::string_view(*text).substr(0, n));
        // A prefix may parse or be refused; either is fine. One that parses is also turned into a
        // configuration, and the test passes if nothing crashes on the way.
        if (plist) (void)ParticleConfig::fromPropertyList(*plist);
    }
}
