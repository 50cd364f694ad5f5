// What every finished member of the four families does next, as (time, step) rows counted
// from its drop (or, for the two tapped tools, from the tap). Each chain ends by opening the
// next target of the stage order, so no two are open at once.

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/treatment/GamePlaySceneTreatment.h"

namespace game {

using namespace engine;

namespace {
using Family = TreatmentFamily;
std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }
}  // namespace

// Only builds the list; no step happens until the rows are run. The member index must lie within
// its family, because the chains index their arrays with it unchecked.
Steps GamePlaySceneTreatment::chainOf(Family f, int m) {
    switch (f) {
        case Family::Pieces: return pieceChain(m);
        case Family::Nails: return nailChain(m);
        case Family::Tools: return toolChain(m);
        case Family::Bones: return boneChain(m);
    }
    // Reached only by a value outside the four enumerators; an empty chain then does nothing and
    // opens nothing.
    return {};
}

Steps GamePlaySceneTreatment::pieceChain(int i) {
    // The lambda keeps the pointer, not the text, so the argument must outlive the chain, as a
    // string literal does.
    auto effect = [this](const char* file) { return [this, file] { music.playEffect(file); }; };
    Steps c{
        {0.0, [this, i] {
             // The carried piece and its place both disappear as the drop animation starts.
             // applyitem is left alone, since painting later fades those nodes.
             for (Node* n : {item[i], dummy[i]})
                 if (n) n->setVisible(false);
             play(houseTimeline, numbered("itemDrop", i), false);
         }},
        {0.3, effect("sounds/join-bone.mp3")},
        {1.3, [this] { completionJingle(); }},
        {1.3, [this] { cheer(); }},
    };
    // Pieces 0 to 5 offer their successor at 3.3 s. For piece 6 the test is 7 < 7, so the chain
    // moves on to the nails instead.
    if (i + 1 < kPieces) {
        c.push_back({3.3, [this, i] { offer(Family::Pieces, i + 1, Busy::Clear); }});
    } else {  // the house stands: the hoof with its nails comes
        c.push_back({3.3, [this] { play(mainTimeline, "NailitemCome", false); }});
        // Two seconds after NailitemCome starts, so the nail is not offered at the moment its
        // animation begins.
        c.push_back({5.3, [this] { offer(Family::Nails, 0, Busy::Clear); }});
    }
    return c;
}

// Nails 0 and 1 share one form, with the name built from the index: nail 1 plays "NailDrop1" and
// then offers nail 2. Nail 2 leads on to the tools and has its own, longer chain.
Steps GamePlaySceneTreatment::nailChain(int i) {
    if (i + 1 < kNails) {
        return {
            {0.0, [this, i] { play(mainTimeline, numbered("NailDrop", i), false); }},
            {0.3, [this] { music.playEffect("sounds/pick-steel.mp3"); }},
            {1.3, [this] { completionJingle(); }},
            {1.3, [this] { cheer(); }},
            {3.3, [this, i] { offer(Family::Nails, i + 1, Busy::Clear); }},
        };
    }
    // The last nail: a twinkle loops until the jingle's stop of all effects cuts it.
    return {
        {0.0, [this] { play(mainTimeline, "NailDrop2", false); }},
        {0.3333, [this] { music.playEffect("sounds/bone-fine.mp3", true); }},
        {2.3333, [this] { completionJingle(); }},
        {2.3333, [this] {
             cheer();
             play(mainTimeline, "DeerMove", false);
         }},
        {4.3333, [this] {
             // sceneBusy is cleared here, ahead of the offer, which is why the offer two seconds
             // later can use Busy::Keep.
             sceneBusy = false;
             play(toolTimeline, "itemCome", false);
         }},
        {6.3333, [this] {
             // Read two seconds after itemCome starts, so the homes are where that animation has
             // brought the buttons, not where they stood at set-up. This must precede the offer,
             // because the bandage's drop puts its button back at toolHome[0].
             for (int k = 0; k < kTools; ++k)
                 if (btn[k]) toolHome[k] = btn[k]->getPosition();
             offer(Family::Tools, 0, Busy::Keep);
         }},
    };
}

