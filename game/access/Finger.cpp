/*
 * Plays a lent finger's touches through the dispatcher, spread over steps. press and lift send
 * theirs at once, while glideTo, rubAt and sweep only store a plan that step carries out: a
 * pending lift first, then the glide's points, then the rub. A rub to follow a glide is therefore
 * asked for after glideTo, which clears any earlier one.
 */
#include "game/access/Finger.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"

namespace game {

using namespace engine;

namespace {
constexpr float kRubReach = 8.f;   // a rub goes this far to each side of the spot
constexpr float kSweepStep = 14.f; // a painting sweep moves this far a step ...
constexpr float kSweepRow = 28.f;  // ... along rows this far apart
}  // namespace

bool Finger::press(Vec2 p) {
    down_ = true;
    at_ = p;
    path_.clear();
    liftNext_ = false;
    rub_ = Rub::None;
    delivering_ = true;
    const bool kept = events_.dispatchTouch(TouchPhase::Began, p);
    delivering_ = false;
    return kept;
}

void Finger::move(Vec2 p) {
    at_ = p;
    delivering_ = true;
    events_.dispatchTouch(TouchPhase::Moved, p);
    delivering_ = false;
}

void Finger::lift() {
    if (!down_) return;
    // Cleared before the dispatch, so a listener that calls lift again during Ended finds nothing
    // to lift.
    down_ = false;
    ++lifts_;
    path_.clear();
    liftNext_ = false;
    rub_ = Rub::None;
    delivering_ = true;
    events_.dispatchTouch(TouchPhase::Ended, at_);
    delivering_ = false;
}

// Sends no Ended and leaves lifts_ as it was, unlike lift.
void Finger::forget() {
    down_ = false;
    path_.clear();
    liftNext_ = false;
    rub_ = Rub::None;
}

void Finger::glideTo(Vec2 p, int steps, Then then) {
    path_.clear();
    steps = std::max(1, steps);
    const Vec2 from = at_;
    for (int i = steps; i >= 1; --i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        // Stored last first, so step can pop from the back: 0 to 80 in 4 steps is kept as 80, 60,
        // 40, 20. The last point is p itself, free of rounding.
        path_.push_back(i == steps ? p : from + (p - from) * k);
    }
    then_ = then;
    rub_ = Rub::None;
}

void Finger::rubAt(Vec2 spot) {
    rub_ = Rub::Spot;
    spot_ = spot;
    rubStep_ = 0;
}

void Finger::sweep(Rect area) {
    rub_ = Rub::Area;
    // Inside the area's edges, so every move stays over it.
    const float mx = area.size.width * 0.15f, my = area.size.height * 0.15f;
    area_ = {area.origin.x + mx, area.origin.y + my, area.size.width - 2 * mx, area.size.height - 2 * my};
    rubStep_ = 0;
}

void Finger::step() {
    if (!down_) return;
    if (liftNext_) {
        lift();
        return;
    }
    if (!path_.empty()) {
        const Vec2 next = path_.back();
        path_.pop_back();
        move(next);
        // The lift comes in the same step as the last move.
        if (path_.empty() && then_ == Then::Lift) lift();
        return;
    }
    switch (rub_) {
        case Rub::None: return;
        case Rub::Spot:
            move({spot_.x + ((rubStep_++ % 2 == 0) ? kRubReach : -kRubReach), spot_.y});
            return;
        case Rub::Area: {
            // Row by row, to and fro, top to bottom and up again.
            const int perRow = std::max(1, static_cast<int>(area_.size.width / kSweepStep));
            const int rows = std::max(1, static_cast<int>(area_.size.height / kSweepRow) + 1);
            const int n = rubStep_++;
            // An area 140 by 56 after the inset has 10 moves a row and 3 rows, so r runs 0, 1, 2,
            // 2, 1, 0 and repeats.
            const int row = (n / perRow) % (2 * rows);
            const int along = n % perRow;
            const int r = row < rows ? row : 2 * rows - 1 - row;
            const float x = (r % 2 == 0) ? area_.minX() + along * kSweepStep : area_.maxX() - along * kSweepStep;
            move({x, area_.maxY() - r * kSweepRow});
            return;
        }
    }
}

}  // namespace game
