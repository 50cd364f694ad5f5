/*
 * Asks the grown-ups' gate, then hands the link to the URL opener together with the gate's result,
 * for a refusal as well as a pass.
 */
#include "game/grownups/LinkOut.h"

#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/core/Engine.h"
#include "engine/platform/UrlOpener.h"
#include "game/grownups/GateKeeper.h"

namespace game {

using namespace engine;

namespace {
LinkGate linkGate(GateResult result) {
    switch (result) {
        case GateResult::Passed: return LinkGate::Passed;
        case GateResult::Wrong: return LinkGate::Wrong;
        case GateResult::Closed: return LinkGate::Closed;
        case GateResult::Off: return LinkGate::Off;
    }
    // A value outside the four cases counts as closed, so it can't pass for a solved gate.
    return LinkGate::Closed;
}
}  // namespace

void openLinkBehindGate(const std::string& link) {
    // The link is captured by value: the answer may come after the caller's string is gone.
    GateKeeper::instance().ask([link](GateResult result) {
        UrlOpener* opener = Engine::get().findService<UrlOpener>();
        if (!opener) {
            log("link: no URL opener for %s", logText(link).c_str());
            return;
        }
        opener->openUrl(link, linkGate(result));  // traces and logs what it did
    });
}

}  // namespace game
