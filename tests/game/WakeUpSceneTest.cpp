// The wake-up scene on the shipped "awake.csb": what it builds, the opening after the banner,
// the girl's idle loop, the tap stages (tape, task buttons, toothpaste), where a began touch
// is routed, and where forward and home lead.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Menu.h"
#include "game/frame/Snapshot.h"
#include "game/reward/SceneTargets.h"
#include "tests/game/WakeUpFixture.h"

using namespace wakeup_fixture;

namespace {

// Half of one kFrame step: an event that slips by a whole step from its expected time fails the
// check.
constexpr double kHalfFrame = kFrame / 2;
constexpr const char* kStart = "sounds/wakeUp/speaking/start.mp3";
constexpr const char* kClock = "sounds/wakeUp/clocksound.mp3";
constexpr const char* kSelect = "sounds/selection.mp3";
const Vec2 kBackground{600, 500};  // wall and window: no target, no control

// Times of the events of kind `ev` (with `field` == `value` when a field is given).
std::vector<double> timesOf(const Rig& r, const std::string& ev, const std::string& field = "",
                            const std::string& value = "") {
    std::vector<double> out;
    // With an empty `field` the comparison is skipped and `value` plays no part. An event logged
    // twice gives two times, which is what the run-once checks below depend on.
    for (const auto& e : r.te.eventsOf(ev))
        if (field.empty() || e.str(field) == value) out.push_back(e.t);
    return out;
}

// Counts what is in the log at the moment of the call, so a test calls clearEvents() first when it
// wants to count from a known point.
int countOf(const Rig& r, const std::string& ev, const std::string& field, const std::string& value) {
    return static_cast<int>(timesOf(r, ev, field, value).size());
}

// rfind from position 0 can match only at the very start, so this tests the prefix without
// searching the rest of the string.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The hand shakes by (1, -10) every 0.4 s; in the frame it is placed it has taken one step.
void expectHandAt(const GamePlaySceneWakeUp& s, Vec2 at) {
    // Call this in the frame in which the hand was placed. Later in a shake, y is off by up to 10
    // and the tolerance of 1.0 no longer holds.
    EXPECT_TRUE(s.hand->isVisible());
    EXPECT_NEAR(s.hand->getPositionX(), at.x, 1.0);
    EXPECT_NEAR(s.hand->getPositionY(), at.y, 1.0);
}

}  // namespace

TEST(WakeUpScene, SetUpClosesEveryGateAndLaysOutTheFrame) {
    Rig r(false);
    GamePlaySceneWakeUp& s = *r.s;
    ASSERT_NE(s.root, nullptr);
    EXPECT_EQ(s.root->getParent(), &s);
    EXPECT_EQ(s.root->getLocalZOrder(), 0);
    EXPECT_EQ(s.root->getPosition(), (Vec2{0, 0}));

    for (bool gate : {s.tapeOpen, s.btn1Open, s.pasteOpen, s.btn4Open, s.btn5Open, s.brushOpen, s.glassOpen,
                      s.eRemoverOpen, s.cRemoverOpen, s.soapOpen, s.showerOpen, s.towelOpen, s.rubSoundOn})
        EXPECT_FALSE(gate);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.pencilOpen[i] || s.carryingTool(WakeUpTool::kPencil1 + i));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(s.itemOpen[i] || s.carryingItem(i));
        EXPECT_EQ(s.itemHome[i], (Vec2{0, 0}));
        EXPECT_EQ(s.itemStartFrame[i], 1310 + 100 * i);
    }

    EXPECT_EQ(s.lipDust->getOpacity(), 255);
    EXPECT_EQ(s.earDust->getOpacity(), 255);
    EXPECT_EQ(s.circle->getOpacity(), 255);
    EXPECT_EQ(s.foam->getOpacity(), 0);
    EXPECT_EQ(s.waterDrops->getOpacity(), 0);
    EXPECT_FALSE(s.bar->isVisible());
    for (engine::ParticleSystem* e : {s.shwerParticle, s.bubbles, s.particleCircle, s.particleEar, s.particlePaste,
                                      s.paintStar, s.particleGuggle, s.touchTrail(), s.successBurst()}) {
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->isActive());
    }
    EXPECT_EQ(s.touchTrail()->getLocalZOrder(), 6);
    EXPECT_EQ(s.successBurst()->getLocalZOrder(), 6);

    EXPECT_FALSE(s.hand->isVisible());
    EXPECT_EQ(s.hand->getLocalZOrder(), 5);
    EXPECT_EQ(s.hand->getNumberOfRunningActions(), 1u);  // the endless shake
    EXPECT_EQ(s.homeButton()->getPosition(), (Vec2{40, 400}));
    EXPECT_EQ(s.homeButton()->getLocalZOrder(), 2);
    EXPECT_EQ(s.forwardButton()->getPosition(), (Vec2{40, 320}));
    EXPECT_EQ(s.forwardButton()->getLocalZOrder(), 2);
    EXPECT_EQ(s.forwardButton()->getScale(), 1.f);

    EXPECT_FALSE(s.mainTimeline->isPlaying());
    EXPECT_EQ(s.mainTimeline->getCurrentFrame(), 0);
    EXPECT_FALSE(s.btnsTimeline->isPlaying());
    for (const char* character : {"deer", "deerSofa", "girl"})
        EXPECT_EQ(r.anims(character), (std::vector<std::string>{"Breathing"})) << character;
}