// The tools do not run straight through: 0, 1 and 2 follow each other, the x-ray hands over to
// bone 0, and the last bone returns to tool 3, followed by 4 and 5.
Steps GamePlaySceneTreatment::toolChain(int k) {
    // Plays the fawn's pose once. Rows run after this function has returned, so they must capture
    // this helper by value; a reference would dangle.
    auto patientAnswers = [this] { play(pose[2], "MainAni", false); };
    auto tools = [this](const char* name) { return [this, name] { play(toolTimeline, name, false); }; };
    switch (k) {
        case 0:  // bandage
            return {
                {0.0, [this] {
                     // The button is moved home and scaled back while hidden, so that when the
                     // next tool's chain shows it again it is already at rest in the tray.
                     if (Node* b = btn[0]) {
                         b->setVisible(false);
                         b->setPosition(toolHome[0]);
                         b->setScale(0.41f);
                     }
                     play(toolTimeline, "btnDrop0", false);
                 }},
                {0.3, [this] { music.playEffect("sounds/bandage-apply.mp3"); }},
                {1.3, [this, patientAnswers] {
                     patientAnswers();
                     completionJingle();
                 }},
                {1.3, [this] { cheer(); }},
                {3.3, [this] { offer(Family::Tools, 1, Busy::Clear); }},
            };
        case 1:  // blood-pressure machine, from the tap
            // The working animation loops and would not end by itself; the row at 4.0 replaces it
            // with BpMachineOut on the same timeline.
            return {
                {0.0, [this] { play(toolTimeline, "BpMachineWorking", true); }},
                {4.0, [this, patientAnswers] {
                     // Any effect still sounding is stopped before the jingle starts, the same
                     // order completionJingle keeps.
                     music.stopAllEffect();
                     play(toolTimeline, "BpMachineOut", false);
                     music.playEffect("sounds/completion-sound-1.mp3");
                     patientAnswers();
                 }},
                {4.0, [this] { cheer(); }},
                {6.0, [this] {
                     play(toolTimeline, "BpMachineOut", false);
                     // the last tool picked up (the bandage) back in the tray, where its drop left it
                     if (Node* b = btn[currentTool]) b->setVisible(true);
                 }},
                {7.0, [this] { offer(Family::Tools, 2, Busy::Clear); }},
            };
        case 2:  // x-ray
            return {
                {0.0, tools("btnDrop2")},
                {0.3, [this] { music.playEffect("sounds/x-ray.mp3"); }},
                {1.3, [this, patientAnswers] {
                     patientAnswers();
                     completionJingle();
                 }},
                {1.3, [this] { cheer(); }},
                {3.3, [this] {
                     // The fade takes one second from 3.3, so the x-ray is fully shown at 4.3,
                     // just when the bone tray starts to come in.
                     if (boneBg) boneBg->runAction(FadeIn::create(1.0));
                 }},
                {4.3, [this] { play(boneTimeline, "TrayCome", false); }},
                {5.3, [this] { offer(Family::Bones, 0, Busy::Keep); }},
            };
        case 3:  // injection
            return {
                {0.0, tools("InjectionApply")},
                {0.5, [] {}},
                {2.0, [this, patientAnswers] {
                     patientAnswers();
                     completionJingle();
                 }},
                {2.0, [this] { cheer(); }},
                {4.0, [this] { offer(Family::Tools, 4, Busy::Clear); }},
            };
        case 4:  // syrup
            // The fawn answers at 0.5 together with the drinking sound, not with the jingle as for
            // the other tools. The jingle at 2.0 cuts that sound if it is still running.
            return {
                {0.0, tools("SyrepDrink")},
                {0.5, [this, patientAnswers] {
                     music.playEffect("sounds/eatingdrink.mp3");
                     patientAnswers();
                 }},
                {2.0, [this] { completionJingle(); }},
                {2.0, [this] { cheer(); }},
                {4.0, [this] { offer(Family::Tools, 5, Busy::Clear); }},
            };
        // Takes tool 5, the last. It has no jingle, cheer or offer: the next move is the child's
        // choice of a colour.
        default:  // grid remover, from the tap: the palette comes in
            return {
                {0.0, tools("RemoveGrid")},
                {1.0, [this] {
                     // Touches are held off for one second while the palette's animation starts,
                     // and the row at 2.0 frees them.
                     sceneBusy = true;
                     play(mainTimeline, "ColourgridCome", false);
                 }},
                {2.0, [this] { sceneBusy = false; }},
            };
    }
}

// The first four rows are the same for each bone; only what follows the cheer depends on the
// index.
Steps GamePlaySceneTreatment::boneChain(int i) {
    Steps c{
        {0.0, [this, i] { play(boneTimeline, numbered("BoneDrop", i), false); }},
        {0.3, [this] { music.playEffect("sounds/bone-fine.mp3"); }},
        {1.3, [this] { completionJingle(); }},
        {1.3, [this] { cheer(); }},
    };
    switch (i) {
        case 0: c.push_back({3.3, [this] { offer(Family::Bones, 1, Busy::Clear); }}); break;
        case 1:  // the second tray brings bones 2 and 3
            c.push_back({3.3, [this] { play(boneTimeline, "TrayRemove", false); }});
            // Bone 2 waits 1.5 s after TrayRemove starts (3.3 + 1.5 = 4.8), where bones 1 and 3
            // are offered directly at 3.3.
            c.push_back({4.8, [this] { offer(Family::Bones, 2, Busy::Clear); }});
            break;
        case 2: c.push_back({3.3, [this] { offer(Family::Bones, 3, Busy::Clear); }}); break;
        default:
            c.push_back({3.3, [this] { play(boneTimeline, "RemoveTray1", false); }});
            c.push_back({4.3, [this] {
                             // Undoes the x-ray chain's fade-in. It runs from 4.3 to 5.3, so the
                             // x-ray is gone half a second before the injection is offered at 5.8.
                             if (boneBg) boneBg->runAction(FadeOut::create(1.0));
                             play(toolTimeline, "RemoveXray", false);
                         }});
            // Back to the tool family, which the x-ray left at tool 2. Busy::Keep will do, since
            // cheer cleared sceneBusy at 1.3.
            c.push_back({5.8, [this] { offer(Family::Tools, 3, Busy::Keep); }});
            break;
    }
    return c;
}

}  // namespace game
