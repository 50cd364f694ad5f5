/*
 * Drives each drag of the treatment scene from one static table whose rows reach the scene's
 * arrays, timelines and flags through small accessor functions. A family row is opened by offer,
 * which sets the member's open flag; pickUp then turns an open member into the family's current,
 * dragging one. While the finger moves, carry places the node and calls drop on contact, and drop
 * hands over to the member's chain. A release without contact goes to snapBack, which leaves the
 * open flag set so the same member can be taken again. The sceneBusy flag is raised by drop and
 * snapBack.
 */
#include "game/activities/treatment/TreatmentFamilies.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/treatment/GamePlaySceneTreatment.h"
#include "game/frame/NodeLookup.h"

namespace game {

using namespace engine;

namespace {

using Scene = GamePlaySceneTreatment;
constexpr double kSnapBack = 0.3;     // the way home ...
constexpr double kSnapSettle = 0.5;   // ... and the hint again this long after the release
constexpr const char* kSelection = "sounds/selection.mp3";

// Members count from 0 and the number is appended as it is, so stem "itemAni" with member 0 gives
// "itemAni0"; the timeline names must use the same base.
std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// Leaves both scales empty, so pickUp and snapBack never rescale these members. Takes the chains
// by value so that each can be moved out instead of copied.
std::vector<DragMember> plain(std::vector<Chain> chains) {
    std::vector<DragMember> out;
    for (Chain& c : chains) out.push_back({false, {}, {}, std::move(c)});
    return out;
}

// Joins two lists by position: row k here belongs to chain k of toolChains(), which must therefore
// supply at least kTools chains. Row 2, for example, is carried at scale 0.35 and goes back to
// 0.15 in the tray. Tapped rows need no scales because they are never carried.
std::vector<DragMember> tools() {
    std::vector<Chain> chains = toolChains();
    struct Use {
        bool tapped;
        std::optional<float> inHand, tray;
    };
    // bandage, blood-pressure machine, x-ray, injection, syrup, grid remover
    const std::array<Use, Scene::kTools> uses{{{false, 1.0f, 0.41f},
                                               {true, {}, {}},
                                               {false, 0.35f, 0.15f},
                                               {false, 0.5f, 0.23f},
                                               {false, 0.81f, 0.51f},
                                               {true, {}, {}}}};
    std::vector<DragMember> out;
    for (int k = 0; k < Scene::kTools; ++k)
        out.push_back({uses[k].tapped, uses[k].inHand, uses[k].tray, std::move(chains[k])});
    return out;
}

// A null on either side counts as no contact, so a member whose target node is absent can be
// carried but never dropped.
bool touches(const Node* a, const Node* b) { return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

}  // namespace

// Built on the first call and shared by every scene object, which is why the rows hold functions
// taking the scene and not pointers into one. The rows must stay in the order of
// DragFamily::Index, and that order also decides which family wins a touch. The array never moves,
// so a delayed callback may keep a pointer to a row.
const std::array<DragFamily, DragFamily::kCount>& DragFamily::table() {
    static const std::array<DragFamily, kCount> families{{
        {"house pieces", [](Scene& s) { return std::span<Node*>(s.item); },
         [](Scene& s) { return std::span<Node*>(s.dummy); }, [](Scene& s) { return s.houseTimeline; },
         [](Scene& s) { return std::span<bool>(s.itemOpen); }, [](Scene& s) { return std::span<bool>(s.itemDragging); },
         [](Scene& s) -> int& { return s.currentItem; }, [](Scene& s) { return std::span<Vec2>(s.itemHome); },
         "itemEmpty", "itemAni", true, plain(pieceChains())},
        {"nails", [](Scene& s) { return std::span<Node*>(s.nail); },
         [](Scene& s) { return std::span<Node*>(s.nailDummy); }, [](Scene& s) { return s.mainTimeline; },
         [](Scene& s) { return std::span<bool>(s.nailOpen); }, [](Scene& s) { return std::span<bool>(s.nailDragging); },
         [](Scene& s) -> int& { return s.currentNail; }, [](Scene& s) { return std::span<Vec2>(s.nailHome); },
         "NailitemEmpty", "NailitemAni", false, plain(nailChains())},
        {"tools", [](Scene& s) { return std::span<Node*>(s.btn); },
         [](Scene& s) { return std::span<Node*>(s.toolDummy); }, [](Scene& s) { return s.toolTimeline; },
         [](Scene& s) { return std::span<bool>(s.toolOpen); }, [](Scene& s) { return std::span<bool>(s.toolDragging); },
         [](Scene& s) -> int& { return s.currentTool; }, [](Scene& s) { return std::span<Vec2>(s.toolHome); },
         "btnEmpty", "btnAni", false, tools()},
        {"bones", [](Scene& s) { return std::span<Node*>(s.crackbone); },
         [](Scene& s) { return std::span<Node*>(s.dummybone); }, [](Scene& s) { return s.boneTimeline; },
         [](Scene& s) { return std::span<bool>(s.boneOpen); }, [](Scene& s) { return std::span<bool>(s.boneDragging); },
         [](Scene& s) -> int& { return s.currentBone; }, [](Scene& s) { return std::span<Vec2>(s.boneHome); },
         "BoneEmpty", "BoneAni", false, plain(boneChains())},
    }};
    return families;
}

// Busy::Keep leaves sceneBusy untouched, for a caller that still has something running.
void DragFamily::offer(Scene& s, int m, Busy busy) const {
    if (busy == Busy::Clear) s.sceneBusy = false;
    Scene::play(timeline(s), numbered(hintStem, m), true);
    open(s)[m] = true;
}

// Takes the first open member under the point. Returns true only when a drag has begun; a tapped
// member starts its chain, yet the result stays false unless a later family is also hit.
bool GamePlaySceneTreatment::pickUp(Vec2 point) {
    for (const DragFamily& family : DragFamily::table()) {
        std::span<bool> open = family.open(*this);
        std::span<Node*> carried = family.carried(*this);
        for (int m = 0; m < static_cast<int>(family.members.size()); ++m) {
            if (!open[m] || !hits(carried[m], point)) continue;
            const DragMember& member = family.members[m];
            music.playEffect(kSelection);
            stop(family.timeline(*this));
            if (member.tapped) {
                // Closed before the chain starts, so a second tap cannot run the same chain again.
                open[m] = false;
                runChain(member.chain);
                break;  // the bones, colours and brush are tested next
            }
            play(family.timeline(*this), numbered(family.pickUpStem, m), false);
            if (family.showsTarget && family.target(*this)[m]) family.target(*this)[m]->setVisible(true);
            if (member.inHand) carried[m]->setScale(*member.inHand);
            // One index per family is enough for carry and snapBack, since a successful pick-up
            // returns at once and leaves the other members alone.
            family.current(*this) = m;
            family.dragging(*this)[m] = true;
            return true;
        }
    }
    return false;
}

void GamePlaySceneTreatment::carry(Vec2 point) {
    for (const DragFamily& family : DragFamily::table()) {
        // The index is used before the dragging flag is tested, so it must be a valid member
        // number even while nothing is carried.
        const int m = family.current(*this);
        Node* node = family.carried(*this)[m];
        if (!family.dragging(*this)[m] || !node) continue;
        node->setPosition(point);
        if (touches(node, family.target(*this)[m])) drop(family, m);
    }
}

void GamePlaySceneTreatment::drop(const DragFamily& family, int m) {
    // Clearing the flag first makes later moves of the same touch skip this member; otherwise
    // every move inside the target's box would start the chain again.
    family.dragging(*this)[m] = false;
    family.open(*this)[m] = false;
    sceneBusy = true;
    runChain(family.members[m].chain);
}

void GamePlaySceneTreatment::snapBack() {
    for (const DragFamily& family : DragFamily::table()) {
        const int m = family.current(*this);
        Node* node = family.carried(*this)[m];
        if (!family.dragging(*this)[m] || !node) continue;
        music.stopAllEffect();
        sceneBusy = true;
        family.dragging(*this)[m] = false;
        if (family.showsTarget && family.target(*this)[m]) family.target(*this)[m]->setVisible(false);
        node->runAction(MoveTo::create(kSnapBack, family.home(*this)[m]));
        const DragFamily* f = &family;
        // The way home takes 0.3 s and this wait 0.5 s, so the node has been at rest for 0.2 s
        // when touches are freed and the hint loops again.
        runAction(Sequence::create(DelayTime::create(kSnapSettle), CallFunc::create([this, f, m, node] {
                                       sceneBusy = false;
                                       // Only dragged tools have a tray scale; the other families
                                       // keep the scale they had.
                                       if (const auto& tray = f->members[m].tray) node->setScale(*tray);
                                       play(f->timeline(*this), numbered(f->hintStem, m), true);
                                   })));
    }
}

}  // namespace game
