// game::Music on the headless engine: the sound toggle and its button, the scene-touch gate,
// the scene change, and the three node effects.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/frame/Music.h"
#include "tests/support/TestEngine.h"

using engine::Vec2;
using game::Music;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

// Drives a Music object through simulated taps and direct calls, then checks its fields, the
// settings store, the volume and the engine's event trace. The fixture starts an engine with a
// one-layer scene; a test then builds its Music, because the sound setting is read at construction
// and must be prepared before. Each tap goes through the dispatcher to the sound button, whose
// callback changes the setting, volume and picture. Tests clear the trace just before the step
// they measure, so event counts belong to that step alone. Time moves only when a test runs
// frames, at 30 a second.
constexpr Vec2 kButtonAt{480.f, 50.f};

// Keeps settings in memory, so a sound state written by one test is not there for the next. The
// mute test casts the audio service to SilentAudio, so these options must go on installing that
// class.
TestEngineOptions musicOptions() {
    return testing_support::fixtureOptions("game/reward", testing_support::TestSettings::Memory, true);
}

// A running scene with one plain layer; the Music under test is made on demand, so a test
// can prepare the settings it reads at construction.
class MusicTest : public ::testing::Test {
protected:
    // The layer pointer does not own the layer: the scene does, and the director takes the scene
    // over in the last step. The pointer must be taken before the move, as the scene variable is
    // empty afterwards.
    MusicTest() : te(musicOptions()) {
        te.engine().files().addSearchPath("misc");
        auto scene = engine::Scene::create();
        layer = scene->addChild(engine::Layer::create(), 0, "MusicHost");
        te.engine().director().runWithScene(std::move(scene));
    }

    engine::SettingsStore& settings() { return te.engine().service<engine::SettingsStore>(); }
    engine::AudioEngine& audio() { return te.engine().service<engine::AudioEngine>(); }
    // Calling this a second time destroys the first Music before building the new one, so
    // references from the earlier call dangle. A test that needs two at once declares the extra
    // ones as locals.
    Music& makeMusic() { return music.emplace(); }
    Music& makeMusicWithButton() {
        Music& m = makeMusic();
        m.addSoundButton(kButtonAt, layer);
        return m;
    }
    // Needs a Music to have been made, since the optional is dereferenced without a check. No
    // button, or a button showing no picture, gives an empty string, which matches neither
    // expected file name.
    std::string buttonImage() const {
        auto* shown = music->soundButton ? music->soundButton->getShownImage() : nullptr;
        return shown ? shown->getFileName() : "";
    }
    // Picks the writes to one key out of the trace, in the order they happened and only since the
    // last clearEvents. It counts writes, so storing an unchanged value would show up too.
    std::vector<engine::TraceEvent> sets(const std::string& key) const {
        std::vector<engine::TraceEvent> out;
        for (const auto& e : te.eventsOf("set"))
            if (e.str("key") == key) out.push_back(e);
        return out;
    }

    TestEngine te;
    engine::Layer* layer = nullptr;
    std::optional<Music> music;  // declared after the engine: it goes first
};

TEST_F(MusicTest, FreshInstallStartsWithSoundOnAndTheGateOpen) {
    Music& m = makeMusicWithButton();
    EXPECT_TRUE(m.soundOn);
    EXPECT_TRUE(m.isSceneTouchEnable());
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(buttonImage(), "soundOn.png");
    EXPECT_TRUE(te.eventsOf("set").empty()) << "reading the defaults writes nothing";
    ASSERT_NE(m.soundMenu, nullptr);
    EXPECT_EQ(m.soundMenu->getParent(), layer);
    EXPECT_EQ(m.soundMenu->getLocalZOrder(), 1);
    EXPECT_EQ(m.soundButton->getPosition(), kButtonAt);
}