TEST(WakeUpScene, OpeningWaitsForTheBannerThenRunsOnItsClock) {
    Rig r(false);
    r.te.advance(6.0);
    EXPECT_TRUE(r.s->sceneBusy);
    EXPECT_FALSE(r.te.down(Rig::centreOf(r.s->tape)));
    r.te.up(Rig::centreOf(r.s->tape));
    EXPECT_EQ(r.effectCount(kStart), 0);
    EXPECT_TRUE(r.anims("awake").empty());

    r.closeBanner();
    const double t0 = r.bannerPassedAt;
    r.te.clearEvents();
    ASSERT_TRUE(r.runUntil([&] { return r.s->tapeOpen; }, 7.0));
    const double open = r.te.now();

    EXPECT_EQ(r.effects(), (std::vector<std::string>{kStart, kClock}));
    EXPECT_NEAR(r.timeOf("effect", "file", kStart) - t0, 0.7, kHalfFrame);
    EXPECT_NEAR(r.timeOf("effect", "file", kClock) - t0, 0.7, kHalfFrame);
    EXPECT_NEAR(r.timeOf("anim", "name", "clockAni") - t0, 0.7, kHalfFrame);
    const double wake = r.timeOf("anim", "name", "deerWakEUP");
    EXPECT_NEAR(wake - t0, 0.7 + 4.666, kHalfFrame);
    EXPECT_EQ(timesOf(r, "effects-stop"), (std::vector<double>{wake}));
    EXPECT_EQ(r.anims("awake"), (std::vector<std::string>{"clockAni", "deerWakEUP"}));
    EXPECT_NEAR(open - t0, 0.7 + 4.666 + 1.0, kHalfFrame);
    expectHandAt(*r.s, {204, 334});
}

