/*
 * Passes advertisement requests on to static methods of a host class, naming the method and giving
 * it one number. The bridge and the class path are looked up again for each request, so a bridge
 * registered after construction still gets the calls, while the device identifier is asked for
 * just once, in the constructor.
 */
#include "game/promotion/Root.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/HostBridge.h"

namespace game {

using namespace engine;

namespace {
// The build's own class path holds when no host installed its settings.
std::string hostClass() {
    if (const AppConfig* config = Engine::get().findService<AppConfig>()) return config->hostClass;
    return AppConfig{}.hostClass;
}
}  // namespace

Root::Root() {
    HostBridge* bridge = Engine::get().findService<HostBridge>();
    if (!bridge) {
        log("Root: no host bridge; device id stays the placeholder");
        return;
    }
    // An empty answer leaves the placeholder from the member's initializer in place.
    if (auto id = bridge->callStaticStringMethod(hostClass(), "getUniqueID")) uniqueId_ = *id;
}

Root& Root::getInstance() { return Engine::get().singleton<Root>(); }

void Root::loadAds(int n) { callHost("loadAd", n); }
void Root::showAds(int n) { callHost("showAd", n); }
void Root::hideAds(int n) { callHost("hideAd", n); }

void Root::callHost(const char* method, int n) {
    HostBridge* bridge = Engine::get().findService<HostBridge>();
    if (!bridge) {
        log("Root: no host bridge for %s(%d)", method, n);
        return;
    }
    bridge->callStaticVoidMethod(hostClass(), method, n);
}

}  // namespace game
