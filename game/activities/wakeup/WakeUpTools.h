#pragma once
// The wake-up scene's carried tools as data: the nine rubbing tools and the rinsing glass.
// While a held tool overlaps its drop zone, every touch-move is one rub step: its picture
// layers change by one step of opacity and the progress fill grows by 0.004; the step after
// the bar is full finishes the job. The glass has no layers and finishes at its first contact.
// The carrying itself (pick-up, the drop rule, the way home) is the toolkit's playfield.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/frame/HintPoint.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace game {

class GamePlaySceneWakeUp;

struct WakeUpTool {
    using Scene = GamePlaySceneWakeUp;
    using NodeOf = engine::Node* (*)(Scene&);
    using EmitterOf = engine::ParticleSystem* (*)(Scene&);
    using FlagOf = bool& (*)(Scene&);
    using Act = void (*)(Scene&);

    // The table's order is the order touches test them: brush, glass, ear cleaner, circle
    // remover, soap, shower, towel, pencils 1 to 3.
    enum Index { kBrush, kGlass, kERemover, kCRemover, kSoap, kShower, kTowel, kPencil1, kPencil2, kPencil3, kCount };

    // How the tool is shown while held.
    enum class Pose {
        MainFrame,      // the main timeline holds `heldFrame`
        TaskBarButton,  // the task bar holds frame 50; the button's icon hides, the tool shows
        StopOwnActions, // the glass: its pulse stops
    };
    // How the tool is offered again after a release.
    enum class Offer { MainTimeline, TaskBar, Pulse };

    struct Fade {
        NodeOf layer;
        int step;                 // opacity change per rub step (8-bit arithmetic)
        std::uint8_t finalValue;  // when the job is finished
    };
    // A row of the closing chain: seconds from the finishing move.
    struct Closing {
        double at;
        Act run;
    };

    NodeOf node;
    NodeOf touchTarget;  // the node a touch picks the tool up by
    FlagOf open;
    Pose pose;
    int heldFrame;      // Pose::MainFrame
    int taskButton;     // Pose::TaskBarButton: index of the button, 0-based
    HintPoint hint;  // where the hint hand points while it is held
    NodeOf zone;
    std::vector<std::string> sounds;  // looping while it rubs
    EmitterOf emitter;                // nullptr: none
    std::vector<Fade> fades;          // empty: finishes at the first contact
    engine::Vec2 home;
    std::optional<float> heldRotation;  // the shower turns while held ...
    std::optional<float> restRotation;  // ... and nearly upright at home
    Offer offer;
    const char* offerAnimation;  // Offer::MainTimeline and Offer::TaskBar
    bool returnsHomeWhenDone;    // then it is home (kHome) before the closing rows go on
    std::vector<Closing> closing;

    // The way home of a tool, let go or done.
    static constexpr double kHome = 0.2;

    static const std::array<WakeUpTool, kCount>& table();
};

}  // namespace game
