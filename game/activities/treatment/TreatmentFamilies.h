#pragma once
// The treatment scene's four drag families as data: the house pieces, the nails, the tools
// (four dragged, two tapped) and the bones. One mechanism picks the open member up, carries
// it, drops it on the move whose box first touches its target's box, or snaps it home when
// the finger lets go short. What each finished member does next is its chain: (time, step)
// rows counted from the drop or the tap, written in TreatmentChains.cpp like the tables they
// come from.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Timeline;
}  // namespace engine

namespace game {

class GamePlaySceneTreatment;

struct ChainStep {
    double at;  // seconds from the drop or the tap
    std::function<void(GamePlaySceneTreatment&)> run;
};
using Chain = std::vector<ChainStep>;

struct DragMember {
    bool tapped = false;            // the blood-pressure machine and the grid remover
    std::optional<float> inHand;    // dragged tools: the scale while carried ...
    std::optional<float> tray;      // ... and at rest in the tray
    Chain chain;                    // after the drop or the tap
};

struct DragFamily {
    using Scene = GamePlaySceneTreatment;
    template <class T>
    using Of = std::span<T> (*)(Scene&);

    enum Index { kPieces, kNails, kTools, kBones, kCount };

    const char* name;
    Of<engine::Node*> carried;
    Of<engine::Node*> target;
    engine::Timeline* (*timeline)(Scene&);
    Of<bool> open;
    Of<bool> dragging;
    int& (*current)(Scene&);
    Of<engine::Vec2> home;
    const char* pickUpStem;  // + member: played once at the pick-up
    const char* hintStem;    // + member: looping while the member waits
    bool showsTarget;        // the house pieces show their place while carried
    std::vector<DragMember> members;

    // The table, in the order touches test the families.
    static const std::array<DragFamily, kCount>& table();

    // Opens member `m`: its hint loops and it may be picked up; `clearBusy` first frees the
    // scene's touches where the row says so.
    enum class Busy { Keep, Clear };
    void offer(Scene& s, int m, Busy busy) const;
};

// The chains of one family's members, in member order (TreatmentChains.cpp).
std::vector<Chain> pieceChains();
std::vector<Chain> nailChains();
std::vector<Chain> toolChains();
std::vector<Chain> boneChains();

}  // namespace game
