#pragma once
// The finger the ways of playing without one lend the child: it touches down, glides along a
// path one move a frame, rubs to and fro over a spot or sweeps over an area while it is told
// to, and lifts, all as the touches a real finger makes (traced the same way).

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class EventDispatcher;
}

namespace game {

class Finger {
public:
    explicit Finger(engine::EventDispatcher& events) : events_(events) {}

    bool isDown() const { return down_; }
    engine::Vec2 at() const { return at_; }
    // A glide or a lift still to come.
    bool busy() const { return !path_.empty() || liftNext_; }
    bool rubbing() const { return rub_ != Rub::None; }
    // True while this finger is delivering a touch (so its touches are known from others).
    bool touching() const { return delivering_; }
    // How often it has lifted (a tap's, a drop's or a rub's end).
    int lifts() const { return lifts_; }

    // Down at `p` now; whether some listener kept the touch.
    bool press(engine::Vec2 p);
    // Up at the next step (a tap).
    void liftNextStep() { liftNext_ = true; }
    // To `p` in `steps` moves, one a step; then up, or it stays down there.
    enum class Then { Lift, Stay };
    void glideTo(engine::Vec2 p, int steps, Then then);
    // From the next step on, a move every step: to and fro across `spot` (a rub), or sweeping
    // row by row over `area` (painting), until stopRub.
    void rubAt(engine::Vec2 spot);
    void sweep(engine::Rect area);
    void stopRub() { rub_ = Rub::None; }
    // Up now where it is.
    void lift();
    // A finger that was down is forgotten (the scene changed under it: its touch is gone).
    void forget();

    // One frame's worth of its moves.
    void step();

private:
    void move(engine::Vec2 p);

    enum class Rub { None, Spot, Area };
    engine::EventDispatcher& events_;
    bool down_ = false;
    bool delivering_ = false;
    bool liftNext_ = false;
    int lifts_ = 0;
    engine::Vec2 at_;
    std::vector<engine::Vec2> path_;  // the glide's points still to come, last first
    Then then_ = Then::Stay;
    Rub rub_ = Rub::None;
    engine::Vec2 spot_;
    engine::Rect area_;
    int rubStep_ = 0;
};

}  // namespace game