// The banner is left open throughout, so this also shows that the girl's loop does not wait for
// it.
TEST(WakeUpScene, TheGirlPlaysMainAniAtTheEndOfTheFadeAndEvery6_6666s) {
    Rig r(false, Rig::Entry::Fade);
    // The fade, three periods and 0.2 s of slack make about 20.7 s. That covers the starts at 0,
    // 1, 2 and 3 periods after the fade, while a fifth would need another 6.47 s.
    r.te.advance(0.5 + 3 * 6.6666 + 0.2);
    const double ready = r.timeOf("scene-ready", "name", "GamePlaySceneWakeUp");
    // Guards the set-up: a scene entered at once, without the fade, would be ready long before 0.4
    // s and the test would prove nothing about the fade.
    ASSERT_GT(ready, 0.4);
    std::vector<double> mainAni;
    for (const auto& e : r.te.eventsOf("anim"))
        if (e.str("node") == "girl" && e.str("name") == "MainAni") mainAni.push_back(e.t);
    // The size must be certain before the indices 0 to 3 are used below.
    ASSERT_EQ(mainAni.size(), 4u);
    EXPECT_GE(mainAni[0], ready);
    EXPECT_LE(mainAni[0] - ready, kFrame + 1e-9);  // the first step of the loop
    // The waits count from the start of the loop, not from its first step.
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(mainAni[k] - ready, k * 6.6666, kHalfFrame) << k;
}

