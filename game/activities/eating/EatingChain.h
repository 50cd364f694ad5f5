#pragma once
// The eating scene's chain as data: the twelve taps of the play items in the order a began
// touch tests them (what is tapped, the gate that lets it through, the step it starts), and
// each step of the frisbee, the ball, the hoop ("holo"), the car and the table as its moves,
// each at its time from the tap. The scene plays a row's moves as one chain of timed steps.

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/frame/HintPoint.h"

namespace game {

// Every gate of the scene; the nine foods' gates are `foodOpen`.
enum class EatingGate {
    ItemButton1, ItemButton2, ItemButton3, ItemButton4, ItemButton5,
    GirlFrisbee, DeerBall1, DeerBall2, DeerHolo1, DeerHolo2, Car1, Car2,
    Food1,
};

// What a row's tap must hit.
enum class EatingTarget { ItemButton1, ItemButton2, ItemButton3, ItemButton4, ItemButton5, Girl, Deer, Car };

// The timelines a step plays on.
enum class EatingTrack { Main, ItemBar, GirlPose, DeerPose };

// One move of a step, `at` seconds after the tap's next frame (when the step's chain starts).
struct EatingMove {
    enum class Kind {
        Play,        // `track` plays `name` (looping if `loop`)
        Hold,        // `track` goes to `frame` and holds it
        Expression,  // one of the nine voice reactions
        Success,     // the burst restarts, "sounds/completion.mp3"
        ShowHand,    // the hint hand at `hint`
        Open,        // `gate` opens
        RecordFoodHomes,  // every food's place now is where a released one slides back to
    };
    Kind kind;
    double at = 0.0;
    EatingTrack track = EatingTrack::Main;
    const char* name = nullptr;
    bool loop = false;
    int frame = 0;
    HintPoint hint{};
    EatingGate gate = EatingGate::ItemButton1;
};

// How a step begins before its moves: a set-up rests the item bar (its call for attention
// stops), a play hides the hint hand, the table sends the bar away (frame 0).
enum class EatingStepKind { SetUp, Play, Table };

struct EatingRow {
    EatingTarget target;
    EatingGate gate;
    EatingStepKind kind;
    const char* step;  // what the child sees start (the scene logs it)
    std::vector<EatingMove> moves;  // in order of time
};

struct EatingChain {
    static constexpr int kBarRestFrame = 50;
    static constexpr int kBarAwayFrame = 0;
    static constexpr double kPlaySeconds = 6.6666;  // frisbee, ball and hoop
    static constexpr double kRideSeconds = 3.333;   // the car
    static constexpr double kBeforeGate = 1.0;

    // The thirteenth row, the foods, is the feeding's own (EatingFeeding.cpp).
    static constexpr int kRows = 12;
    static const std::array<EatingRow, kRows>& rows();
};

}  // namespace game
