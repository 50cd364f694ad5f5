// Timelines: frame arithmetic at the file's fps, once and looping, goto-and-pause,
// interpolation, the only-keyed-tracks rule, several instances on one node, stopping.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenefile/SceneReader.h"
#include "engine/scenefile/Timeline.h"
#include "tests/support/TestEngine.h"

using engine::Node;
using engine::SceneReader;
using engine::Timeline;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

TestEngineOptions sceneOptions() { return testing_support::fixtureOptions("scenes"); }

// A running scene holding the tree of `file`; returns the tree's root.
Node* stage(TestEngine& t, const std::string& file) {
    auto scene = engine::Scene::create();
    // addChild returns a plain pointer to the node the scene now owns. It stays valid when the
    // scene is moved into the director, because the owning handle moves and the nodes do not.
    Node* root = scene->addChild(SceneReader::load(file));
    t.engine().director().runWithScene(std::move(scene));
    return root;
}

// Loads the timeline part of `file` and hands it to the node, which holds it as a running action.
// The returned pointer is borrowed, so it must not be used once the node has dropped the action.
Timeline* attach(Node* node, const std::string& file) {
    return static_cast<Timeline*>(node->runAction(SceneReader::loadTimeline(file)));
}

// A file whose timeline has one animation "r" over [start, end] at `fps`, animating the
// root's rotation with a key every 5 frames so that rotation == frame.
std::string writeCounterFile(const TestEngine& t, double fps, int start, int end) {
    std::string keys;
    // The inner parentheses make the first sum a std::string; without them two character pointers
    // would be added, which does not compile. The comma goes before each key but the first.
    for (int f = 0; f <= 100; f += 5) keys += (f ? "," : "") + ("{\"frame\":" + std::to_string(f)) + ",\"value\":" + std::to_string(f) + "}";
    const std::string path = t.writableDir().string() + "/counter.csb";
    // The unnamed stream is closed at the end of this statement, so the file is complete before a
    // caller loads it. The track's empty node path addresses the root itself.
    std::ofstream(path) << R"({"format":"fawncare-scene","version":1,"root":{},
        "timeline":{"fps":)" << fps << R"(,"duration":100,
        "animations":[{"name":"r","start":)" << start << R"(,"end":)" << end << R"(}],
        "tracks":[{"node":"","property":"rotation","keys":[)" << keys << "]}]}}";
    return path;
}

