#pragma once
// The gate a grown-up passes before a link leaves the game or the grown-ups' corner opens: a
// panel over the scene with a picture of a grown-up and a child, the voice "Ask a grown-up!",
// a multiplication in digits, two boxes for the answer and a keypad of ten digits, a delete
// key and a tick; its cross closes it. While it shows it takes every touch and every key:
// digits type, Backspace deletes, Enter submits, Escape (back) closes. A key acts on its
// release, and only when its press came while the gate showed.
//
// A right answer passes, a wrong one closes the gate (nothing opens); 30 s without an answer
// close it too. While the gate is shut (GateKeeper) it shows a padlock and the seconds left,
// and the keypad comes back when they have run out.
//
// The buttons are plain named nodes ("gateKey0" to "gateKey9", "gateDelete", "gateTick",
// "gateCross"), tested by their boxes in the gate's space, and offered in keypad order (the
// cross last) to the ways of playing without a finger; the gate covers all else.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/frame/Music.h"
#include "game/grownups/GateEntry.h"
#include "game/grownups/GateKeeper.h"
#include "game/grownups/PanelInput.h"
#include "game/toolkit/Offer.h"

namespace engine {
class EventListenerKeyboard;
class Label;
class Sprite;
struct Touch;
enum class KeyCode : int;
}  // namespace engine

namespace game {

class ParentalGate : public engine::Layer, public OfferSource {
public:
    static constexpr int kLocalZ = 1000;          // over every overlay of the scene
    static constexpr float kGlobalZ = 100.f;      // drawn over them too
    static constexpr int kKeyPriority = -1000;    // hears keys before anyone else
    static constexpr double kIdleSeconds = 30.0;  // closes itself without an answer
    static constexpr const char* kVoice = "sounds/gate/ask-a-grown-up.mp3";
    static constexpr const char* kKeySound = "sounds/selection.mp3";

    explicit ParentalGate(std::function<void(GateResult)> done);
    ~ParentalGate() override;  // an open gate that goes with its scene ends as closed

    static std::unique_ptr<ParentalGate> create(std::function<void(GateResult)> done);
    bool init();

    bool onTouchBegan(engine::Touch& touch);  // keeps every touch
    void onKeyPressed(engine::KeyCode code);
    void onKeyReleased(engine::KeyCode code);

    // What the keypad's keys do (also the keyboard's).
    void typeDigit(int digit);
    void deleteDigit();
    void submit();
    void close();

    // The answer asked now; nullopt while shut or once decided.
    std::optional<int> currentAnswer() const;
    // The design-space centres of the keys of that answer, then of the tick.
    std::optional<std::vector<engine::Vec2>> answerTaps() const;
    const std::string& typed() const { return entry_.typed(); }
    bool isShutView() const { return shutView_; }
    bool isDecided() const { return decided_; }

    engine::Node* panel() const { return panel_; }
    engine::Node* key(int digit) const { return digitKeys_[static_cast<std::size_t>(digit)]; }
    engine::Node* deleteKey() const { return deleteKey_; }
    engine::Node* tickKey() const { return tickKey_; }
    engine::Node* cross() const { return cross_; }

    Offers offers() const override;
    bool covering() const override { return true; }
    bool takesKeys() const override { return true; }

    const char* typeName() const override { return "ParentalGate"; }

    Music music;

private:
    void buildFrame();
    void showQuestion();
    void showShut();
    void tickShut();
    void clearContent();
    void showTyped();
    void pulse(engine::Node* node);
    void finish(GateResult result);

    std::function<void(GateResult)> done_;
    GateEntry entry_{0};
    bool decided_ = false;
    bool shutView_ = false;
    std::set<int> pressed_;  // keys pressed while the gate showed, until their release
    PanelInput input_;  // last: removed before the rest goes

    engine::Node* body_ = nullptr;     // the panel, its content and the cross
    engine::Node* panel_ = nullptr;
    engine::Node* content_ = nullptr;  // the question and keypad, or the padlock
    engine::Node* cross_ = nullptr;
    engine::Label* question_ = nullptr;
    engine::Label* shutLabel_ = nullptr;
    std::array<engine::Label*, GateEntry::kMaxDigits> boxDigits_{};
    std::array<engine::Node*, 10> digitKeys_{};
    engine::Node* deleteKey_ = nullptr;
    engine::Node* tickKey_ = nullptr;
};

}  // namespace game
