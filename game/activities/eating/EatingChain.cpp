/*
 * Holds the eating scene's script as a fixed table, put together from small helpers that each make
 * one kind of move. The at helper stamps a time on a group of moves, join strings the groups into
 * one list, and reward adds the shared ending. The gates hold the chain together: each row opens
 * exactly one gate in its last group, and it is the one the next row tests, except that the last
 * row opens the first food. A row that opened none would leave the child stuck there.
 */
#include "game/activities/eating/EatingChain.h"

#include <initializer_list>

namespace game {

namespace {

using Kind = EatingMove::Kind;
using Track = EatingTrack;
using Gate = EatingGate;
using Target = EatingTarget;
using StepKind = EatingStepKind;
using Moves = std::vector<EatingMove>;

// The move keeps only the pointer to name, so the text must live as long as the table, as a string
// literal does. Fields that a kind does not use keep their defaults, and doMove does not read
// them.
EatingMove play(Track track, const char* name, bool loop = false) {
    EatingMove m{Kind::Play};
    m.track = track;
    m.name = name;
    m.loop = loop;
    return m;
}
EatingMove hold(Track track, int frame) {
    EatingMove m{Kind::Hold};
    m.track = track;
    m.frame = frame;
    return m;
}
EatingMove hand(float x, float y, HintFrom from) {
    EatingMove m{Kind::ShowHand};
    m.hint = {{x, y}, from};
    return m;
}
// There is no move that closes a gate: the scene closes a row's own gate as its step starts.
EatingMove open(Gate gate) {
    EatingMove m{Kind::Open};
    m.gate = gate;
    return m;
}
// Loops until a later step holds the item bar at a frame, which the set-ups and the table step do
// before their moves.
EatingMove barCalls(const char* name) { return play(Track::ItemBar, name, true); }

// The moves that come together `seconds` into the step.
Moves at(double seconds, Moves moves) {
    // Overwrites any time already set, so times count from the start of the step and nested calls
    // do not add up.
    for (EatingMove& m : moves) m.at = seconds;
    return moves;
}

// Nothing is sorted here: the groups have to be passed in order of time, and moves of equal time
// keep the order they were written in.
Moves join(std::initializer_list<Moves> groups) {
    Moves all;
    for (const Moves& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
}

constexpr double kPlay = EatingChain::kPlaySeconds;
constexpr double kRide = EatingChain::kRideSeconds;
constexpr double kGate = EatingChain::kBeforeGate;

// The shared ending of every play, at `seconds`: a voice, the burst and its sound; a second
// later `next` (the hand shown again and/or the next gate).
Moves reward(double seconds, Moves next) {
    // After a play this puts the voice and the burst at 6.6666 s and next at 7.6666 s; after a car
    // ride, at 3.333 s and 4.333 s.
    return join({at(seconds, {{Kind::Expression}, {Kind::Success}}), at(seconds + kGate, std::move(next))});
}

// The ball and the hoop at the fawn's feet, shown from the left, where the rug is free.
EatingMove ballHint() { return hand(555.f, 135.f, HintFrom::Left); }
EatingMove hoopHint() { return hand(600.f, 150.f, HintFrom::Left); }

}  // namespace

// Traced through the ball: tapping the second button holds the deer's pose at frame 550, and 1 s
// later the hand shows and DeerBall1 opens. The first play opens DeerBall2 at 7.6666 s and the
// second opens ItemButton3. Both plays have the same target, so only their gates tell them apart.
const std::array<EatingRow, EatingChain::kRows>& EatingChain::rows() {
    // Built on the first call and kept until the program ends; the scene holds pointers to the
    // rows and references to their moves. kRows has to match the number of entries: too many do
    // not compile, but too few leave blank rows at the end.
    static const std::array<EatingRow, kRows> table{{
        // ---- frisbee, with the girl ----
        {Target::ItemButton1, Gate::ItemButton1, StepKind::SetUp, "frisbee set-up",
         join({at(0, {hold(Track::GirlPose, 550)}),
               at(kGate, {hand(242.f, 250.f, HintFrom::Right), open(Gate::GirlFrisbee)})})},
        {Target::Girl, Gate::GirlFrisbee, StepKind::Play, "frisbee throw",
         join({at(0, {play(Track::GirlPose, "frisbeeAni"), play(Track::DeerPose, "MainAni")}),
               at(kPlay, {play(Track::GirlPose, "MainAni")}),
               reward(kPlay, {barCalls("btnAni2"), open(Gate::ItemButton2)})})},
        // ---- ball ----
        {Target::ItemButton2, Gate::ItemButton2, StepKind::SetUp, "ball set-up",
         join({at(0, {hold(Track::DeerPose, 550)}), at(kGate, {ballHint(), open(Gate::DeerBall1)})})},
        {Target::Deer, Gate::DeerBall1, StepKind::Play, "first ball play",
         join({at(0, {play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "ballAni")}),
               reward(kPlay, {ballHint(), open(Gate::DeerBall2)})})},
        {Target::Deer, Gate::DeerBall2, StepKind::Play, "second ball play",
         join({at(0, {play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "ballAni")}),
               at(kPlay, {hold(Track::DeerPose, 250)}),
               reward(kPlay, {barCalls("btnAni3"), open(Gate::ItemButton3)})})},
        // ---- hoop ----
        {Target::ItemButton3, Gate::ItemButton3, StepKind::SetUp, "hoop set-up",
         join({at(0, {hold(Track::DeerPose, 750)}), at(kGate, {hoopHint(), open(Gate::DeerHolo1)})})},
        {Target::Deer, Gate::DeerHolo1, StepKind::Play, "first hoop play",
         join({at(0, {play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "holoAni")}),
               reward(kPlay, {hoopHint(), open(Gate::DeerHolo2)})})},
        {Target::Deer, Gate::DeerHolo2, StepKind::Play, "second hoop play",
         join({at(0, {play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "holoAni")}),
               at(kPlay, {hold(Track::DeerPose, 250)}),
               reward(kPlay, {barCalls("btnAni4"), open(Gate::ItemButton4)})})},
        // ---- car ----
        {Target::ItemButton4, Gate::ItemButton4, StepKind::SetUp, "car arrival",
         join({at(0, {play(Track::Main, "carComeIn")}),
               at(kGate, {hand(201.f, 156.f, HintFrom::Above), open(Gate::Car1)})})},
        {Target::Car, Gate::Car1, StepKind::Play, "first car ride",
         join({at(0, {play(Track::Main, "carMove1"), play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "MainAni")}),
               reward(kRide, {hand(785.f, 150.f, HintFrom::Above), open(Gate::Car2)})})},
        {Target::Car, Gate::Car2, StepKind::Play, "second car ride",
         join({at(0, {play(Track::Main, "carMove2"), play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "MainAni")}),
               reward(kRide, {barCalls("btnAni5"), open(Gate::ItemButton5)})})},
        // ---- the table with the foods ----
        {Target::ItemButton5, Gate::ItemButton5, StepKind::Table, "table arrival",
         join({at(0, {play(Track::Main, "tableCome")}),
               at(kGate, {play(Track::Main, "foodAni1", true), open(Gate::Food1), {Kind::RecordFoodHomes}})})},
    }};
    return table;
}

}  // namespace game