TEST(WakeUpScene, TapStagesRunOnceAndHoldTheTaskBar) {
    Rig r;
    // Tape is where the rig already stands, so no stage is played; this only waits for the opening
    // to end.
    r.reach(Stage::Tape);
    GamePlaySceneWakeUp& s = *r.s;
    // The banner, still in the scene, clicks at every touch of its own.
    r.te.clearEvents();
    r.te.tap(kBackground);
    // The baseline for tapTwice: clicks logged for one tap that hits no target. If it is 1, two
    // taps on a target must log 2 * 1 + 1 = 3, the extra one being the target's own.
    const int bannerClicks = r.effectCount(kSelect);

    // A second tap on a target whose gate has closed is handled (background) and does nothing.
    auto tapTwice = [&](engine::Node* target, const std::string& animation) {
        // A failed ASSERT in here leaves only the lambda; the test itself goes on after the call.
        ASSERT_TRUE(r.tapOn(target));
        ASSERT_TRUE(r.tapOn(target));
        EXPECT_EQ(countOf(r, "anim", "name", animation), 1) << animation;
        EXPECT_EQ(r.effectCount(kSelect), 2 * bannerClicks + 1) << animation;
    };

    // Music: 10 s of the tape, then table, task bar and the first task button.
    r.te.clearEvents();
    tapTwice(s.tape, "MusicAni");
    EXPECT_FALSE(s.tapeOpen);
    EXPECT_FALSE(s.hand->isVisible());
    EXPECT_EQ(countOf(r, "music", "file", "wakeUp/music.mp3"), 1);
    EXPECT_EQ(r.anims("deerSofa"), (std::vector<std::string>{"ani"}));
    // The girl is left out because her idle loop goes on by its own clock and may log an animation
    // at any moment.
    for (const auto& e : r.te.eventsOf("anim"))
        if (e.str("node") != "girl") {
            EXPECT_TRUE(e.flag("loop")) << e.str("name");
        }
    const double tapped = r.timeOf("music", "file", "wakeUp/music.mp3");
    ASSERT_TRUE(r.runUntil([&] { return !r.te.eventsOf("effects-stop").empty(); }, 10.1));
    EXPECT_TRUE(s.successBurst()->isActive());
    // The gate is due 3.3 s after the stop (13.3 - 10.0), so 3.4 s allows a tenth of a second
    // more.
    ASSERT_TRUE(r.runUntil([&] { return s.btn1Open; }, 3.4));
    ASSERT_EQ(timesOf(r, "effects-stop").size(), 1u);
    const double stopped = timesOf(r, "effects-stop")[0];
    EXPECT_NEAR(stopped - tapped, 10.0, kHalfFrame);
    // Exact equality again: the background music and the completion sound must start in the very
    // frame in which the effects stop.
    EXPECT_EQ(r.timeOf("music", "file", "bg.mp3"), stopped);
    EXPECT_EQ(r.timeOf("effect", "file", "sounds/completion.mp3"), stopped);
    int voices = 0;
    // Matched by folder, so whichever expression is played counts, but there must be exactly one.
    for (const auto& e : r.te.eventsOf("effect")) voices += startsWith(e.str("file"), "sounds/expressions/");
    EXPECT_EQ(voices, 1);
    EXPECT_NEAR(r.timeOf("anim", "name", "tableCome") - tapped, 11.0, kHalfFrame);
    EXPECT_NEAR(r.timeOf("anim", "name", "btnsCome") - tapped, 12.0, kHalfFrame);
    EXPECT_NEAR(r.timeOf("anim", "name", "btnAni1") - tapped, 13.3, kHalfFrame);
    EXPECT_NEAR(r.te.now() - tapped, 13.3, kHalfFrame);

    // Task button 1 holds the bar at frame 50; the paste comes, then drops.
    r.te.clearEvents();
    tapTwice(s.btn[0], "pasteCome");
    // One frame event after two taps: the second tap did not set the bar again.
    EXPECT_EQ(countOf(r, "frame", "node", "btns"), 1);
    EXPECT_EQ(s.btnsTimeline->getCurrentFrame(), 50);
    EXPECT_FALSE(s.btnsTimeline->isPlaying());
    ASSERT_TRUE(r.runUntil([&] { return s.pasteOpen; }, 1.2));
    EXPECT_EQ(r.anims("awake"), (std::vector<std::string>{"pasteCome", "pasteAni"}));

    r.te.clearEvents();
    tapTwice(s.paste, "dropPaste");
    ASSERT_FALSE(r.te.eventsOf("effect").empty());
    // The tap's time is read from the first effect logged since the clear, so the clear must come
    // right before the tap.
    const double pasteTapped = r.te.eventsOf("effect")[0].t;
    EXPECT_FALSE(s.pasteOpen);
    ASSERT_TRUE(r.runUntil([&] { return s.brushOpen; }, 3.0));
    EXPECT_NEAR(r.te.now() - pasteTapped, 2.0 + 0.7, kHalfFrame);
    // The test played tape, button and paste itself. Without this the rig would still stand at
    // Tape, and the next reach() would wait for a gate that has already closed.
    r.played(Stage::Paste);

    // Task button 4 holds the bar at frame 50, task button 5 at frame 0.
    struct ButtonCase {
        Stage stage;
        int button;
        const char* comes;
        int frame;
    };
    for (const ButtonCase& c : {ButtonCase{Stage::Button4, 3, "soapScreenCome", 50},
                                ButtonCase{Stage::Button5, 4, "zoomInScreenCome", 0}}) {
        SCOPED_TRACE(c.comes);
        // An ASSERT that fails inside reach() returns only from the helper, so the wrapper is
        // needed to end this test too. The first pass plays brush, glass, ear cleaner and circle
        // remover on the way.
        ASSERT_NO_FATAL_FAILURE(r.reach(c.stage));
        s.btnsTimeline->play("btnAni1", true);  // any other frame, so that the hold shows
        r.te.clearEvents();
        tapTwice(s.btn[c.button], c.comes);
        EXPECT_FALSE(r.gateOpen(c.stage));
        const auto frames = r.te.eventsOf("frame");
        // Checked before frames[0] is read, and it also shows that only the first of the two taps
        // set a frame.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].str("node"), "btns");
        EXPECT_EQ(frames[0].num("frame"), c.frame);
        EXPECT_FALSE(s.btnsTimeline->isPlaying());
        r.played(c.stage);
    }
}

// ---- routing of a began touch ----

