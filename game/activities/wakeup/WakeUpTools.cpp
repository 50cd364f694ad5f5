/*
 * Runs the ten carried tools of the wake-up scene from one table, whose rows hold what differs
 * while the methods are shared. addTools turns rows into carries on the playfield. A carry goes
 * through holdTool, then rubOn for moves over the zone, and ends in finishTool; let go early, it
 * passes through toolLetGo, toolAtHome and offerAgain. finishTool closes the tool's gate and runs
 * the row's closing steps, which open the next gate or start the basket. The progress bar and the
 * looping sounds are shared, so a finished job must leave them reset.
 */
#include "game/activities/wakeup/WakeUpTools.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/wakeup/GamePlaySceneWakeUp.h"

namespace game {

using namespace engine;

namespace {

using Scene = GamePlaySceneWakeUp;
constexpr double kHome = WakeUpTool::kHome;
constexpr double kSettle = 0.2;      // a tool let go is offered again this long after it is home
// The closing steps wait this long after the answer starts before they offer the next thing.
constexpr double kAnswer = 3.333;    // the fawn's answer to a finished job
constexpr float kRubStep = 0.004f;   // 250 steps from an empty bar
// The same bar frame that the stages of buttons 1 and 4 hold.
constexpr int kTaskBarHeld = 50;

void playMain(Scene& s, const char* name, bool loop) { Scene::play(s.mainTimeline, name, loop); }
void playBar(Scene& s, const char* name, bool loop) { Scene::play(s.btnsTimeline, name, loop); }
// For the jobs done on the fawn itself; the pencils use the sofa fawn below, which has its own
// pose timeline.
void deerAnswers(Scene& s) {
    s.playExpressionSound();
    Scene::play(s.deerPose, "ani", false);
}
void sofaDeerAnswers(Scene& s) {
    s.playExpressionSound();
    Scene::play(s.sofaPose, "ani", false);
}
// The glass's offer: it pulses.
void pulse(Scene& s, Node* node) { s.music.scaleUpDown(node, 0.3f, 1.1f, 1.0f); }
// Null for a row without an emitter, such as the glass or the towel, and for an emitter the scene
// lacks; callers test for both at once.
ParticleSystem* emitterOf(Scene& s, const WakeUpTool& tool) { return tool.emitter ? tool.emitter(s) : nullptr; }

}  // namespace

// The rows stand in the order of the tool indices, because addTools and carryingTool address them
// by position. The table is static, so the references to its rows kept in the carries and step
// chains stay valid.
const std::array<WakeUpTool, WakeUpTool::kCount>& WakeUpTool::table() {
    using P = Pose;
    using O = Offer;
    // The columns are filled by position: the node that moves, the node that is touched, the gate,
    // the pose with its held frame and button index (-1 where unused), the hint, the zone, sounds,
    // emitter, fades, home, the held and resting rotation, the way of offering, whether the tool
    // goes home when done, and the closing steps.
    static const std::array<WakeUpTool, kCount> tools{{
        // brush
        {[](Scene& s) { return s.brush; }, [](Scene& s) { return s.brush; },
         [](Scene& s) -> bool& { return s.brushOpen; },
         P::MainFrame, 540, -1, {{575, 245}, HintFrom::Below}, [](Scene& s) { return s.dummyTeeth; },
         {"sounds/wakeUp/teeth-brush.mp3"}, [](Scene& s) { return s.particlePaste; },
         {{[](Scene& s) { return s.lipDust; }, -1, 0}}, {510, 103}, {}, {}, O::MainTimeline, "brushAni", true,
         {{kHome, deerAnswers}, {kHome + kAnswer, [](Scene& s) {
              // The glass has no offer animation on a timeline; it pulses by an action on its own
              // node, which holdTool has to stop.
              pulse(s, s.glass);
              s.glassOpen = true;
          }}}},
        // glass
        {[](Scene& s) { return s.glass; }, [](Scene& s) { return s.glass; },
         [](Scene& s) -> bool& { return s.glassOpen; },
         P::StopOwnActions, -1, -1, {{575, 245}, HintFrom::Below}, [](Scene& s) { return s.dummyTeeth; }, {}, nullptr, {},
         {349, 162}, {}, {}, O::Pulse, nullptr, false,
         // The glass stays by the mouth after the rinse.
         {{0, [](Scene& s) {
               // With no fades the glass is a plain drop, so finishTool gives it no sound and no
               // burst; its own steps below do both at 3.8 s.
               playMain(s, "guggle", false);
               Scene::play(s.deerPose, "ani1", false);
           }},
          {2.8, [](Scene& s) {
               if (s.particleGuggle) s.particleGuggle->resetSystem();
               s.music.playEffect("sounds/wakeUp/water-guggling.mp3");
           }},
          {3.8, [](Scene& s) {
               s.playExpressionSound();
               s.burst();
               s.music.playEffect("sounds/completion.mp3");
               Scene::play(s.deerPose, "ani", false);
           }},
          {3.8 + kAnswer, [](Scene& s) {
               // At 3.8 + 3.333 = 7.133 s after the drop. The next tool is taken by its button, so
               // the offer runs on the bar's timeline.
               playBar(s, "btnAni2", true);
               s.eRemoverOpen = true;
           }}}},
        // eRemover
        {[](Scene& s) { return s.eRemover; }, [](Scene& s) { return s.btn[1]; },
         [](Scene& s) -> bool& { return s.eRemoverOpen; },
         P::TaskBarButton, -1, 1, {{445, 380}, HintFrom::Above}, [](Scene& s) { return s.dummyEar; },
         {"sounds/wakeUp/rubbing-sound.mp3"}, [](Scene& s) { return s.particleEar; },
         {{[](Scene& s) { return s.earDust; }, -1, 0}}, {904, 378}, {}, {}, O::TaskBar, "btnAni2", true,
         {{kHome, deerAnswers}, {kHome + kAnswer, [](Scene& s) {
              playBar(s, "btnAni3", true);
              s.cRemoverOpen = true;
          }}}},
        // cRemover
        {[](Scene& s) { return s.cRemover; }, [](Scene& s) { return s.btn[2]; },
         [](Scene& s) -> bool& { return s.cRemoverOpen; },
         P::TaskBarButton, -1, 2, {{490, 300}, HintFrom::Left}, [](Scene& s) { return s.dummyCirlce; },
         {"sounds/wakeUp/rubbing-sound.mp3"}, [](Scene& s) { return s.particleCircle; },
         {{[](Scene& s) { return s.circle; }, -1, 0}}, {904, 378}, {}, {}, O::TaskBar, "btnAni3", true,
         {{kHome, deerAnswers}, {kHome + kAnswer, [](Scene& s) {
              // Button 4 is tapped, not carried: the chain leaves the table here and comes back
              // when taskButtonStage opens the soap.
              playBar(s, "btnAni4", true);
              s.btn4Open = true;
          }}}},
        // soap
        {[](Scene& s) { return s.soap; }, [](Scene& s) { return s.soap; },
         [](Scene& s) -> bool& { return s.soapOpen; },
         P::MainFrame, 760, -1, {{560, 250}, HintFrom::Below}, [](Scene& s) { return s.dummyFace; },
         {"sounds/wakeUp/rubbing-sound.mp3", "sounds/wakeUp/bubbles.mp3"}, [](Scene& s) { return s.bubbles; },
         {{[](Scene& s) { return s.foam; }, +1, 255}}, {333, 128}, {}, {}, O::MainTimeline, "soapAni", true,
         {{kHome, deerAnswers}, {kHome + kAnswer, [](Scene& s) {
              // The soap leaves the foam at 255, which is where the shower starts fading it down
              // while the water drops come up for the towel.
              playMain(s, "showerAni", true);
              s.showerOpen = true;
          }}}},
        // shower
        {[](Scene& s) { return s.shower; }, [](Scene& s) { return s.shower; },
         [](Scene& s) -> bool& { return s.showerOpen; },
         P::MainFrame, 810, -1, {{560, 250}, HintFrom::Below}, [](Scene& s) { return s.dummyFace; }, {"sounds/wakeUp/shower.mp3"},
         [](Scene& s) { return s.shwerParticle; },
         {{[](Scene& s) { return s.foam; }, -1, 0}, {[](Scene& s) { return s.waterDrops; }, +1, 255}}, {521, 59},
         100.f, 0.1f, O::MainTimeline, "showerAni", true,
         {{kHome, deerAnswers}, {kHome + kAnswer, [](Scene& s) {
              playMain(s, "towelAni", true);
              s.towelOpen = true;
          }}}},
        // towel
        {[](Scene& s) { return s.towel; }, [](Scene& s) { return s.towel; },
         [](Scene& s) -> bool& { return s.towelOpen; },
         P::MainFrame, 860, -1, {{560, 250}, HintFrom::Below}, [](Scene& s) { return s.dummyFace; }, {"sounds/wakeUp/towel.mp3"},
         nullptr, {{[](Scene& s) { return s.waterDrops; }, -1, 0}}, {673, 120}, {}, {}, O::MainTimeline,
         "towelAni", true,
         {{kHome, deerAnswers},
          {kHome + kAnswer, [](Scene& s) { playMain(s, "deerGoBack", false); }},
          {kHome + kAnswer + 1.0, [](Scene& s) {
               // Comes one second after "deerGoBack" starts. The chain leaves the table again, and
               // the tap on button 5 opens the first pencil.
               playBar(s, "btnAni5", true);
               s.btn5Open = true;
           }}}},
        // pencil1
        {[](Scene& s) { return s.pencil[0]; }, [](Scene& s) { return s.pencil[0]; },
         [](Scene& s) -> bool& { return s.pencilOpen[0]; },
         P::MainFrame, 1010, -1, {{331, 77}, HintFrom::Above}, [](Scene& s) { return s.dummyColor[0]; },
         {"sounds/wakeUp/pencil.mp3"}, [](Scene& s) { return s.paintStar; },
         {{[](Scene& s) { return s.color[0]; }, +1, 255}}, {454, 247}, {}, {}, O::MainTimeline, "pencilAni1",
         true,
         {{kHome, sofaDeerAnswers}, {kHome + kAnswer, [](Scene& s) {
              playMain(s, "pencilAni2", true);
              s.pencilOpen[1] = true;
          }}}},
        // pencil2
        {[](Scene& s) { return s.pencil[1]; }, [](Scene& s) { return s.pencil[1]; },
         [](Scene& s) -> bool& { return s.pencilOpen[1]; },
         P::MainFrame, 1060, -1, {{320, 130}, HintFrom::Above}, [](Scene& s) { return s.dummyColor[1]; },
         {"sounds/wakeUp/pencil.mp3"}, [](Scene& s) { return s.paintStar; },
         {{[](Scene& s) { return s.color[1]; }, +1, 255}}, {454, 167}, {}, {}, O::MainTimeline, "pencilAni2",
         true,
         {{kHome, sofaDeerAnswers}, {kHome + kAnswer, [](Scene& s) {
              playMain(s, "pencilAni3", true);
              s.pencilOpen[2] = true;
          }}}},
        // pencil3
        {[](Scene& s) { return s.pencil[2]; }, [](Scene& s) { return s.pencil[2]; },
         [](Scene& s) -> bool& { return s.pencilOpen[2]; },
         P::MainFrame, 1110, -1, {{333, 186}, HintFrom::Above}, [](Scene& s) { return s.dummyColor[2]; },
         {"sounds/wakeUp/pencil.mp3"}, [](Scene& s) { return s.paintStar; },
         {{[](Scene& s) { return s.color[2]; }, +1, 255}, {[](Scene& s) { return s.color[3]; }, +1, 255}},
         {454, 87}, {}, {}, O::MainTimeline, "pencilAni3", true,
         {{kHome, [](Scene& s) {
               // The last pencil opens no tool: the basket comes 2 s after the pencil is home.
               // startBasket follows a second later, since it reads the items' positions as their
               // homes.
               sofaDeerAnswers(s);
               playMain(s, "sceneryDone", false);
           }},
          {kHome + 2.0, [](Scene& s) { playMain(s, "basketCome", false); }},
          {kHome + 3.0, [](Scene& s) { s.startBasket(); }}}},
    }};
    return tools;
}

bool GamePlaySceneWakeUp::carryingTool(int index) const {
    // An index outside the table gives false instead of reading past toolRows_.
    return index >= 0 && index < kTools && playfield.carriedRow() == toolRows_[index];
}

void GamePlaySceneWakeUp::addTools(int first, int last) {
    for (int i = first; i < last; ++i) {
        const WakeUpTool& tool = WakeUpTool::table()[i];
        Carry c;
        // The touch is tested on the grip, but the node is what moves. They differ for the two
        // removers: the child presses a task button and the tool appears in the hand.
        c.grip = [this, &tool] { return tool.touchTarget(*this); };
        c.node = [this, &tool] { return tool.node(*this); };
        c.target = [this, &tool] { return tool.zone(*this); };
        c.open = [this, &tool] { return tool.open(*this); };
        // The fades decide the kind of work: a row without them is done at the first touch of the
        // zone, one with them has to be rubbed. Only the glass has none.
        c.work = tool.fades.empty() ? Work::Drop : Work::Rub;
        c.lift = c.work == Work::Drop;  // the foam, bubbles and stars of a rub show over the tool
        c.onPickUp = [this, &tool] { holdTool(tool); };
        c.onCarried = [this] { touchTrail()->stopSystem(); };
        // Moves beside the zone do nothing, so the bar fills only while the tool is over it.
        c.onWork = [this, &tool](bool over) {
            if (over) rubOn(tool);
        };
        c.onDrop = [this, &tool] {
            hideHand();
            finishTool(tool);
        };
        c.onLetGo = [this, &tool] { toolLetGo(tool); };
        c.back.seconds = kHome;
        c.back.home = [&tool] { return tool.home; };
        c.back.atHome = [this, &tool] { toolAtHome(tool); };
        // Counted from the release, so the flight home is part of it: the offer comes 0.2 s after
        // the tool has arrived.
        c.back.settle = kHome + kSettle;
        c.back.offerAgain = [this, &tool] { offerAgain(tool); };
        toolRows_[i] = playfield.add(std::move(c));
    }
}

// Stops whatever was offering the tool, since a running offer would go on animating it in the
// hand. Each pose matches its offer: a main timeline frame such as 540 for the brush, the bar's
// held frame, or an end to the node's own actions.
void GamePlaySceneWakeUp::holdTool(const WakeUpTool& tool) {
    Node* node = tool.node(*this);
    music.playEffect("sounds/selection.mp3");
    switch (tool.pose) {
        case WakeUpTool::Pose::MainFrame:
            hold(mainTimeline, tool.heldFrame);
            break;
        case WakeUpTool::Pose::TaskBarButton:
            hold(btnsTimeline, kTaskBarHeld);
            // The icon leaves the button while the real tool is shown; toolAtHome swaps them back.
            if (Node* icon = btnItem[tool.taskButton]) icon->setVisible(false);
            node->setVisible(true);
            break;
        case WakeUpTool::Pose::StopOwnActions:
            node->stopAllActions();
            break;
    }
    showHand(tool.hint);
    // Only the shower is turned, to 100 in the hand and back to 0.1 at home.
    if (tool.heldRotation) node->setRotation(*tool.heldRotation);
}

// One move over the zone: a rub step, or the end of the job once the bar is full.
void GamePlaySceneWakeUp::rubOn(const WakeUpTool& tool) {
    hideHand();
    // The sounds loop, so they are started once in a carry and not on every move. Whoever stops
    // them must also clear the flag, or the next rub would be silent.
    if (!rubSoundOn) {
        rubSoundOn = true;
        for (const std::string& sound : tool.sounds) music.playEffect(sound, true);
    }
    ParticleSystem* emitter = emitterOf(*this, tool);
    if (emitter && !emitter->isActive()) emitter->resetSystem();
    // The test comes before the step, so the move that fills the bar does not end the job; the
    // next one over the zone does. Without a bar node the job ends on the first move, and the
    // chain still goes on.
    if (!bar1 || bar1->getScaleX() >= 1.0f) {
        // A rub has no drop to end it, so the carry is ended by hand before the tool is sent home.
        playfield.finish();
        finishTool(tool);
        return;
    }
    // Brush as example: the dust goes from 255 down to 5 in 250 steps, and finishTool sets the
    // final 0.
    for (const WakeUpTool::Fade& fade : tool.fades)
        if (Node* layer = fade.layer(*this)) layer->setOpacity(static_cast<std::uint8_t>(layer->getOpacity() + fade.step));
    bar1->setScaleX(static_cast<float>(static_cast<double>(bar1->getScaleX()) + double(kRubStep)));
    if (bar) bar->setVisible(true);
}

// Reached from rubOn for a full bar and from onDrop for the glass. The first block clears up after
// a rub and is skipped for a drop.
void GamePlaySceneWakeUp::finishTool(const WakeUpTool& tool) {
    if (!tool.fades.empty()) {
        // Before the completion sound, which it would otherwise cut off.
        music.stopAllEffect();
        // All rubbing tools use this one bar, so it has to be empty for the next.
        if (bar1) bar1->setScaleX(0.f);
        if (bar) bar->setVisible(false);
        rubSoundOn = false;
        for (const WakeUpTool::Fade& fade : tool.fades)
            if (Node* layer = fade.layer(*this)) layer->setOpacity(fade.finalValue);
        if (ParticleSystem* emitter = emitterOf(*this, tool)) emitter->stopSystem();
        music.playEffect("sounds/completion.mp3");
        burst();
    }
    // Closed before the way home, so a finished tool cannot be taken again.
    tool.open(*this) = false;

    Steps chain;
    // False only for the glass, which then has neither the flight nor the toolAtHome step.
    if (tool.returnsHomeWhenDone) {
        tool.node(*this)->runAction(MoveTo::create(kHome, tool.home));
        chain.push_back({kHome, [this, &tool] { toolAtHome(tool); }});
    }
    for (const WakeUpTool::Closing& row : tool.closing) chain.push_back({row.at, [this, run = row.run] { run(*this); }});
    steps.run(std::move(chain), StepStart::NextFrame);
}

// Shared by both ways home, after a finished job and after an early release.
void GamePlaySceneWakeUp::toolAtHome(const WakeUpTool& tool) {
    Node* node = tool.node(*this);
    if (tool.restRotation) node->setRotation(*tool.restRotation);
    if (tool.pose == WakeUpTool::Pose::TaskBarButton) {
        if (Node* icon = btnItem[tool.taskButton]) icon->setVisible(true);
        node->setVisible(false);
    }
}

// Let go before the job is done: the progress stays; the scene's touches are shut until the
// tool is offered again.
void GamePlaySceneWakeUp::toolLetGo(const WakeUpTool& tool) {
    // Has to be paired with reopenSceneTouch in offerAgain, or the scene would stay shut. The bar
    // and the faded layers are left alone, so the next carry goes on from there.
    music.disableSceneTouch();
    music.stopAllEffect();
    rubSoundOn = false;
    hideHand();
    if (ParticleSystem* emitter = emitterOf(*this, tool)) emitter->stopSystem();
}

// The gate was never closed by the release, so only the offer animation and the touches have to
// come back.
void GamePlaySceneWakeUp::offerAgain(const WakeUpTool& tool) {
    switch (tool.offer) {
        case WakeUpTool::Offer::MainTimeline:
            play(mainTimeline, tool.offerAnimation, true);
            break;
        case WakeUpTool::Offer::TaskBar:
            play(btnsTimeline, tool.offerAnimation, true);
            break;
        case WakeUpTool::Offer::Pulse:
            pulse(*this, tool.node(*this));
            break;
    }
    reopenSceneTouch();
}

}  // namespace game
