/*
 * Shows a modal panel that asks a question or, while the keeper is shut, counts down the wait.
 * Touches and key releases both end in typeDigit, deleteDigit, submit and close, which work on
 * entry_; submit, close and the idle timer lead to finish, which decides the gate once, tells the
 * keeper, then the caller, and fades the panel out. decided_ blocks input after that, and
 * shutView_ blocks the keypad during the countdown. Create the gate through create(), since the
 * constructor alone builds no nodes.
 */
#include "game/grownups/ParentalGate.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "game/frame/NodeLookup.h"

namespace game {

using namespace engine;

namespace {
// Half of the 960 x 640 design area that the dim picture covers (16 x 60 by 16 x 40). The
// positions below are in body_'s space, which has its origin at the corner of that area.
constexpr Vec2 kCentre{480.f, 320.f};
constexpr Vec2 kCrossAt{786.f, 534.f};
constexpr Vec2 kPictureAt{318.f, 450.f};
constexpr Vec2 kDividerAt{490.f, 314.f};
constexpr Vec2 kHintAt{318.f, 356.f};
constexpr Vec2 kQuestionAt{318.f, 290.f};
constexpr float kBoxY = 190.f;
constexpr float kBoxX[GateEntry::kMaxDigits] = {280.f, 356.f};
// The keypad: three columns, four rows (1 2 3 / 4 5 6 / 7 8 9 / delete 0 tick).
constexpr float kKeyColumns[3] = {546.f, 640.f, 734.f};
// From the top row down, as y grows upwards: row 0 holds 1 2 3 and row 3 holds delete, 0 and tick.
constexpr float kKeyRows[4] = {454.f, 360.f, 266.f, 172.f};
constexpr Color4B kInk{92, 58, 40, 255};
constexpr Color4B kSoftInk{140, 104, 84, 255};
constexpr std::uint8_t kDimOpacity = 165;
// Both timers run on the gate node itself, so they need different tags to be stopped one without
// the other.
constexpr int kIdleTag = 0x6a7e;
constexpr int kShutTickTag = 0x6a7f;
constexpr double kOutSeconds = 0.2;
constexpr double kPulseSeconds = 0.08;

std::unique_ptr<Label> text(const std::string& s, float size, Color4B ink, bool bold = false) {
    auto label = Label::create(s, size, bold ? FontLibrary::kDefaultBoldFont : "");
    label->setTextColor(ink);
    return label;
}

// Relies on the digit codes being consecutive from Digit0: Digit7 gives 7, and a code outside the
// ten gives -1.
int digitOf(KeyCode code) {
    const int n = static_cast<int>(code) - static_cast<int>(KeyCode::Digit0);
    return n >= 0 && n <= 9 ? n : -1;
}
}  // namespace

ParentalGate::ParentalGate(std::function<void(GateResult)> done) : done_(std::move(done)) { setName("ParentalGate"); }

ParentalGate::~ParentalGate() {
    // Reached undecided only when the gate is destroyed before finish ran, so the caller still
    // gets its one answer. With the engine already gone, neither the keeper nor the caller is
    // called.
    if (!decided_ && done_ && Engine::current()) {
        log("gate: left with its scene");
        GateKeeper::instance().noteResult(GateResult::Closed);
        auto done = std::move(done_);
        done(GateResult::Closed);
    }
}

std::unique_ptr<ParentalGate> ParentalGate::create(std::function<void(GateResult)> done) {
    auto gate = std::make_unique<ParentalGate>(std::move(done));
    if (!gate->init()) return nullptr;
    return gate;
}

bool ParentalGate::init() {
    setGlobalZOrder(kGlobalZ);
    input_.listen(
        *this, kKeyPriority, [this](Touch& t) { return onTouchBegan(t); },
        [this](KeyCode code) { onKeyPressed(code); }, [this](KeyCode code) { onKeyReleased(code); });

    // The frame comes first because showShut and showQuestion both fill content_, which buildFrame
    // creates.
    buildFrame();
    if (GateKeeper::instance().isShut()) showShut();
    else showQuestion();
    music.playEffect(kVoice);
    return true;
}

void ParentalGate::buildFrame() {
    auto dim = Sprite::create("ui/dim.png");
    dim->setPosition(kCentre);
    dim->setScale(60.f, 40.f);  // the 16 x 16 picture over the whole design area
    dim->setOpacity(kDimOpacity);
    addChild(std::move(dim), 0, "gateDim");

    // The panel, its content and the cross share one space (the body's, at the origin), so
    // that their boxes are tested alike whatever the panel's own animation does.
    body_ = addChild(Node::create(), 1, "gateBody");
    auto panel = Sprite::create("grownups/gatePanel.png");
    panel->setPosition(kCentre);
    panel_ = body_->addChild(std::move(panel), 0, "gatePanel");
    content_ = body_->addChild(Node::create(), 1, "gateContent");
    auto cross = Sprite::create("grownups/gateCross.png");
    cross->setPosition(kCrossAt);
    cross_ = body_->addChild(std::move(cross), 2, "gateCross");

    // A gentle arrival.
    panel_->setScale(0.9f);
    // Only the panel picture grows from 0.9 to full size; the keys and the cross are not its
    // children, so their boxes are at full size from the start.
    panel_->runAction(EaseCubicActionOut::create(ScaleTo::create(0.2, 1.f)));
}

// Removing the children destroys the nodes, so the raw pointers to them are cleared at once;
// key(), offers() and showTyped() would otherwise reach freed nodes. The countdown stops too, as
// its label is gone. entry_ is left alone here.
void ParentalGate::clearContent() {
    content_->removeAllChildren();
    question_ = nullptr;
    shutLabel_ = nullptr;
    boxDigits_ = {};
    digitKeys_ = {};
    deleteKey_ = tickKey_ = nullptr;
    stopActionByTag(kShutTickTag);
}

void ParentalGate::showQuestion() {
    clearContent();
    shutView_ = false;
    // A new question is drawn on each showing, and the entry is rebuilt around its answer, so
    // digits typed for an earlier question don't carry over.
    const GateQuestion q = GateKeeper::instance().nextQuestion();
    entry_ = GateEntry(q.answer());

    auto divider = Sprite::create("grownups/gateDivider.png");
    divider->setPosition(kDividerAt);
    content_->addChild(std::move(divider), 0, "gateDivider");
    auto picture = Sprite::create("grownups/gatePicture.png");
    picture->setPosition(kPictureAt);
    content_->addChild(std::move(picture), 0, "gatePicture");
    auto hint = text("For grown-ups", 20.f, kSoftInk);
    hint->setPosition(kHintAt);
    content_->addChild(std::move(hint), 0, "gateHint");
    auto question = text(q.text() + " =", 54.f, kInk, true);
    question->setPosition(kQuestionAt);
    question_ = content_->addChild(std::move(question), 0, "gateQuestion");

    for (std::size_t i = 0; i < GateEntry::kMaxDigits; ++i) {
        auto box = Sprite::create("grownups/gateBox.png");
        box->setPosition(kBoxX[i], kBoxY);
        content_->addChild(std::move(box), 0, "gateBox" + std::to_string(i));
        auto digit = text("", 46.f, kInk, true);
        digit->setPosition(kBoxX[i], kBoxY + 8.f);  // above the box's little line
        boxDigits_[i] = content_->addChild(std::move(digit), 1, "gateBoxDigit" + std::to_string(i));
    }

    auto addKey = [this](const std::string& picture, const std::string& name, int column, int row) {
        auto key = Sprite::create(picture);
        key->setPosition(kKeyColumns[column], kKeyRows[row]);
        return content_->addChild(std::move(key), 0, name);
    };
    for (int digit = 0; digit <= 9; ++digit) {
        // Digits 1 to 9 fill the rows from the top left: 5 gives column 1, row 1, at (640, 360). 0
        // would break the formula, so it is put by hand in the middle of the bottom row.
        const int column = digit == 0 ? 1 : (digit - 1) % 3;
        const int row = digit == 0 ? 3 : (digit - 1) / 3;
        Sprite* key = addKey("grownups/gateKey.png", "gateKey" + std::to_string(digit), column, row);
        auto label = text(std::to_string(digit), 40.f, kInk, true);
        const Size size = key->getContentSize();
        // The label is a child of the key, so it is placed from the key's own corner and shrinks
        // with it in pulse().
        label->setPosition(size.width / 2.f, size.height / 2.f + 2.f);
        key->addChild(std::move(label), 1, "digit");
        digitKeys_[static_cast<std::size_t>(digit)] = key;
    }
    deleteKey_ = addKey("grownups/gateDelete.png", "gateDelete", 0, 3);
    tickKey_ = addKey("grownups/gateTick.png", "gateTick", 2, 3);

    // The timer starts afresh here, so a keypad that follows a countdown gets the full 30 seconds.
    // Typing doesn't restart it: the limit runs from the showing of the question.
    stopActionByTag(kIdleTag);
    auto idle = Sequence::create(DelayTime::create(kIdleSeconds), CallFunc::create([this] { finish(GateResult::Closed); }));
    idle->setTag(kIdleTag);
    runAction(std::move(idle));
}

void ParentalGate::showShut() {
    clearContent();
    shutView_ = true;
    auto lock = Sprite::create("grownups/gateLock.png");
    lock->setPosition(kCentre.x, 360.f);
    content_->addChild(std::move(lock), 0, "gateLock");
    auto label = text("", 30.f, kInk, true);
    label->setPosition(kCentre.x, 205.f);
    shutLabel_ = content_->addChild(std::move(label), 0, "gateWait");
    tickShut();

    // tickShut may already have gone over to the question if the wait had just run out, and
    // showQuestion then started an idle timer of its own; the check avoids a second one. The idle
    // limit holds during the countdown too, so with 60 seconds to wait the gate closes after 30.
    if (!getActionByTag(kIdleTag)) {
        auto idle = Sequence::create(DelayTime::create(kIdleSeconds), CallFunc::create([this] { finish(GateResult::Closed); }));
        idle->setTag(kIdleTag);
        runAction(std::move(idle));
    }
}

// Once a second while shut: the seconds left, and the keypad again when they are up.
void ParentalGate::tickShut() {
    const double left = GateKeeper::instance().shutSecondsLeft();
    if (left <= 0.0) {
        showQuestion();
        return;
    }
    // Rounded up, so the label never shows 0 while the gate is shut: 2.4 seconds left reads "3 s",
    // and 0.4 reads "1 s".
    if (shutLabel_) shutLabel_->setString("Please wait " + std::to_string(static_cast<int>(std::ceil(left))) + " s");
    // The last step is shorter than a second, so the keypad returns when the wait ends: with 0.4
    // seconds left the next tick comes after 0.4, not 1.
    auto tick = Sequence::create(DelayTime::create(std::min(1.0, left)), CallFunc::create([this] { tickShut(); }));
    tick->setTag(kShutTickTag);
    runAction(std::move(tick));
}

bool ParentalGate::onTouchBegan(Touch& touch) {
    if (decided_) return true;
    // The keys, which sit in content_, and the cross are tested in body_'s space; this holds as
    // long as content_ stays unmoved and unscaled in body_.
    const Vec2 point = body_->convertToNodeSpace(touch.getLocation());
    if (hits(cross_, point)) {
        pulse(cross_);
        close();
        return true;
    }
    // The cross is tested before this, so it works during the countdown, when the keypad's
    // pointers are null.
    if (shutView_) return true;
    for (int digit = 0; digit <= 9; ++digit) {
        if (!hits(key(digit), point)) continue;
        pulse(key(digit));
        typeDigit(digit);
        return true;
    }
    if (hits(deleteKey_, point)) {
        pulse(deleteKey_);
        deleteDigit();
    } else if (hits(tickKey_, point)) {
        pulse(tickKey_);
        submit();
    }
    return true;  // nothing below hears a touch while the gate shows
}

void ParentalGate::onKeyPressed(KeyCode code) {
    // Remembers the press so that the release can be matched to it; presses after the decision are
    // not recorded.
    if (!decided_) pressed_.insert(static_cast<int>(code));
}

void ParentalGate::onKeyReleased(KeyCode code) {
    // A release whose press came before the gate (the key that opened it) does nothing.
    if (pressed_.erase(static_cast<int>(code)) == 0 || decided_) return;
    // Back is handled before the shut test, so it closes the gate during the countdown as well.
    if (code == KeyCode::Back) {
        close();
        return;
    }
    if (shutView_) return;
    if (const int digit = digitOf(code); digit >= 0) {
        pulse(key(digit));
        typeDigit(digit);
    } else if (code == KeyCode::Backspace) {
        pulse(deleteKey_);
        deleteDigit();
    } else if (code == KeyCode::Enter) {
        pulse(tickKey_);
        submit();
    }
}

void ParentalGate::typeDigit(int digit) {
    // The guard is repeated here and in the methods below because they are public and can be
    // called without passing through the touch or key handlers.
    if (decided_ || shutView_) return;
    music.playEffect(kKeySound);
    entry_.typeDigit(digit);
    showTyped();
}

void ParentalGate::deleteDigit() {
    if (decided_ || shutView_) return;
    music.playEffect(kKeySound);
    entry_.deleteDigit();
    showTyped();
}

void ParentalGate::submit() {
    if (decided_ || shutView_) return;
    music.playEffect(kKeySound);
    // Any verdict other than Passed ends the gate as Wrong; there is no second try on the same
    // gate.
    finish(entry_.submit() == GateVerdict::Passed ? GateResult::Passed : GateResult::Wrong);
}

void ParentalGate::close() {
    if (decided_) return;
    entry_.close();
    finish(GateResult::Closed);
}

Offers ParentalGate::offers() const {
    if (decided_) return {};
    Offers out;
    auto add = [&](Node* node, bool closes = false) {
        if (touchable(node)) out.push_back(tapOffer(node, false, closes));
    };
    if (!shutView_) {
        // The order follows the keypad as it is read, row by row: 1 to 9, then delete, 0 and tick.
        // During the countdown only the cross is offered.
        for (int digit = 1; digit <= 9; ++digit) add(key(digit));
        add(deleteKey_);
        add(key(0));
        add(tickKey_);
    }
    add(cross_, true);
    return out;
}

std::optional<int> ParentalGate::currentAnswer() const {
    if (decided_ || shutView_) return std::nullopt;
    return entry_.answer();
}

std::optional<std::vector<Vec2>> ParentalGate::answerTaps() const {
    const std::optional<int> answer = currentAnswer();
    if (!answer) return std::nullopt;
    auto centre = [](const Node* node) {
        // The bounding box is in the parent's space, so the parent converts its centre to world
        // space.
        const Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace({box.origin.x + box.size.width / 2.f,
                                                       box.origin.y + box.size.height / 2.f});
    };
    std::vector<Vec2> taps;
    // The digits are taken from the left, as they must be typed: an answer of 42 gives the centres
    // of key 4, key 2 and then the tick.
    for (char digit : std::to_string(*answer)) {
        const Node* k = key(digit - '0');
        if (!k) return std::nullopt;
        taps.push_back(centre(k));
    }
    if (!tickKey_) return std::nullopt;
    taps.push_back(centre(tickKey_));
    return taps;
}

void ParentalGate::showTyped() {
    const std::string& typed = entry_.typed();
    // Goes over the boxes rather than the typed digits, so that a deleted digit is blanked: after
    // "7" the first box reads 7 and the second is empty.
    for (std::size_t i = 0; i < boxDigits_.size(); ++i)
        if (boxDigits_[i]) boxDigits_[i]->setString(i < typed.size() ? std::string(1, typed[i]) : "");
}

void ParentalGate::pulse(Node* node) {
    if (!node) return;
    // A second tap during a pulse starts again from full size. This stops all the node's actions,
    // so don't use it on a node that runs something else.
    node->stopAllActions();
    node->setScale(1.f);
    node->runAction(Sequence::create(ScaleTo::create(kPulseSeconds, 0.9f), ScaleTo::create(kPulseSeconds, 1.f)));
}

void ParentalGate::finish(GateResult result) {
    if (decided_) return;
    // Set before anything is called, so a call back into close(), submit() or finish() from below
    // does nothing.
    decided_ = true;
    stopActionByTag(kIdleTag);
    stopActionByTag(kShutTickTag);
    log("gate: %s", result == GateResult::Passed ? "passed" : result == GateResult::Wrong ? "wrong" : "closed");
    // The keeper is told before the caller's callback runs, so a callback that asks the keeper
    // finds this result already noted.
    GateKeeper::instance().noteResult(result);

    // The gate fades away and is gone; until then it still takes every touch and key.
    std::vector<std::unique_ptr<Action>> away;
    if (result == GateResult::Wrong) {  // a small shake of the panel: no
        std::vector<std::unique_ptr<Action>> shake;
        // The offsets add up to zero, so the body ends where it began, after stops at 14, -14 and
        // 14. At 280 units a second the moves take 0.05, 0.1, 0.1 and 0.05 seconds, which is the
        // 0.3 second delay before the fade.
        for (float dx : {14.f, -28.f, 28.f, -14.f}) shake.push_back(MoveBy::create(std::abs(dx) / 280.0, {dx, 0.f}));
        body_->runAction(Sequence::create(std::move(shake)));
        away.push_back(DelayTime::create(0.3));
    }
    away.push_back(FadeOut::create(kOutSeconds));
    away.push_back(CallFunc::create([this] { removeFromParent(); }));
    runAction(Sequence::create(std::move(away)));
    // Moved out first, so the callback can run only once and the destructor finds none left. It
    // runs while the gate is still fading, and comes last so that no member is used after it.
    if (auto done = std::move(done_)) done(result);
}

}  // namespace game
