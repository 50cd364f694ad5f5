#pragma once
// What a scene offers the child now: a thing to tap, a thing to carry to its target(s), a
// spot to rub, an area to paint. Hints, the reachability tests and the ways of playing
// without a finger (keyboard, switch, gamepad) all read the offers; each ends as the touches
// a finger would make on `thing` (and along to `targets`).

#include <vector>

namespace engine {
class Node;
}

namespace game {

struct Offer {
    enum class Kind {
        Tap,    // touch `thing` and let go
        Carry,  // take `thing`, carry it onto one of `targets`, let go there
        Rub,    // take `thing`, carry it onto `targets`, move it to and fro over the spot
        Paint,  // take `thing`, carry it onto `targets`, sweep it over the whole area
    };
    Kind kind = Kind::Tap;
    engine::Node* thing = nullptr;        // what a touch starts on
    std::vector<engine::Node*> targets;   // Carry, Rub, Paint: where it goes
    bool leadsOut = false;  // it leaves the activity or the game (home, forward, a link, yes)
    bool closes = false;    // it closes the overlay it is on (a cross, "no")
    bool frame = false;     // one of the frame's buttons (sound, camera, ...), not the stage's
};

using Offers = std::vector<Offer>;

inline Offer tapOffer(engine::Node* thing, bool leadsOut = false, bool closes = false) {
    return {Offer::Kind::Tap, thing, {}, leadsOut, closes};
}

// A screen or an overlay that says what the child can act on now.
class OfferSource {
public:
    virtual ~OfferSource() = default;
    // What can be acted on now, the thing the screen offers first; empty: nothing.
    virtual Offers offers() const = 0;
    // An overlay that is up covers what is under it: then only its offers count.
    virtual bool covering() const { return false; }
    // Something is in the child's hand (a carry in progress).
    virtual bool carrying() const { return false; }
    // It reads typed keys itself (digits, Enter submits): Enter then goes to it, not to the
    // focus ring (which Space and the pad still move and press).
    virtual bool takesKeys() const { return false; }
};

}  // namespace game