TEST(WakeUpScene, ATouchOnAFrameControlIsNotHandledSoNoDragStartsFromItAndAnUnseenOneDoesNothing) {
    Rig r;
    r.reach(Stage::Brush);
    GamePlaySceneWakeUp& s = *r.s;
    engine::Node* frame = s.snapshot()->overlay()->getChildByName("frame");
    ASSERT_NE(frame, nullptr);
    engine::Node* camera = s.snapshot()->camera();
    // Each control in turn is put right over the offered brush, then back. A control a child
    // cannot see (the camera at scale 0, the photo's buttons with no photo up) does nothing,
    // so the brush under it is picked up; one that is seen ends the touch. The camera shown
    // goes last: it closes the scene-touch gate. Home leaves the scene (its own test below).
    const struct {
        const char* name;
        engine::Node* control;
        float scale;  // the control's scale for this row
        bool seen;
    } rows[] = {
        {"save, no photo up", frame->getChildByName("save"), 1.f, false},
        {"cross, no photo up", frame->getChildByName("cross"), 1.f, false},
        {"camera at scale 0", camera, 0.f, false},
        {"forward", s.forwardButton(), 1.f, true},
        {"camera shown", camera, 1.f, true},
    };
    const Vec2 brush = Rig::centreOf(s.brush);
    const Vec2 home = s.brush->getPosition();
    const Vec2 teeth = Rig::centreOf(s.dummyTeeth);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.control, nullptr);
        const Vec2 rest = row.control->getPosition();
        const float restScale = row.control->getScale();
        row.control->setScale(row.scale);
        Rig::moveCentreTo(row.control, brush);

        if (!row.seen) {
            EXPECT_TRUE(r.te.down(brush));
            EXPECT_TRUE(s.carryingTool(WakeUpTool::kBrush));
            r.te.cancel(brush);
            ASSERT_TRUE(r.runUntil([&] { return r.gate() && s.brush->getPosition() == home; }, 1.0));
        } else {
            EXPECT_FALSE(r.te.down(brush));
            EXPECT_FALSE(s.carryingTool(WakeUpTool::kBrush));
            r.rub(WakeUpTool::kBrush, 5);
            EXPECT_GT((s.brush->getPosition() - teeth).length(), 20.f);
            EXPECT_EQ(s.lipDust->getOpacity(), 255);
            EXPECT_FALSE(s.bar->isVisible());
            EXPECT_EQ(s.touchTrail()->getPosition(), brush);  // restarted at the touch, then never told
            r.te.up(teeth);
            EXPECT_TRUE(s.touchTrail()->isActive());
        }
        EXPECT_TRUE(s.brushOpen);
        row.control->setPosition(rest);
        row.control->setScale(restScale);
    }
    EXPECT_FALSE(r.gate());  // the camera's
}

TEST(WakeUpScene, ATouchOnEmptyBackgroundIsHandledAndTheTrailFollowsIt) {
    Rig r;
    r.reach(Stage::Tape);
    engine::ParticleSystem* trail = r.s->touchTrail();
    EXPECT_TRUE(r.te.down(kBackground));
    EXPECT_TRUE(trail->isActive());
    EXPECT_EQ(trail->getPosition(), kBackground);
    for (Vec2 p : {Vec2{620, 480}, Vec2{700, 420}, Vec2{760, 300}}) {
        r.te.move(p);
        EXPECT_EQ(trail->getPosition(), p);
        EXPECT_TRUE(trail->isActive());
    }
    r.te.up({760, 300});
    EXPECT_FALSE(trail->isActive());
    // A whole drag over the background leaves the stage as it was.
    EXPECT_TRUE(r.s->tapeOpen);
}

TEST(WakeUpScene, TheMoreAppsButtonOpensItsOverlayAndTheTouchGoesOnToTheStageTargets) {
    Rig r;
    r.reach(Stage::Tape);
    GamePlaySceneWakeUp& s = *r.s;
    ASSERT_NE(s.moreAppsButton(), nullptr);
    EXPECT_EQ(s.moreAppsButton()->getName(), "moreApps");
    Rig::moveCentreTo(s.moreAppsButton(), Rig::centreOf(s.tape));
    r.te.clearEvents();

    EXPECT_TRUE(r.tapOn(s.tape));
    EXPECT_TRUE(s.sceneBusy);
    EXPECT_NE(r.te.find("GamePlay"), nullptr);
    bool wroteMoreAppClick = false;
    for (const auto& e : r.te.eventsOf("set"))
        if (e.str("key") == "MoreAppClick") wroteMoreAppClick = !e.flag("value", true);
    EXPECT_TRUE(wroteMoreAppClick);
    // ... and the tape under it started the music.
    EXPECT_FALSE(s.tapeOpen);
    EXPECT_EQ(countOf(r, "music", "file", "wakeUp/music.mp3"), 1);
    // The overlay now covers the scene: it takes the next touch, and the scene hears nothing.
    EXPECT_TRUE(r.te.down(kBackground));
    EXPECT_FALSE(s.touchTrail()->isActive());
    r.te.up(kBackground);
}