TEST_F(MusicTest, MutingSilencesOnlyTheMusicAndUnmutingAsksForBgAgain) {
    Music& m = makeMusicWithButton();
    m.playbackGroundMusic("bg.mp3");
    // Taken before the tap, to prove below that muting leaves the same track loaded instead of
    // stopping it.
    const std::string playing = static_cast<engine::SilentAudio&>(audio()).currentMusic();
    te.clearEvents();

    EXPECT_TRUE(te.tap(kButtonAt)) << "the sound button claims its touch";
    EXPECT_FALSE(m.soundOn);
    // The fallback is the opposite of the expected value, so a key that was not written fails the
    // check. The -1 fallback for the volume below works the same way.
    EXPECT_FALSE(settings().getBool("soundState", true));
    ASSERT_EQ(sets("soundState").size(), 1u);
    EXPECT_FALSE(sets("soundState")[0].flag("value", true));
    auto volumes = te.eventsOf("music-volume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_DOUBLE_EQ(volumes[0].num("volume", -1), 0.0);
    EXPECT_TRUE(te.eventsOf("music").empty()) << "the music goes on, silent";
    EXPECT_EQ(static_cast<engine::SilentAudio&>(audio()).currentMusic(), playing);
    EXPECT_EQ(buttonImage(), "soundOff.png");

    // Effects do not follow the sound setting; music asked for while muted is not started.
    m.playEffect("sounds/selection.mp3");
    // The request is dropped, not queued: no music event follows while muted. The later request
    // for bg.mp3 comes from the unmuting tap itself.
    m.playbackGroundMusic("bg.mp3");
    ASSERT_EQ(te.eventsOf("effect").size(), 1u);
    EXPECT_EQ(te.eventsOf("effect")[0].str("file"), "sounds/selection.mp3");
    EXPECT_TRUE(te.eventsOf("music").empty());

    // Removes the effect and mute events, so the single volume and music events below can only
    // come from the second tap.
    te.clearEvents();
    te.tap(kButtonAt);
    EXPECT_TRUE(m.soundOn);
    EXPECT_TRUE(settings().getBool("soundState", false));
    volumes = te.eventsOf("music-volume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_DOUBLE_EQ(volumes[0].num("volume", -1), 1.0);
    auto asked = te.eventsOf("music");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].str("file"), "bg.mp3");
    EXPECT_TRUE(asked[0].flag("loop"));
    EXPECT_EQ(buttonImage(), "soundOn.png");
}

TEST_F(MusicTest, ToggleWhileTheGateIsClosedOnlyPulsesTheButton) {
    Music& m = makeMusicWithButton();
    m.disableSceneTouch();
    EXPECT_FALSE(m.isSceneTouchEnable());
    te.clearEvents();

    // Touch down and up are sent separately so that the scale can be sampled from the frame of the
    // activation onwards.
    te.down(kButtonAt);
    te.up(kButtonAt);  // activated in this frame: the pulse starts
    float smallest = m.soundButton->getScale();
    for (int i = 0; i < 12; ++i) {  // 0.4 s of pulse
        te.frames(1);
        // The scale is seen only at frame ends, so the lowest sample may miss the true bottom a
        // little; hence the tolerance of 0.02 there, against 0.0001 for the return to full size.
        smallest = std::min(smallest, m.soundButton->getScale());
    }
    EXPECT_NEAR(smallest, 0.8f, 0.02f);
    EXPECT_NEAR(m.soundButton->getScale(), 1.f, 1e-4f);

    EXPECT_TRUE(m.soundOn);
    // A closed gate has to stop the whole toggle: no stored setting, no volume change and no music
    // request, not just an unchanged soundOn.
    EXPECT_TRUE(te.eventsOf("set").empty());
    EXPECT_TRUE(te.eventsOf("music-volume").empty());
    EXPECT_TRUE(te.eventsOf("music").empty());
    EXPECT_EQ(buttonImage(), "soundOn.png");
}

TEST_F(MusicTest, TheGateIsOneSharedStoredFlagAndEachMusicMirrorsSoundAtConstruction) {
    Music& first = makeMusicWithButton();
    Music second;  // a second object alive at once, as an overlay over a scene has
    second.disableSceneTouch();
    EXPECT_FALSE(first.isSceneTouchEnable());
    second.enableSceneTouch();
    EXPECT_TRUE(first.isSceneTouchEnable());
    // One write for closing and one for opening. Building the two objects and asking for the
    // gate's state add none.
    ASSERT_EQ(sets("touchState").size(), 2u);

    te.tap(kButtonAt);
    EXPECT_FALSE(first.soundOn);
    EXPECT_TRUE(second.soundOn) << "each object keeps the value it read when it was made";
    // Built after the tap stored false, so it starts muted while the second object, built earlier,
    // still says on.
    Music third;
    EXPECT_FALSE(third.soundOn);
}

TEST_F(MusicTest, MadeWhileMutedStartsSilentAndShowsSoundOff) {
    // Must come before makeMusicWithButton, as a Music already built would not notice the change.
    settings().setBool("soundState", false);
    te.clearEvents();
    Music& m = makeMusicWithButton();
    EXPECT_FALSE(m.soundOn);
    auto volumes = te.eventsOf("music-volume");
    // Construction and adding the button together may set the volume only once.
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_DOUBLE_EQ(volumes[0].num("volume", -1), 0.0);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(buttonImage(), "soundOff.png");
    m.playbackGroundMusic("bg.mp3");
    EXPECT_TRUE(te.eventsOf("music").empty());
}

