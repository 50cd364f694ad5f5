// The wake-up scene's dragged tools on the shipped "awake.csb": every rubbing job played
// through (each let go halfway and picked up again), what counts as a rub step, and the
// rinsing glass.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "tests/game/WakeUpFixture.h"

using namespace wakeup_fixture;

namespace {

using Scene = GamePlaySceneWakeUp;
using NodeOf = engine::Node* (*)(Scene&);
using EmitterOf = engine::ParticleSystem* (*)(Scene&);

constexpr double kHalfFrame = kFrame / 2;
const Vec2 kOffZone{480, 600};  // no drop zone reaches up here
const std::string kCompletion = "sounds/completion.mp3";

struct PictureLayer {
    const char* name;
    NodeOf of;
    int start;  // opacity when the job is offered
    int step;   // per rub step
    int final;  // when the job is finished
};

struct Job {
    Stage stage;
    int tool;
    int heldFrame;   // of the main timeline; -1: the task bar holds frame 50 instead
    int taskButton;  // the removers' button, 0-based
    Vec2 hint;
    Vec2 home;
    std::vector<std::string> sounds;
    EmitterOf emitter;  // nullptr: none
    std::vector<PictureLayer> layers;
    std::optional<float> heldRotation, restRotation;
    const char* offerNode;
    const char* offerAnimation;
    const char* answerNode;  // whose pose timeline plays "ani" once the tool is home
    Stage next;
    double nextAfter;  // from the finishing step to the next gate
};

const PictureLayer kLipDust{"lip dust", [](Scene& s) { return s.lipDust; }, 255, -1, 0};
const PictureLayer kEarDust{"ear dust", [](Scene& s) { return s.earDust; }, 255, -1, 0};
const PictureLayer kCircle{"circle", [](Scene& s) { return s.circle; }, 255, -1, 0};
const PictureLayer kFoamIn{"foam", [](Scene& s) { return s.foam; }, 0, +1, 255};
const PictureLayer kFoamOut{"foam", [](Scene& s) { return s.foam; }, 255, -1, 0};
const PictureLayer kDropsIn{"drops", [](Scene& s) { return s.waterDrops; }, 0, +1, 255};
const PictureLayer kDropsOut{"drops", [](Scene& s) { return s.waterDrops; }, 255, -1, 0};
PictureLayer colour(int i) {
    static const NodeOf of[] = {[](Scene& s) { return s.color[0]; }, [](Scene& s) { return s.color[1]; },
                                [](Scene& s) { return s.color[2]; }, [](Scene& s) { return s.color[3]; }};
    return {"colour", of[i], 0, +1, 255};
}

const std::string kRubbing = "sounds/wakeUp/rubbing-sound.mp3";
const std::string kPencil = "sounds/wakeUp/pencil.mp3";
constexpr double kAnswer = 0.2 + 3.333;

std::vector<Job> jobs() {
    using T = WakeUpTool;
    return {
        {Stage::Brush, T::kBrush, 540, -1, {575, 245}, {510, 103}, {"sounds/wakeUp/teeth-brush.mp3"},
         [](Scene& s) { return s.particlePaste; }, {kLipDust}, {}, {}, "awake", "brushAni", "deer", Stage::Glass,
         kAnswer},
        {Stage::EarCleaner, T::kERemover, -1, 1, {445, 380}, {904, 378}, {kRubbing},
         [](Scene& s) { return s.particleEar; }, {kEarDust}, {}, {}, "btns", "btnAni2", "deer",
         Stage::CircleRemover, kAnswer},
        {Stage::CircleRemover, T::kCRemover, -1, 2, {490, 300}, {904, 378}, {kRubbing},
         [](Scene& s) { return s.particleCircle; }, {kCircle}, {}, {}, "btns", "btnAni3", "deer", Stage::Button4,
         kAnswer},
        {Stage::Soap, T::kSoap, 760, -1, {560, 250}, {333, 128}, {kRubbing, "sounds/wakeUp/bubbles.mp3"},
         [](Scene& s) { return s.bubbles; }, {kFoamIn}, {}, {}, "awake", "soapAni", "deer", Stage::Shower, kAnswer},
        {Stage::Shower, T::kShower, 810, -1, {560, 250}, {521, 59}, {"sounds/wakeUp/shower.mp3"},
         [](Scene& s) { return s.shwerParticle; }, {kFoamOut, kDropsIn}, 100.f, 0.1f, "awake", "showerAni", "deer",
         Stage::Towel, kAnswer},
        {Stage::Towel, T::kTowel, 860, -1, {560, 250}, {673, 120}, {"sounds/wakeUp/towel.mp3"}, nullptr,
         {kDropsOut}, {}, {}, "awake", "towelAni", "deer", Stage::Button5, kAnswer + 1.0},
        {Stage::Pencil1, T::kPencil1, 1010, -1, {331, 77}, {454, 247}, {kPencil},
         [](Scene& s) { return s.paintStar; }, {colour(0)}, {}, {}, "awake", "pencilAni1", "deerSofa",
         Stage::Pencil2, kAnswer},
        {Stage::Pencil2, T::kPencil2, 1060, -1, {320, 130}, {454, 167}, {kPencil},
         [](Scene& s) { return s.paintStar; }, {colour(1)}, {}, {}, "awake", "pencilAni2", "deerSofa",
         Stage::Pencil3, kAnswer},
        {Stage::Pencil3, T::kPencil3, 1110, -1, {333, 186}, {454, 87}, {kPencil},
         [](Scene& s) { return s.paintStar; }, {colour(2), colour(3)}, {}, {}, "awake", "pencilAni3", "deerSofa",
         Stage::Item1, 0.2 + 2.0 + 1.0},
    };
}

// The looping effects started since the last clearEvents.
std::vector<std::string> loopingEffects(const Rig& r) {
    std::vector<std::string> out;
    for (const auto& e : r.te.eventsOf("effect"))
        if (e.flag("loop")) out.push_back(e.str("file"));
    return out;
}

bool closedTheGate(const Rig& r) {
    for (const auto& e : r.te.eventsOf("set"))
        if (e.str("key") == "touchState" && !e.flag("value", true)) return true;
    return false;
}

void expectHandAt(const Scene& s, Vec2 at) {
    EXPECT_TRUE(s.hand->isVisible());
    EXPECT_NEAR(s.hand->getPositionX(), at.x, 1.0);  // one step of its shake
    EXPECT_NEAR(s.hand->getPositionY(), at.y, 1.0);
}

void expectHeldPose(const Rig& r, const Job& job) {
    const auto frames = r.te.eventsOf("frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].str("node"), job.heldFrame >= 0 ? "awake" : "btns");
    EXPECT_EQ(frames[0].num("frame"), job.heldFrame >= 0 ? job.heldFrame : 50);
}

// One job as a child plays it: picked up, a move beside the zone, 100 rub steps, let go,
// picked up again, rubbed to the end.
void playJob(Rig& r, const Job& job, bool letGoByCancel) {
    Scene& s = *r.s;
    ASSERT_NO_FATAL_FAILURE(r.reach(job.stage));
    engine::Node* node = r.nodeOf(job.tool);
    engine::ParticleSystem* emitter = job.emitter ? job.emitter(s) : nullptr;
    auto expectLayersAfter = [&](int steps) {
        for (const PictureLayer& l : job.layers)
            EXPECT_EQ(l.of(s)->getOpacity(), static_cast<std::uint8_t>(l.start + steps * l.step))
                << l.name << " after " << steps;
    };
    expectLayersAfter(0);
    EXPECT_EQ(s.bar1->getScaleX(), 0.f);

    // Picked up: the pose is held and the hand points at the zone.
    r.te.clearEvents();
    ASSERT_TRUE(r.pickUp(job.tool));
    EXPECT_TRUE(r.isDragging(job.tool));
    expectHeldPose(r, job);
    if (job.heldFrame < 0) {
        EXPECT_FALSE(s.btnItem[job.taskButton]->isVisible());
        EXPECT_TRUE(node->isVisible());
    }
    expectHandAt(s, job.hint);
    if (job.heldRotation) {
        EXPECT_EQ(node->getRotation(), *job.heldRotation);
    }

    // Beside the zone the tool follows the finger and nothing else happens.
    r.te.move(kOffZone);
    EXPECT_EQ(node->getPosition(), kOffZone);
    EXPECT_FALSE(s.touchTrail()->isActive());
    EXPECT_TRUE(loopingEffects(r).empty());
    EXPECT_FALSE(s.bar->isVisible());
    EXPECT_TRUE(s.hand->isVisible());

    // On the zone each move is one rub step; the sounds start at the first one, once.
    r.rubOnce(job.tool);
    EXPECT_EQ(loopingEffects(r), job.sounds);
    if (emitter) {
        EXPECT_TRUE(emitter->isActive());
    }
    EXPECT_FALSE(s.hand->isVisible());
    EXPECT_TRUE(s.bar->isVisible());
    r.rub(job.tool, 99);
    expectLayersAfter(100);
    EXPECT_NEAR(s.bar1->getScaleX(), 0.4f, 1e-4f);
    EXPECT_EQ(loopingEffects(r), job.sounds);

    // Let go: the progress stays, the tool flies home with the gate closed and is offered
    // again 0.4 s after the release.
    const float kept = s.bar1->getScaleX();
    r.te.clearEvents();
    if (letGoByCancel)
        r.te.cancel(node->getPosition());
    else
        r.te.up(node->getPosition());
    const double letGo = r.te.now();
    EXPECT_FALSE(r.gate());
    EXPECT_FALSE(r.isDragging(job.tool));
    EXPECT_TRUE(r.isOpen(job.tool));
    EXPECT_FALSE(r.te.eventsOf("effects-stop").empty());
    if (emitter) {
        EXPECT_FALSE(emitter->isActive());
    }
    EXPECT_FALSE(s.hand->isVisible());
    EXPECT_TRUE(s.bar->isVisible());
    EXPECT_EQ(s.bar1->getScaleX(), kept);
    expectLayersAfter(100);
    auto atHome = [&] { return (node->getPosition() - job.home).length() < 0.01f; };
    ASSERT_TRUE(r.runUntil(atHome, 0.3));
    EXPECT_NEAR(r.te.now() - letGo, 0.2, kHalfFrame);
    if (job.restRotation) {
        EXPECT_FLOAT_EQ(node->getRotation(), *job.restRotation);
    }
    if (job.heldFrame < 0) {
        EXPECT_TRUE(s.btnItem[job.taskButton]->isVisible());
        EXPECT_FALSE(node->isVisible());
    }
    EXPECT_TRUE(r.anims(job.offerNode).empty());
    EXPECT_FALSE(r.gate());
    ASSERT_TRUE(r.runUntil([&] { return r.gate(); }, 0.3));
    EXPECT_NEAR(r.te.now() - letGo, 0.4, kHalfFrame);
    EXPECT_EQ(r.anims(job.offerNode), (std::vector<std::string>{job.offerAnimation}));
    EXPECT_EQ(r.timeOf("anim", "name", job.offerAnimation), r.te.now());
    EXPECT_EQ(s.bar1->getScaleX(), kept);
    expectLayersAfter(100);

    // Picked up again, the count goes on: 250 steps in all fill the bar, the next finishes.
    r.te.clearEvents();
    ASSERT_TRUE(r.pickUp(job.tool));
    r.rub(job.tool, 150);
    EXPECT_TRUE(r.isOpen(job.tool));
    EXPECT_GE(s.bar1->getScaleX(), 1.f);
    expectLayersAfter(250);
    EXPECT_EQ(loopingEffects(r), job.sounds);
    r.te.clearEvents();
    r.rubOnce(job.tool);
    const double finished = r.te.now();
    EXPECT_FALSE(r.isOpen(job.tool));
    EXPECT_FALSE(r.isDragging(job.tool));
    EXPECT_FALSE(s.rubSoundOn);
    EXPECT_FALSE(s.bar->isVisible());
    EXPECT_EQ(s.bar1->getScaleX(), 0.f);
    for (const PictureLayer& l : job.layers) EXPECT_EQ(l.of(s)->getOpacity(), l.final) << l.name;
    if (emitter) {
        EXPECT_FALSE(emitter->isActive());
    }
    EXPECT_TRUE(s.successBurst()->isActive());
    std::vector<std::string> sounds;
    for (const auto& e : r.te.events())
        if (e.ev == "effects-stop" || e.ev == "effect") sounds.push_back(e.ev == "effect" ? e.str("file") : "stop");
    EXPECT_EQ(sounds, (std::vector<std::string>{"stop", kCompletion}));

    // Lifting the finger now does nothing; the tool goes home and the next gate opens.
    r.te.up(node->getPosition());
    EXPECT_FALSE(closedTheGate(r));
    ASSERT_TRUE(r.runUntil(atHome, 0.3));
    EXPECT_NEAR(r.te.now() - finished, 0.2, kHalfFrame);
    ASSERT_TRUE(r.runUntil([&] { return r.gateOpen(job.next); }, job.nextAfter + 0.1));
    EXPECT_NEAR(r.te.now() - finished, job.nextAfter, kHalfFrame);
    EXPECT_NEAR(r.timeOf("anim", "node", job.answerNode) - finished, 0.2, kHalfFrame);
    EXPECT_EQ(r.anims(job.answerNode), (std::vector<std::string>{"ani"}));
    r.played(job.stage);
}

}  // namespace

TEST(WakeUpTools, EveryJobRubsItsPictureOneStepPerMoveAndKeepsItsProgressWhenLetGo) {
    Rig r;
    bool byCancel = false;
    for (const Job& job : jobs()) {
        SCOPED_TRACE(r.role(job.tool).name);
        ASSERT_NO_FATAL_FAILURE(playJob(r, job, byCancel));
        byCancel = !byCancel;  // a cancelled touch ends like a lifted one
    }
}

TEST(WakeUpTools, RubStepsCountMovesOnTheZoneNotDistanceOrTime) {
    Rig r;
    // The brush starts from the fill as the scene file lays it out.
    const float laidOut = engine::SceneReader::load("awake.csb")->getChildByName("bar")->getChildByName("bar1")->getScaleX();
    ASSERT_LT(laidOut, 1.f);
    int toFill = 0;
    for (float f = laidOut; f < 1.f; ++toFill) f = static_cast<float>(double(f) + 0.004);
    r.reach(Stage::Brush);
    Scene& s = *r.s;
    EXPECT_EQ(s.bar1->getScaleX(), laidOut);

    ASSERT_TRUE(r.pickUp(WakeUpTool::kBrush));
    r.te.move(kOffZone);
    r.rubOnce(WakeUpTool::kBrush);  // a long way in one move: one step
    EXPECT_FLOAT_EQ(s.bar1->getScaleX(), static_cast<float>(double(laidOut) + 0.004));
    EXPECT_EQ(s.lipDust->getOpacity(), 254);
    r.te.advance(3.0);  // held still
    EXPECT_FLOAT_EQ(s.bar1->getScaleX(), static_cast<float>(double(laidOut) + 0.004));
    EXPECT_EQ(s.lipDust->getOpacity(), 254);

    // Off the zone the progress pauses; the sound and the paste keep going.
    r.te.clearEvents();
    for (Vec2 p : {kOffZone, Vec2{200, 500}, Vec2{800, 560}}) r.te.move(p);
    EXPECT_FLOAT_EQ(s.bar1->getScaleX(), static_cast<float>(double(laidOut) + 0.004));
    EXPECT_EQ(s.lipDust->getOpacity(), 254);
    EXPECT_TRUE(r.te.eventsOf("effects-stop").empty());
    EXPECT_TRUE(s.particlePaste->isActive());
    EXPECT_TRUE(s.rubSoundOn);

    // Back on, the sound is not started again, and the job ends on the step after a full bar.
    int steps = 1 + r.rubUntilDone(WakeUpTool::kBrush);
    EXPECT_EQ(steps, toFill + 1);
    EXPECT_TRUE(loopingEffects(r).empty());
    EXPECT_EQ(s.lipDust->getOpacity(), 0);
}

TEST(WakeUpTools, TheGlassRinsesAtItsFirstContactAndGoesHomeWhenLetGoBefore) {
    Rig r;
    r.reach(Stage::Glass);
    Scene& s = *r.s;
    const Vec2 home{349, 162};
    EXPECT_GT(s.glass->getNumberOfRunningActions(), 0u);  // its pulse

    r.te.clearEvents();
    ASSERT_TRUE(r.pickUp(WakeUpTool::kGlass));
    EXPECT_TRUE(s.carryingTool(WakeUpTool::kGlass));
    EXPECT_EQ(s.glass->getNumberOfRunningActions(), 0u);
    expectHandAt(s, {575, 245});
    r.te.move(kOffZone);
    EXPECT_EQ(s.glass->getPosition(), kOffZone);
    EXPECT_TRUE(s.glassOpen);

    // Let go short of the teeth: home in 0.2 s, the pulse and the gate back 0.2 s later.
    r.te.up(kOffZone);
    const double letGo = r.te.now();
    EXPECT_FALSE(r.gate());
    EXPECT_FALSE(s.carryingTool(WakeUpTool::kGlass));
    EXPECT_FALSE(s.hand->isVisible());
    ASSERT_TRUE(r.runUntil([&] { return (s.glass->getPosition() - home).length() < 0.01f; }, 0.3));
    EXPECT_NEAR(r.te.now() - letGo, 0.2, kHalfFrame);
    ASSERT_TRUE(r.runUntil([&] { return r.gate(); }, 0.3));
    EXPECT_NEAR(r.te.now() - letGo, 0.4, kHalfFrame);
    EXPECT_GT(s.glass->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s.glassOpen);
    EXPECT_TRUE(loopingEffects(r).empty());

    // The first move that touches the teeth rinses: no rubbing, no bar.
    r.te.clearEvents();
    ASSERT_TRUE(r.pickUp(WakeUpTool::kGlass));
    const Vec2 mouth = Rig::centreOf(s.dummyTeeth);
    r.te.move(mouth);
    const double rinsed = r.te.now();
    EXPECT_FALSE(s.glassOpen);
    EXPECT_FALSE(s.carryingTool(WakeUpTool::kGlass));
    EXPECT_FALSE(s.hand->isVisible());
    EXPECT_FALSE(s.bar->isVisible());
    EXPECT_EQ(s.bar1->getScaleX(), 0.f);
    EXPECT_TRUE(loopingEffects(r).empty());
    // Later moves and the lift leave it by the mouth.
    r.te.move(kOffZone);
    EXPECT_EQ(r.anims("awake"), (std::vector<std::string>{"guggle"}));  // the sequence's first step
    EXPECT_EQ(r.anims("deer"), (std::vector<std::string>{"ani1"}));
    r.te.up(kOffZone);
    EXPECT_EQ(s.glass->getPosition(), mouth);
    EXPECT_FALSE(closedTheGate(r));

    ASSERT_TRUE(r.runUntil([&] { return s.particleGuggle->isActive(); }, 3.0));
    EXPECT_NEAR(r.te.now() - rinsed, 2.8, kHalfFrame);
    EXPECT_EQ(r.timeOf("effect", "file", "sounds/wakeUp/water-guggling.mp3"), r.te.now());
    ASSERT_TRUE(r.runUntil([&] { return r.effectCount(kCompletion) > 0; }, 1.1));
    EXPECT_NEAR(r.te.now() - rinsed, 3.8, kHalfFrame);
    EXPECT_EQ(r.anims("deer"), (std::vector<std::string>{"ani1", "ani"}));
    ASSERT_TRUE(r.runUntil([&] { return s.eRemoverOpen; }, 3.5));
    EXPECT_NEAR(r.te.now() - rinsed, 3.8 + 3.333, kHalfFrame);
    EXPECT_EQ(r.anims("btns"), (std::vector<std::string>{"btnAni2"}));
    EXPECT_EQ(s.glass->getPosition(), mouth);
}