TEST(WakeUpScene, ATouchWhileTheGateIsClosedOrTheSceneIsBusyIsDropped) {
    Rig r;
    r.reach(Stage::Tape);
    GamePlaySceneWakeUp& s = *r.s;
    const Vec2 tape = Rig::centreOf(s.tape);
    const Vec2 trailBefore = s.touchTrail()->getPosition();
    r.te.clearEvents();
    using Block = void (*)(Rig&, bool);
    // Each entry switches one block on and off. The first is inverted: blocking writes false to
    // "touchState", unblocking writes true.
    const std::vector<std::pair<const char*, Block>> blocks = {
        {"scene-touch gate", [](Rig& rig, bool on) { rig.settings().setBool("touchState", !on); }},
        {"sceneBusy", [](Rig& rig, bool on) { rig.s->sceneBusy = on; }},
    };
    for (const auto& [name, block] : blocks) {
        SCOPED_TRACE(name);
        block(r, true);
        EXPECT_FALSE(r.te.down(tape));
        r.te.move({tape.x + 30, tape.y});
        r.te.up({tape.x + 30, tape.y});
        EXPECT_TRUE(s.tapeOpen);
        // The log is cleared once before the loop, so the zero here covers both passes, and the
        // count of 1 at the end covers the whole test.
        EXPECT_EQ(countOf(r, "music", "file", "wakeUp/music.mp3"), 0);
        EXPECT_FALSE(s.touchTrail()->isActive());
        EXPECT_EQ(s.touchTrail()->getPosition(), trailBefore);
        block(r, false);
    }
    // Nothing was lost: the same tap now starts the music.
    EXPECT_TRUE(r.tapOn(s.tape));
    EXPECT_EQ(countOf(r, "music", "file", "wakeUp/music.mp3"), 1);
}

// ---- leaving ----

TEST(WakeUpScene, ForwardStaysAndLogsWhileTheTreatmentSceneIsMissing) {
    Rig r;
    r.te.advance(0.3);  // inside the opening's first wait
    r.te.clearEvents();
    EXPECT_FALSE(r.tapOn(r.s->forwardButton()));
    EXPECT_TRUE(r.te.eventsOf("scene").empty());
    bool logged = false;
    for (const auto& e : r.te.eventsOf("log")) logged |= e.str("text").find("staying") != std::string::npos;
    EXPECT_TRUE(logged);
    // The opening goes on and the tape opens.
    ASSERT_TRUE(r.runUntil([&] { return r.s->tapeOpen; }, 7.0));
    EXPECT_EQ(r.effectCount(kStart), 1);
    EXPECT_TRUE(r.tapOn(r.s->tape));
    EXPECT_FALSE(r.s->tapeOpen);
}