TEST_F(MusicTest, SoundCallbackIgnoresOtherSenders) {
    Music& m = makeMusic();
    // With no button both pointers are null, so a bare comparison of sender and button would match
    // and toggle the sound. The checks after the loop cover this call as well.
    m.menuSoundCallback(nullptr);  // no button yet: nothing to compare with
    m.addSoundButton(kButtonAt, layer);
    engine::Node stranger;
    // The menu that holds the button is the nearest miss: only the item itself may toggle. The
    // casts give the list one element type, which the range loop needs to deduce it.
    for (engine::Node* sender : {static_cast<engine::Node*>(nullptr), &stranger,
                                 static_cast<engine::Node*>(m.soundMenu), static_cast<engine::Node*>(layer)})
        m.menuSoundCallback(sender);
    EXPECT_TRUE(m.soundOn);
    EXPECT_TRUE(te.eventsOf("set").empty());
    EXPECT_EQ(m.soundButton->getNumberOfRunningActions(), 0u) << "not even a pulse";

    // Called without a touch, to show that the sender alone decides and that the toggle is done
    // when the call returns.
    m.menuSoundCallback(m.soundButton);
    EXPECT_FALSE(m.soundOn);
}

TEST_F(MusicTest, ShowAndHideNeedAButton) {
    Music& m = makeMusic();
    m.hideSoundBtn();  // nothing to hide or show: no effect, no crash
    m.showSoundBtn();
    EXPECT_EQ(m.soundMenu, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    m.addSoundButton(kButtonAt, layer);
    m.hideSoundBtn();
    EXPECT_FALSE(m.soundMenu->isVisible());
    EXPECT_FALSE(m.soundMenu->isEnabled());
    // The layer has no listener of its own, so an unclaimed touch shows that the menu refused it.
    EXPECT_FALSE(te.tap(kButtonAt)) << "a hidden button takes no touch";
    EXPECT_TRUE(m.soundOn);

    m.showSoundBtn();
    EXPECT_TRUE(m.soundMenu->isVisible());
    EXPECT_TRUE(m.soundMenu->isEnabled());
    EXPECT_TRUE(te.tap(kButtonAt));
    EXPECT_FALSE(m.soundOn);
}

TEST_F(MusicTest, RunSceneFadesForHalfASecond) {
    Music& m = makeMusic();
    auto next = engine::Scene::create();
    next->addChild(engine::Layer::create(), 0, "NextScene");
    te.clearEvents();
    const double start = te.now();
    m.runScene(std::move(next));
    // Twice the length of the fade, so a late scene change is still recorded and fails on its
    // time, not by being absent.
    te.advance(1.0);
    auto ready = te.eventsOf("scene-ready");
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].str("name"), "NextScene");
    // The change can only land on a frame, so it may be one frame of 1/30 s off; the small extra
    // absorbs rounding.
    EXPECT_NEAR(ready[0].t - start, 0.5, 1.0 / 30 + 1e-6);
}

// --- node effects -------------------------------------------------------------------

// The pictures a frame animation shows, one entry per change, while `seconds` pass.
std::vector<std::string> shownPictures(TestEngine& te, const engine::Sprite& sprite, double seconds) {
    std::vector<std::string> shown;
    // Rounds half a frame up: 0.65 s is 19.5 frames and becomes 20.
    const int frames = static_cast<int>(std::lround(seconds * 30));
    for (int i = 0; i < frames; ++i) {
        te.frames(1);
        // The sprite must begin with start.png. Until something is recorded that name is the one
        // to differ from, afterwards the last recorded picture is. A picture held for several
        // frames gives one entry, and so does a one-picture loop.
        if (shown.empty() ? sprite.getFileName() != "start.png" : shown.back() != sprite.getFileName())
            shown.push_back(sprite.getFileName());
    }
    return shown;
}

// For example, "anim/" with 1 and 2 gives "anim/1.png" and "anim/2.png".
std::vector<std::string> numbered(const char* prefix, std::vector<int> indices) {
    std::vector<std::string> out;
    for (int i : indices) out.push_back(prefix + std::to_string(i) + ".png");
    return out;
}

TEST_F(MusicTest, PlayAnimationFrameLists) {
    struct Case {
        int n;
        unsigned repeat;
        bool reverse;
        double seconds;  // how long to watch
        std::vector<int> shown;
    };
    // Going forward, n stands for the pictures 1 to n-1; in reverse for n-1 down to 0. The -1
    // turned unsigned is the largest count and means repeating without end. In the last case a
    // picture lasts 0.1 s, so 0.65 s reaches the seventh picture: two rounds of three and the
    // start of a third.
    const Case cases[] = {
        {1, static_cast<unsigned>(-1), false, 1.0, {}},  // no frame at all: the picture stays
        {1, static_cast<unsigned>(-1), true, 1.0, {0}},
        {3, 1, false, 1.0, {1, 2}},                     // index 0 is not used going forward
        {3, 2, true, 1.0, {2, 1, 0, 2, 1, 0}},          // then it keeps the last frame
        {4, static_cast<unsigned>(-1), false, 0.65, {1, 2, 3, 1, 2, 3, 1}},
    };
    Music& m = makeMusic();
    for (const Case& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n) + (c.reverse ? " reverse" : " forward"));
        auto* sprite = layer->addChild(engine::Sprite::create("start.png"));
        m.playAnimation(sprite, c.n, "anim/", 0.1f, c.repeat, c.reverse);
        EXPECT_EQ(shownPictures(te, *sprite, c.seconds), numbered("anim/", c.shown));
        // Some cases repeat without end, so each gets its own sprite, which is taken out before
        // the next.
        sprite->removeFromParent();
    }
}

