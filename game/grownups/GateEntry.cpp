/*
 * Collects up to two digits and turns them into a verdict which, once it has left Waiting, no
 * later call changes.
 */
#include "game/grownups/GateEntry.h"

namespace game {

GateVerdict GateEntry::typeDigit(int digit) {
    if (verdict_ != GateVerdict::Waiting || digit < 0 || digit > 9) return verdict_;
    if (typed_.size() < kMaxDigits) typed_ += static_cast<char>('0' + digit);
    return verdict_;
}

GateVerdict GateEntry::deleteDigit() {
    if (verdict_ == GateVerdict::Waiting && !typed_.empty()) typed_.pop_back();
    return verdict_;
}

GateVerdict GateEntry::submit() {
    if (verdict_ != GateVerdict::Waiting) return verdict_;
    // With the answer 56, "56" passes and "65" is wrong. The empty test must come first, because
    // std::stoi throws on an empty string.
    const bool right = !typed_.empty() && std::stoi(typed_) == answer_;
    verdict_ = right ? GateVerdict::Passed : GateVerdict::Wrong;
    return verdict_;
}

GateVerdict GateEntry::close() {
    if (verdict_ == GateVerdict::Waiting) verdict_ = GateVerdict::Closed;
    return verdict_;
}

}  // namespace game