TEST(WakeUpScene, ForwardLeavesForTheTreatmentAndStopsTheOpening) {
    Rig r;
    // Must be registered before the tap, since the test above shows that without a target the
    // button only logs and stays.
    game::SceneTargets::instance().setActivity(2, [] { return namedScene("GamePlaySceneTreatment"); });
    r.te.advance(0.3);
    r.te.clearEvents();

    EXPECT_FALSE(r.te.down(Rig::centreOf(r.s->forwardButton())));
    // Checked right after the touch with no time advanced: the leaving scene must drop its
    // listeners and actions at once, not when the fade ends.
    EXPECT_EQ(r.te.engine().events().listenerCount(), 0u);
    EXPECT_EQ(r.s->getNumberOfRunningActions(), 0u);
    const auto scenes = r.te.eventsOf("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].str("name"), "GamePlaySceneTreatment");
    // Effects stopped, then the click, before the change.
    std::vector<std::string> sounds;
    // Collects sounds in log order up to the scene change. Earlier ones, such as a click from the
    // banner, may come first, so only the last two are compared.
    for (const auto& e : r.te.events())
        if (e.ev == "effects-stop") sounds.push_back("stop");
        else if (e.ev == "effect") sounds.push_back(e.str("file"));
        else if (e.ev == "scene") break;
    // Also protects the index below: size() is unsigned, so size() - 2 would wrap round with fewer
    // than two entries.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2], "stop");
    EXPECT_EQ(sounds.back(), kSelect);

    r.s = nullptr;  // the old scene goes with the fade
    // The whole opening takes 6.366 s from the banner and 0.3 s had passed, so 8 s would bring out
    // any step of it that was still waiting.
    r.te.advance(8.0);
    EXPECT_EQ(r.effectCount(kStart), 0);
    EXPECT_EQ(r.effectCount(kClock), 0);
    EXPECT_TRUE(r.anims("awake").empty());
    EXPECT_NE(r.te.find("GamePlaySceneTreatment"), nullptr);
    EXPECT_EQ(r.te.find("GamePlaySceneWakeUp"), nullptr);
}

TEST(WakeUpScene, HomeLeadsToTheSelectionScreen) {
    Rig r;
    game::SceneTargets::instance().setSelection([] { return namedScene("GamePlaySceneSelection"); });
    r.reach(Stage::Tape);
    r.te.clearEvents();
    EXPECT_FALSE(r.te.down(Rig::centreOf(r.s->homeButton())));
    // As with forward, the listeners are gone within the touch itself, before any time is
    // advanced.
    EXPECT_EQ(r.te.engine().events().listenerCount(), 0u);
    const auto scenes = r.te.eventsOf("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].str("name"), "GamePlaySceneSelection");
    // Cleared because the scene it points to is destroyed during the advance; rig helpers that go
    // through `s` must not be called after this.
    r.s = nullptr;
    r.te.advance(1.0);
    EXPECT_NE(r.te.find("GamePlaySceneSelection"), nullptr);
    EXPECT_EQ(r.te.find("GamePlaySceneWakeUp"), nullptr);
}

TEST(WakeUpScene, LeavingRightAfterAJobStopsItsAnswer) {
    // (While a let-go tool flies home the scene-touch gate is shut: home and forward cannot
    // be touched then.)
    const struct {
        const char* name;
        Stage stage;
        int tool;
        bool forward;
    } cases[] = {
        {"home after the brushing", Stage::Brush, WakeUpTool::kBrush, false},
        {"forward after the rinse", Stage::Glass, WakeUpTool::kGlass, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        game::SceneTargets::instance().setSelection([] { return namedScene("GamePlaySceneSelection"); });
        game::SceneTargets::instance().setActivity(2, [] { return namedScene("GamePlaySceneTreatment"); });
        ASSERT_NO_FATAL_FAILURE(r.reach(c.stage));
        ASSERT_NO_FATAL_FAILURE(r.doJob(c.tool));
        r.te.clearEvents();
        r.tapOn(c.forward ? r.s->forwardButton() : r.s->homeButton());
        ASSERT_EQ(r.te.eventsOf("scene").size(), 1u);
        EXPECT_EQ(r.s->getNumberOfRunningActions(), 0u);
        r.s = nullptr;
        r.te.advance(8.0);
        // Nothing of the old scene answers during the fade or after it.
        for (const auto& e : r.te.eventsOf("effect")) EXPECT_EQ(e.str("file"), kSelect);
        EXPECT_TRUE(r.anims("deer").empty());
        EXPECT_TRUE(r.anims("btns").empty());
    }
}