TEST_F(MusicTest, ButterflyAnimationAsksForExactlyTheNinetyNinePictures) {
    Music& m = makeMusic();
    auto* butterfly = layer->addChild(engine::Sprite::create("start.png"));
    // Cleared before the animation is made, so that picture requests made during the call itself
    // are counted.
    te.clearEvents();
    m.playAnimation(butterfly, 100, "butterfly/", 0.1f, static_cast<unsigned>(-1), false);

    std::vector<int> cycle;
    for (int i = 1; i <= 99; ++i) cycle.push_back(i);
    std::vector<int> expected = cycle;
    expected.push_back(1);  // 9.9 s per cycle: the second one has begun
    EXPECT_EQ(shownPictures(te, *butterfly, 9.95), numbered("butterfly/", expected));

    // The texture cache reports each missing picture once: exactly the ones asked for.
    std::vector<std::string> asked;
    for (const auto& e : te.eventsOf("log")) {
        const std::string text = e.str("text");
        const std::string head = "texture: missing picture ";
        // A search from the end limited to position 0 is a test for the prefix.
        if (text.rfind(head, 0) == 0) asked.push_back(text.substr(head.size()));
    }
    // Proves that neither picture 0 nor picture 100 is requested, and that the second cycle
    // reports nothing again. It relies on the fixture folder holding none of these pictures.
    EXPECT_EQ(asked, numbered("butterfly/", cycle));
}

TEST_F(MusicTest, ShakeNodeIsBackAtItsStartAfterEveryCycle) {
    Music& m = makeMusic();
    auto* hand = layer->addChild(engine::Node::create());
    const Vec2 start{300.f, 200.f};
    hand->setPosition(start);
    m.shakeNode(hand, 1.f, -10.f, 0.4f);  // the hint hand's bob: 12 frames each way
    // Five cycles of 24 frames, so an error that adds up from one cycle to the next would leave
    // the tolerance.
    for (int cycle = 0; cycle < 5; ++cycle) {
        SCOPED_TRACE(cycle);
        te.frames(6);
        EXPECT_NEAR(hand->getPositionX(), start.x + 0.5f, 1e-3f) << "no easing: half way at half time";
        EXPECT_NEAR(hand->getPositionY(), start.y - 5.f, 1e-3f);
        te.frames(6);
        EXPECT_NEAR(hand->getPositionX(), start.x + 1.f, 1e-3f);
        EXPECT_NEAR(hand->getPositionY(), start.y - 10.f, 1e-3f);
        te.frames(12);
        EXPECT_NEAR(hand->getPositionX(), start.x, 1e-3f);
        EXPECT_NEAR(hand->getPositionY(), start.y, 1e-3f);
    }
}

TEST_F(MusicTest, ScaleUpDownIsAtTheSecondScaleAfterEveryCycle) {
    struct Case {
        float t, s1, s2;
        int framesPerStep;
    };
    // The last number is t in frames: 0.4 s is 12 and 0.3 s is 9. A whole cycle takes four such
    // steps, 48 and 36 frames.
    const Case cases[] = {{0.4f, 2.0f, 1.5f, 12}, {0.3f, 1.1f, 1.0f, 9}};
    Music& m = makeMusic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s1);
        auto* node = layer->addChild(engine::Node::create());
        m.scaleUpDown(node, c.t, c.s1, c.s2);
        for (int cycle = 0; cycle < 4; ++cycle) {
            SCOPED_TRACE(cycle);
            te.frames(2 * c.framesPerStep);  // half the cycle: the eased sequence is at s1
            EXPECT_NEAR(node->getScale(), c.s1, 1e-3f);
            te.frames(2 * c.framesPerStep);
            // A cycle ends at s2, not at the node's scale before the call: the first case rests at
            // 1.5 although the node began at 1. Both axes are read to catch an uneven scale.
            EXPECT_NEAR(node->getScaleX(), c.s2, 1e-3f);
            EXPECT_NEAR(node->getScaleY(), c.s2, 1e-3f);
        }
        node->removeFromParent();
    }
}

}  // namespace