int countLogs(const TestEngine& t, const std::string& part) {
    int n = 0;
    for (const auto& e : t.eventsOf("log"))
        if (e.str("text").find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace

// One row: play [start, end] at `fps`, step the game `gameFrames` times, then expect the timeline
// at `frame` and isPlaying() equal to `playing`. The game steps 30 times a second here, so one
// step is fps / 30 timeline frames.
struct FrameCase {
    double fps;
    int start, end;
    bool loop;
    int gameFrames;
    int frame;
    bool playing;
};

// The generated file keeps rotation equal to the frame, so the playhead and the pose it applied
// are checked against one number. At 24 fps from frame 10, 12 game frames give 12 * 0.8 = 9.6,
// which must read and pose as 19, not 19.6. One more gives 10.4, past the 10 frames of the range,
// so it holds at 20 and stops.
TEST(Timeline, FrameAfterGameFramesAtTheFilesFps) {
    const FrameCase cases[] = {
        // 60 fps: two timeline frames per game frame.
        {60, 0, 60, false, 0, 0, true},
        {60, 0, 60, false, 1, 2, true},
        {60, 0, 60, false, 29, 58, true},
        {60, 0, 60, false, 30, 60, false},  // reached the end: holds it
        {60, 0, 60, false, 45, 60, false},
        {60, 0, 60, true, 30, 0, true},  // end and start are one moment of the loop
        {60, 0, 60, true, 31, 2, true},
        {60, 10, 20, true, 12, 14, true},
        // 24 fps: 0.8 frames per game frame, the fraction carried over.
        {24, 10, 20, false, 5, 14, true},
        {24, 10, 20, false, 12, 19, true},
        {24, 10, 20, false, 13, 20, false},
        // 25 fps looping over 10 frames: 13 game frames are 10.83 timeline frames.
        {25, 5, 15, true, 7, 10, true},
        {25, 5, 15, true, 13, 5, true},
        // 30 fps: one for one; a single-frame range holds.
        {30, 5, 5, true, 4, 5, true},
        {30, 5, 5, false, 1, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps [" << c.start << "," << c.end << "] loop "
                                        << c.loop << " after " << c.gameFrames);
        TestEngine t(sceneOptions());
        // The same file serves twice: stage() builds its root node, and attach() loads its
        // timeline to animate that node.
        const std::string file = writeCounterFile(t, c.fps, c.start, c.end);
        Node* root = stage(t, file);
        Timeline* tl = attach(root, file);
        tl->play("r", c.loop);
        t.frames(c.gameFrames);
        EXPECT_EQ(tl->getCurrentFrame(), c.frame);
        EXPECT_FLOAT_EQ(root->getRotation(), static_cast<float>(c.frame));
        EXPECT_EQ(tl->isPlaying(), c.playing);
    }
}

TEST(Timeline, PlayAppliesAtOnceAndFirstMovesOnTheNextFrame) {
    TestEngine t(sceneOptions());
    Node* root = stage(t, "timeline.csb");
    Node* box = root->getChildByName("box");
    Timeline* tl = attach(root, "timeline.csb");
    box->setPosition(999, 999);
    tl->play("walk", false);
    EXPECT_EQ(box->getPosition(), engine::Vec2(0, 0));
    t.frames(1);
    EXPECT_EQ(tl->getCurrentFrame(), 2);
    EXPECT_EQ(box->getPosition(), engine::Vec2(4, 0));

    // Restarting from inside a frame (a scheduled callback) also waits one frame.
    root->scheduleOnce([tl] { tl->play("walk", false); }, 0.f);
    // The callback restarts the range during this step. Had the timeline also advanced in it, the
    // playhead would read 2 instead of 0.
    t.frames(1);
    EXPECT_EQ(tl->getCurrentFrame(), 0);
    t.frames(1);
    EXPECT_EQ(tl->getCurrentFrame(), 2);
}

TEST(Timeline, PlayedBeforeItRunsAppliesWhenItStarts) {
    TestEngine t(sceneOptions());
    Node* root = stage(t, "timeline.csb");
    auto timeline = SceneReader::loadTimeline("timeline.csb");
    // The timeline is on no node yet, so there is nothing to pose; it has to remember frame 30
    // until runAction starts it.
    timeline->gotoFrameAndPause(30);
    root->runAction(std::move(timeline));
    // No frame has been stepped, so runAction itself applied the pose: x moves 2 per frame, and 30
    // * 2 = 60.
    EXPECT_FLOAT_EQ(root->getChildByName("box")->getPositionX(), 60.f);
}

TEST(Timeline, InterpolationBetweenKeys) {
    TestEngine t(sceneOptions());
    Node* root = stage(t, "timeline.csb");
    Node* box = root->getChildByName("box");
    auto* inner = static_cast<engine::Sprite*>(box->getChildByName("inner"));
    Timeline* tl = attach(root, "timeline.csb");
    // Expected state at a frame: x and opacity tween, while rotation, visibility and picture
    // switch at their keys. Opacity runs from 255 to 0 over 60 frames and is rounded to nearest:
    // frame 15 has 255 * 45 / 60 = 191.25, so 191, and frame 45 has 63.75, so 64.
    struct Case {
        int frame;
        float x, rotation;
        int opacity;
        bool innerVisible;
        const char* picture;
    };
    const Case cases[] = {
        {0, 0, 0, 255, true, "pics/red.png"},
        {15, 30, 0, 191, true, "pics/red.png"},  // rotation holds (constant) until its next key
        {19, 38, 0, 174, true, "pics/red.png"},
        {20, 40, 0, 170, false, "pics/red.png"},  // visibility steps
        {30, 60, 90, 128, false, "pics/blue.png"},
        {45, 90, 90, 64, false, "pics/blue.png"},
        {60, 120, 90, 0, false, "pics/blue.png"},
        {90, 120, 90, 0, false, "pics/blue.png"},  // past the last key: held
        {5, 10, 0, 234, true, "pics/red.png"},     // and back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // Each jump depends on the target frame alone, not on the pose before it. That is why the
        // last row can go from 90 back to 5 and find the red picture and the visible child again.
        tl->gotoFrameAndPause(c.frame);
        EXPECT_EQ(tl->getCurrentFrame(), c.frame);
        EXPECT_FLOAT_EQ(box->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(box->getRotation(), c.rotation);
        EXPECT_EQ(box->getOpacity(), c.opacity);
        EXPECT_EQ(inner->isVisible(), c.innerVisible);
        EXPECT_EQ(inner->getFileName(), c.picture);
        EXPECT_EQ(inner->getContentSize(), engine::Size(4, 2));  // a new picture keeps the size
    }
    // Colour, scale and the root's own position, before their first key and between keys.
    Node* other = root->getChildByName("other");
    tl->gotoFrameAndPause(0);
    EXPECT_EQ(other->getColor(), (engine::Color3B{255, 255, 255}));
    // Frame 85 is midway through the tint range, 70 to 100. On the way from white to (0, 0, 255),
    // red and green are at 255 / 2 = 127.5 there, rounded to 128.
    tl->gotoFrameAndPause(85);
    EXPECT_EQ(other->getColor(), (engine::Color3B{128, 128, 255}));
    EXPECT_FLOAT_EQ(other->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(other->getScaleY(), 2.f);
    EXPECT_EQ(root->getPosition(), engine::Vec2(15, 30));
    EXPECT_FALSE(tl->isPlaying());
    t.frames(5);
    EXPECT_EQ(tl->getCurrentFrame(), 85);  // paused
}

TEST(Timeline, NamedRangeAppliesOnlyTheTracksItKeys) {
    TestEngine t(sceneOptions());
    Node* root = stage(t, "timeline.csb");
    Node* box = root->getChildByName("box");
    Node* other = root->getChildByName("other");
    Timeline* tl = attach(root, "timeline.csb");
    // Marker values on nodes the file also animates. In the test above gotoFrameAndPause posed
    // these tracks with no range chosen; playing walk has to leave them alone.
    other->setColor({1, 2, 3});
    root->setPosition(500, 500);
    tl->play("walk", true);
    t.frames(10);
    EXPECT_EQ(box->getPositionX(), 40.f);
    EXPECT_EQ(other->getColor(), (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(root->getPosition(), engine::Vec2(500, 500));

    box->setPosition(-1, -1);
    tl->play("tint", false);
    // Fifteen steps are 30 timeline frames, which takes tint from 70 exactly to its end at 100.
    t.frames(15);
    EXPECT_EQ(other->getColor(), (engine::Color3B{0, 0, 255}));
    EXPECT_EQ(box->getPosition(), engine::Vec2(-1, -1));

    tl->play("still", true);  // keys nothing: touches nothing
    other->setColor({9, 9, 9});
    t.frames(3);
    EXPECT_EQ(other->getColor(), (engine::Color3B{9, 9, 9}));
}

TEST(Timeline, PoseAndBreathingInstancesOnOneNodeRunIndependently) {
    TestEngine t(sceneOptions());
    Node* room = stage(t, "room.csb");
    Node* deer = room->getChildByName("deer");
    Node* main = deer->getChildByName("MainBone");
    Node* body = main->getChildByName("BodyBone");
    Timeline* pose = attach(deer, "character.csb");
    Timeline* breathing = attach(deer, "character.csb");
    ASSERT_NE(pose, breathing);
    EXPECT_EQ(&pose->data(), &breathing->data());  // one parse, shared

    pose->gotoFrameAndPause(0);
    breathing->gotoFrameAndPause(0);
    // Breathing covers frames 40 to 80, so the ten steps lead from 40 to 60. The scale checked
    // afterwards also shows that the paused pose does not write over it.
    breathing->play("Breathing", true);
    t.frames(10);  // breathing at frame 60
    EXPECT_FLOAT_EQ(body->getScaleX(), 1.2f);
    EXPECT_EQ(main->getPosition(), engine::Vec2(0, 0));

    pose->play("ani", false);
    t.frames(5);  // pose at 10, breathing at 70
    EXPECT_EQ(pose->getCurrentFrame(), 10);
    EXPECT_EQ(breathing->getCurrentFrame(), 70);
    EXPECT_FLOAT_EQ(main->getPositionX(), 10.f);
    EXPECT_FLOAT_EQ(body->getScaleX(), 1.1f);

    t.frames(20);  // pose done and held at 30; breathing went on to 80, wrapped to 40, on to 70
    EXPECT_FALSE(pose->isPlaying());
    EXPECT_EQ(pose->getCurrentFrame(), 30);
    EXPECT_FLOAT_EQ(main->getPositionX(), 30.f);
    EXPECT_EQ(breathing->getCurrentFrame(), 70);
    EXPECT_FLOAT_EQ(body->getScaleX(), 1.1f);
}

TEST(Timeline, StopAllActionsStopsIt) {
    TestEngine t(sceneOptions());
    Node* root = stage(t, "timeline.csb");
    Node* box = root->getChildByName("box");
    Timeline* tl = attach(root, "timeline.csb");
    tl->play("walk", true);
    t.frames(3);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    // From here the test reads the box rather than `tl`, because the node no longer holds the
    // action behind that pointer.
    root->stopAllActions();
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    const engine::Vec2 at = box->getPosition();
    t.frames(5);
    EXPECT_EQ(box->getPosition(), at);
}

TEST(Timeline, PauseResumeAndGotoFrameAndPlay) {
    TestEngine t(sceneOptions());
    Node* root = stage(t, "timeline.csb");
    Timeline* tl = attach(root, "timeline.csb");
    tl->play("walk", false);
    t.frames(5);
    tl->pause();
    t.frames(5);
    EXPECT_EQ(tl->getCurrentFrame(), 10);
    // Time spent paused is not made up: five more steps go from 10 to 20, not to 30.
    tl->resume();
    t.frames(5);
    EXPECT_EQ(tl->getCurrentFrame(), 20);
    t.frames(30);
    EXPECT_EQ(tl->getCurrentFrame(), 60);
    tl->resume();  // a finished once-range stays finished
    EXPECT_FALSE(tl->isPlaying());

    tl->gotoFrameAndPlay(110, true);  // to the last frame (120), then back to 110
    EXPECT_TRUE(tl->isPlaying());
    // Six steps are 12 frames: 110 + 12 = 122 is 2 past the end, and so 112 in a loop 10 frames
    // long.
    t.frames(6);
    EXPECT_EQ(tl->getCurrentFrame(), 112);
}

TEST(Timeline, TraceAndUnknownNames) {
    TestEngine t(sceneOptions());
    Node* root = stage(t, "timeline.csb");
    Timeline* tl = attach(root, "timeline.csb");
    EXPECT_TRUE(tl->hasAnimation("walk"));
    ASSERT_NE(tl->getAnimation("tint"), nullptr);
    EXPECT_EQ(tl->getAnimation("tint")->start, 70);
    EXPECT_EQ(tl->getAnimation("tint")->end, 100);
    EXPECT_EQ(tl->getAnimation("nope"), nullptr);

    // Drops what loading and attaching recorded, so the counts below cover just the three calls
    // that follow.
    t.clearEvents();
    tl->play("walk", true);
    tl->gotoFrameAndPause(50);
    // Comes after a jump that paused at 50, so a play() that moved or started the playhead before
    // looking the name up would show in the last two checks.
    tl->play("nope", false);
    auto anim = t.eventsOf("anim");
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].fields.dump(), R"({"node":"timeline","name":"walk","loop":true})");
    auto frame = t.eventsOf("frame");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].fields.dump(), R"({"node":"timeline","frame":50})");
    EXPECT_EQ(countLogs(t, "no animation \"nope\""), 1);
    EXPECT_EQ(tl->getCurrentFrame(), 50);  // the unknown name changed nothing
    EXPECT_FALSE(tl->isPlaying());
}

TEST(Timeline, MissingTrackNodeIsSkippedWithOneLogLine) {
    TestEngine t(sceneOptions());
    Node* root = stage(t, "timeline.csb");
    Timeline* tl = attach(root, "timeline.csb");
    tl->play("walk", true);
    t.frames(40);  // 80 frames: once round the loop and on to 20
    // The path is missed in frame after frame, so the timeline has to remember that it reported
    // it; logging at each lookup would give many lines.
    EXPECT_EQ(countLogs(t, "no node \"gone/away\""), 1);
    EXPECT_FLOAT_EQ(root->getChildByName("box")->getPositionX(), 40.f);  // the rest still runs
}

TEST(Timeline, RemovedNodesAreLookedUpAgainNotKept) {
    TestEngine t(sceneOptions());
    Node* root = stage(t, "timeline.csb");
    Timeline* tl = attach(root, "timeline.csb");
    tl->play("walk", true);
    t.frames(2);
    root->getChildByName("box")->removeFromParent();
    t.frames(3);  // ASan would catch a stale pointer here
    auto box = engine::Node::create();
    // A different node under the old name. The timeline finds its targets by name, so this one is
    // picked up on the next step, at frame 12, where walk has x = 24.
    Node* fresh = root->addChild(std::move(box), 0, "box");
    t.frames(1);
    EXPECT_GT(fresh->getPositionX(), 0.f);
}

// Damage in one field must not cost the whole timeline: a bad value takes a default or its entry
// is dropped, and the log says so.
TEST(Timeline, BadTimelineFieldsAreLoggedAndTheRestWorks) {
    TestEngine t(sceneOptions());
    Node* root = stage(t, "bad_timeline.csb");
    Timeline* tl = attach(root, "bad_timeline.csb");
    EXPECT_DOUBLE_EQ(tl->getFps(), 60.0);
    EXPECT_TRUE(tl->hasAnimation("ok"));
    EXPECT_FALSE(tl->hasAnimation("backwards"));
    EXPECT_EQ(tl->getAnimation("ok")->end, 10);  // the second "ok" is ignored
    EXPECT_EQ(tl->getDurationInFrames(), 10);
    // Each fragment stands for one kind of bad entry. The check asks for at least one match, since
    // a short one such as "key 2" could occur in several messages.
    for (const char* part : {"\"fps\"", "\"wobble\"", "unknown \"property\"", "ease \"bouncy\"", "key 2",
                             "key 3", "\"node\" must be", "track 3 must be", "\"backwards\"", "animation 2",
                             "a second animation"}) {
        SCOPED_TRACE(part);
        EXPECT_GE(countLogs(t, part), 1);
    }
    EXPECT_GE(countLogs(t, "scene file \"bad_timeline.csb\": timeline: "), 10);
    // Keys were sorted; the unknown ease falls back to linear.
    tl->gotoFrameAndPause(5);
    EXPECT_FLOAT_EQ(root->getChildByName("box")->getPositionX(), 5.f);
}

// The ease belongs to the key a tween leaves from. cubicInOut is 4 * t^3 up to the middle: frame
// 10 of 40 is t = 0.25, giving 0.0625 and so 6.25 of 100. The second half mirrors the first, so
// frame 30 gives 100 - 6.25 = 93.75.
TEST(Timeline, KeyEaseShapesTheTweenToTheNextKey) {
    TestEngine t(sceneOptions());
    const std::string path = t.writableDir().string() + "/eased.csb";
    std::ofstream(path) << R"({"format":"fawncare-scene","version":1,"root":{},
        "timeline":{"fps":60,"duration":40,"animations":[],
        "tracks":[{"node":"","property":"rotation","keys":[
            {"frame":0,"value":0,"ease":"cubicInOut"},{"frame":40,"value":100}]}]}})";
    Node* root = stage(t, path);
    Timeline* tl = attach(root, path);
    const struct { int frame; float rotation; } cases[] = {{0, 0.f}, {10, 6.25f}, {20, 50.f}, {30, 93.75f}, {40, 100.f}};
    for (const auto& c : cases) {
        tl->gotoFrameAndPause(c.frame);
        EXPECT_NEAR(root->getRotation(), c.rotation, 0.01f) << "frame " << c.frame;
    }
    // An unknown ease would be logged and fall back to linear, so silence here confirms that the
    // name was recognised.
    EXPECT_EQ(countLogs(t, "not known"), 0);
}
