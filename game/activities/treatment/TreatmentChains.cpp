// What every finished member of the four families does next, as (time, step) rows counted
// from its drop (or, for the two tapped tools, from the tap). Each chain ends by opening the
// next target of the stage order, so no two are open at once.

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "game/activities/treatment/GamePlaySceneTreatment.h"
#include "game/activities/treatment/TreatmentFamilies.h"

namespace game {

using namespace engine;

namespace {

using Scene = GamePlaySceneTreatment;
using Busy = DragFamily::Busy;
using Step = std::function<void(Scene&)>;

// Local to this file through the unnamed namespace, so it does not clash with the helper of the
// same name in the scene's source.
std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// ---- the steps the tables are made of ----
Step effect(const char* file) {
    // Captures the pointer, not the text. The callers pass string literals, which last for the
    // whole run; the buffer of a temporary string would be gone when the step runs. The same holds
    // for the three animation helpers below.
    return [file](Scene& s) { s.music.playEffect(file); };
}
void jingle(Scene& s) { s.completionJingle(); }
void cheer(Scene& s) { s.cheer(); }
// Plays once on the third character's pose timeline, leaving its breathing loop alone.
void patientAnswers(Scene& s) { Scene::play(s.pose[2], "MainAni", false); }
Step mainPlays(const char* name) {
    return [name](Scene& s) { Scene::play(s.mainTimeline, name, false); };
}
Step toolsPlay(const char* name) {
    return [name](Scene& s) { Scene::play(s.toolTimeline, name, false); };
}
Step bonesPlay(const char* name) {
    return [name](Scene& s) { Scene::play(s.boneTimeline, name, false); };
}
Step offer(DragFamily::Index family, int member, Busy busy) {
    // The family table is looked up when the step runs, not when the chain is built, so building
    // the chains does not depend on the table.
    return [=](Scene& s) { DragFamily::table()[family].offer(s, member, busy); };
}
// Takes a function that makes the fade, not a finished action: an action is owned by a unique_ptr,
// which a copyable std::function cannot hold, and each run needs a new one.
Step xrayPanel(std::unique_ptr<ActionInterval> (*fade)(double)) {
    return [fade](Scene& s) {
        if (s.boneBg) s.boneBg->runAction(fade(1.0));
    };
}
// These two wrappers give both fades the one signature that xrayPanel expects.
std::unique_ptr<ActionInterval> fadeIn(double d) { return FadeIn::create(d); }
std::unique_ptr<ActionInterval> fadeOut(double d) { return FadeOut::create(d); }

}  // namespace

std::vector<Chain> pieceChains() {
    std::vector<Chain> chains;
    for (int i = 0; i < Scene::kPieces; ++i) {
        // Jingle stands before cheer although both are at 1.3: equal times run in row order, and
        // the jingle stops all effects, so the other order would cut the cheer's voice.
        Chain c{
            {0.0, [i](Scene& s) {
                 // The dragged piece and its dummy disappear as the house timeline starts the drop
                 // animation with the same number.
                 for (Node* n : {s.item[i], s.dummy[i]})
                     if (n) n->setVisible(false);
                 Scene::play(s.houseTimeline, numbered("itemDrop", i), false);
             }},
            {0.3, effect("sounds/join-bone.mp3")},
            {1.3, jingle},
            {1.3, cheer},
        };
        // Pieces 0 to 5 offer their successor at 3.3. Piece 6 has none: it plays the hoof's
        // entrance at 3.3 and offers nail 0 two seconds later.
        if (i + 1 < Scene::kPieces) {
            c.push_back({3.3, offer(DragFamily::kPieces, i + 1, Busy::Clear)});
        } else {  // the house stands: the hoof with its nails comes
            c.push_back({3.3, mainPlays("NailitemCome")});
            c.push_back({5.3, offer(DragFamily::kNails, 0, Busy::Clear)});
        }
        chains.push_back(std::move(c));
    }
    return chains;
}

std::vector<Chain> nailChains() {
    std::vector<Chain> chains;
    // Stops before the last nail, so with three nails this covers 0 and 1; the third gets its own
    // chain below.
    for (int i = 0; i + 1 < Scene::kNails; ++i) {
        chains.push_back({
            {0.0, [i](Scene& s) { Scene::play(s.mainTimeline, numbered("NailDrop", i), false); }},
            {0.3, effect("sounds/pick-steel.mp3")},
            {1.3, jingle},
            {1.3, cheer},
            {3.3, offer(DragFamily::kNails, i + 1, Busy::Clear)},
        });
    }
    // The last nail: a twinkle loops until the jingle's stop of all effects cuts it.
    chains.push_back({
        {0.0, mainPlays("NailDrop2")},
        {0.3333, [](Scene& s) { s.music.playEffect("sounds/bone-fine.mp3", true); }},
        {2.3333, jingle},
        {2.3333, [](Scene& s) {
             s.cheer();
             Scene::play(s.mainTimeline, "DeerMove", false);
         }},
        {4.3333, [](Scene& s) {
             s.sceneBusy = false;
             Scene::play(s.toolTimeline, "itemCome", false);
         }},
        {6.3333, [](Scene& s) {
             // The homes are read two seconds after "itemCome" starts. Read at its start, they
             // would hold the places from which the tray slides in.
             for (int k = 0; k < Scene::kTools; ++k)
                 if (s.btn[k]) s.toolHome[k] = s.btn[k]->getPosition();
             DragFamily::table()[DragFamily::kTools].offer(s, 0, Busy::Keep);
         }},
    });
    return chains;
}

std::vector<Chain> toolChains() {
    // Sized in advance because the chains are assigned by index; the index must match the tool's
    // number in the scene.
    std::vector<Chain> chains(Scene::kTools);
    chains[0] = {  // bandage
        {0.0, [](Scene& s) {
             // Reset to its tray place while hidden; the blood-pressure chain makes it visible
             // again at 6.0.
             if (Node* b = s.btn[0]) {
                 b->setVisible(false);
                 b->setPosition(s.toolHome[0]);
                 b->setScale(0.41f);
             }
             Scene::play(s.toolTimeline, "btnDrop0", false);
         }},
        {0.3, effect("sounds/bandage-apply.mp3")},
        {1.3, [](Scene& s) {
             patientAnswers(s);
             s.completionJingle();
         }},
        {1.3, cheer},
        {3.3, offer(DragFamily::kTools, 1, Busy::Clear)},
    };
    chains[1] = {  // blood-pressure machine, from the tap
        {0.0, [](Scene& s) { Scene::play(s.toolTimeline, "BpMachineWorking", true); }},
        {4.0, [](Scene& s) {
             // "BpMachineWorking" was started as a loop and would not end by itself;
             // "BpMachineOut" replaces it on the same timeline after four seconds.
             s.music.stopAllEffect();
             Scene::play(s.toolTimeline, "BpMachineOut", false);
             s.music.playEffect("sounds/completion-sound-1.mp3");
             patientAnswers(s);
         }},
        {4.0, cheer},
        {6.0, [](Scene& s) {
             Scene::play(s.toolTimeline, "BpMachineOut", false);
             // the last tool picked up (the bandage) back in the tray, where its drop left it
             if (Node* b = s.btn[s.currentTool]) b->setVisible(true);
         }},
        {7.0, offer(DragFamily::kTools, 2, Busy::Clear)},
    };
    // Leads out of the tool family: the panel fades in from 3.3 to 4.3, then the tray comes, and
    // bone 0 is offered at 5.3. The injection is offered by the last bone's chain.
    chains[2] = {  // x-ray
        {0.0, toolsPlay("btnDrop2")},
        {0.3, effect("sounds/x-ray.mp3")},
        {1.3, [](Scene& s) {
             patientAnswers(s);
             s.completionJingle();
         }},
        {1.3, cheer},
        {3.3, xrayPanel(fadeIn)},
        {4.3, bonesPlay("TrayCome")},
        {5.3, offer(DragFamily::kBones, 0, Busy::Keep)},
    };
    chains[3] = {  // injection
        {0.0, toolsPlay("InjectionApply")},
        {0.5, [](Scene&) {}},
        {2.0, [](Scene& s) {
             patientAnswers(s);
             s.completionJingle();
         }},
        {2.0, cheer},
        {4.0, offer(DragFamily::kTools, 4, Busy::Clear)},
    };
    // The drinking sound starts at 0.5 and has until 2.0, when the jingle stops all effects.
    chains[4] = {  // syrup
        {0.0, toolsPlay("SyrepDrink")},
        {0.5, [](Scene& s) {
             s.music.playEffect("sounds/eatingdrink.mp3");
             patientAnswers(s);
         }},
        {2.0, jingle},
        {2.0, cheer},
        {4.0, offer(DragFamily::kTools, 5, Busy::Clear)},
    };
    chains[5] = {  // grid remover, from the tap: the palette comes in
        {0.0, toolsPlay("RemoveGrid")},
        {1.0, [](Scene& s) {
             // sceneBusy is held for one second, from 1.0 to 2.0, while the palette comes in. No
             // family member is offered afterwards, as this is the last tool.
             s.sceneBusy = true;
             Scene::play(s.mainTimeline, "ColourgridCome", false);
         }},
        {2.0, [](Scene& s) { s.sceneBusy = false; }},
    };
    return chains;
}

std::vector<Chain> boneChains() {
    std::vector<Chain> chains;
    // The four rows common to all bones end at 1.3, so the rows appended below must have later
    // times to keep each chain in order.
    for (int i = 0; i < Scene::kBones; ++i) {
        chains.push_back({
            {0.0, [i](Scene& s) { Scene::play(s.boneTimeline, numbered("BoneDrop", i), false); }},
            {0.3, effect("sounds/bone-fine.mp3")},
            {1.3, jingle},
            {1.3, cheer},
        });
    }
    chains[0].push_back({3.3, offer(DragFamily::kBones, 1, Busy::Clear)});
    chains[1].push_back({3.3, bonesPlay("TrayRemove")});  // the second tray brings bones 2 and 3
    // Leaves 1.5 s after the tray animation starts before bone 2 can be taken.
    chains[1].push_back({4.8, offer(DragFamily::kBones, 2, Busy::Clear)});
    chains[2].push_back({3.3, offer(DragFamily::kBones, 3, Busy::Clear)});
    chains[3].push_back({3.3, bonesPlay("RemoveTray1")});
    chains[3].push_back({4.3, [](Scene& s) {
                             // xrayPanel only returns a step; the second pair of parentheses runs
                             // it at once. The fade lasts from 4.3 to 5.3.
                             xrayPanel(fadeOut)(s);
                             Scene::play(s.toolTimeline, "RemoveXray", false);
                         }});
    // Returns to the tool family half a second after the panel has faded out, with the injection
    // as the next target.
    chains[3].push_back({5.8, offer(DragFamily::kTools, 3, Busy::Keep)});
    return chains;
}

}  // namespace game
