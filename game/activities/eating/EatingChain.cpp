#include "game/activities/eating/EatingChain.h"

namespace game {

namespace {

using Kind = EatingMove::Kind;
using Track = EatingTrack;
using Gate = EatingGate;
using Target = EatingTarget;
using StepKind = EatingStepKind;
using Moves = std::vector<EatingMove>;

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
EatingMove wait(double seconds) {
    EatingMove m{Kind::Wait};
    m.seconds = seconds;
    return m;
}
EatingMove hand(float x, float y, HintFrom from) {
    EatingMove m{Kind::ShowHand};
    m.hint = {{x, y}, from};
    return m;
}
EatingMove open(Gate gate) {
    EatingMove m{Kind::Open};
    m.gate = gate;
    return m;
}
EatingMove barCalls(const char* name) { return play(Track::ItemBar, name, true); }

// The shared ending of every play: a voice, the burst and its sound, a second's pause, then
// `next` (the hand shown again and/or the next gate).
Moves reward(Moves next) {
    Moves m{{Kind::Expression}, {Kind::Success}, wait(EatingChain::kBeforeGate)};
    m.insert(m.end(), next.begin(), next.end());
    return m;
}

Moves join(Moves a, const Moves& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr double kPlay = EatingChain::kPlaySeconds;
constexpr double kRide = EatingChain::kRideSeconds;
constexpr double kGate = EatingChain::kBeforeGate;

// The ball and the hoop at the fawn's feet, shown from the left, where the rug is free.
EatingMove ballHint() { return hand(555.f, 135.f, HintFrom::Left); }
EatingMove hoopHint() { return hand(600.f, 150.f, HintFrom::Left); }

}  // namespace

const std::array<EatingRow, EatingChain::kRows>& EatingChain::rows() {
    static const std::array<EatingRow, kRows> table{{
        // ---- frisbee, with the girl ----
        {Target::ItemButton1, Gate::ItemButton1, StepKind::SetUp, "frisbee set-up",
         {hold(Track::GirlPose, 550), wait(kGate), hand(242.f, 250.f, HintFrom::Right), open(Gate::GirlFrisbee)}},
        {Target::Girl, Gate::GirlFrisbee, StepKind::Play, "frisbee throw",
         join({play(Track::GirlPose, "frisbeeAni"), play(Track::DeerPose, "MainAni"), wait(kPlay),
               play(Track::GirlPose, "MainAni")},
              reward({barCalls("btnAni2"), open(Gate::ItemButton2)}))},
        // ---- ball ----
        {Target::ItemButton2, Gate::ItemButton2, StepKind::SetUp, "ball set-up",
         {hold(Track::DeerPose, 550), wait(kGate), ballHint(), open(Gate::DeerBall1)}},
        {Target::Deer, Gate::DeerBall1, StepKind::Play, "first ball play",
         join({play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "ballAni"), wait(kPlay)},
              reward({ballHint(), open(Gate::DeerBall2)}))},
        {Target::Deer, Gate::DeerBall2, StepKind::Play, "second ball play",
         join({play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "ballAni"), wait(kPlay),
               hold(Track::DeerPose, 250)},
              reward({barCalls("btnAni3"), open(Gate::ItemButton3)}))},
        // ---- hoop ----
        {Target::ItemButton3, Gate::ItemButton3, StepKind::SetUp, "hoop set-up",
         {hold(Track::DeerPose, 750), wait(kGate), hoopHint(), open(Gate::DeerHolo1)}},
        {Target::Deer, Gate::DeerHolo1, StepKind::Play, "first hoop play",
         join({play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "holoAni"), wait(kPlay)},
              reward({hoopHint(), open(Gate::DeerHolo2)}))},
        {Target::Deer, Gate::DeerHolo2, StepKind::Play, "second hoop play",
         join({play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "holoAni"), wait(kPlay),
               hold(Track::DeerPose, 250)},
              reward({barCalls("btnAni4"), open(Gate::ItemButton4)}))},
        // ---- car ----
        {Target::ItemButton4, Gate::ItemButton4, StepKind::SetUp, "car arrival",
         {play(Track::Main, "carComeIn"), wait(kGate), hand(201.f, 156.f, HintFrom::Above), open(Gate::Car1)}},
        {Target::Car, Gate::Car1, StepKind::Play, "first car ride",
         join({play(Track::Main, "carMove1"), play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "MainAni"),
               wait(kRide)},
              reward({hand(785.f, 150.f, HintFrom::Above), open(Gate::Car2)}))},
        {Target::Car, Gate::Car2, StepKind::Play, "second car ride",
         join({play(Track::Main, "carMove2"), play(Track::GirlPose, "MainAni"), play(Track::DeerPose, "MainAni"),
               wait(kRide)},
              reward({barCalls("btnAni5"), open(Gate::ItemButton5)}))},
        // ---- the table with the foods ----
        {Target::ItemButton5, Gate::ItemButton5, StepKind::Table, "table arrival",
         {play(Track::Main, "tableCome"), wait(kGate), play(Track::Main, "foodAni1", true), open(Gate::Food1),
          {Kind::RecordFoodHomes}}},
    }};
    return table;
}

}  // namespace game
