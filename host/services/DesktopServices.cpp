/*
 * Sets up the services that reach outside the program: transfers, opening addresses, and host
 * methods found by class and method name. Each object is handed over to the engine by a move, so
 * whatever needs adjusting is adjusted before that.
 */
#include "host/services/DesktopServices.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/net/CurlFileDownloader.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UrlOpener.h"
#include "host/services/DeviceId.h"

namespace host {

void registerDesktopHostMethods(engine::HostBridge& bridge, const std::string& hostClass,
                                const std::filesystem::path& writableDir) {
    for (const char* name : {"loadAd", "showAd", "hideAd"}) {
        // `name` is copied as a pointer to a string literal, which lasts as long as the program,
        // so the handlers can still log it after the loop has ended.
        bridge.registerStaticMethod(hostClass, name, engine::HostBridge::IntMethod([name](int n) {
            engine::log("host: %s(%d): the desktop shows no advertisements", name, n);
        }));
    }
    // One identifier per folder until the game asks to forget it ("forget everything"); the
    // next ask makes a new one.
    auto cached = std::make_shared<std::optional<std::string>>();
    // Both closures share one cache through the shared_ptr. The folder is consulted only while the
    // cache is empty, so repeated asks get the same text even if the file could not be written.
    bridge.registerStaticMethod(hostClass, "getUniqueID", engine::HostBridge::StringMethod([writableDir, cached] {
                                    if (!*cached) *cached = loadOrCreateDeviceId(writableDir);
                                    return **cached;
                                }));
    bridge.registerStaticMethod(hostClass, "forgetUniqueID", engine::HostBridge::IntMethod([writableDir, cached](int) {
                                    // Both copies have to go: with the file left, the next ask
                                    // would read the old identifier back; with the cache left, it
                                    // would be returned without a look at the file.
                                    cached->reset();
                                    forgetDeviceId(writableDir);
                                }));
}

std::optional<double> testStallSeconds() {
    const char* text = std::getenv(kTestStallVariable);
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    // Parsing must have reached the end of the text, so "5s" is refused. The range test is negated
    // so that NaN, which fails both comparisons, is refused as well.
    if (*end != '\0' || !(seconds >= 1.0 && seconds <= 60.0)) {
        engine::logWarning("host: %s=%s is not a number of seconds from 1 to 60; ignored", kTestStallVariable, text);
        return std::nullopt;
    }
    return seconds;
}

void installDesktopServices(engine::Engine& engine, std::unique_ptr<engine::AppConfig> config) {
    if (!config) config = std::make_unique<engine::AppConfig>();
    // Copied out now because `config` is null after the move below, and the bridge needs the name
    // at the end.
    const std::string hostClass = config->hostClass;
    engine.setService<engine::AppConfig>(std::move(config));
    auto http = std::make_unique<engine::CurlHttpClient>();
    auto downloads = std::make_unique<engine::CurlFileDownloader>();
    if (const std::optional<double> stall = testStallSeconds()) {
        // One field of the client's own limits is changed and the whole set put back, so its other
        // limits stay as they were.
        engine::TransferLimits limits = http->limits();
        limits.lowSpeedTime = *stall;
        http->setLimits(limits);
        limits = downloads->limits();
        limits.lowSpeedTime = *stall;
        downloads->setLimits(limits);
    }
    engine.setService<engine::HttpClient>(std::move(http));
    engine.setService<engine::FileDownloader>(std::move(downloads));
    engine.setService<engine::UrlOpener>(std::make_unique<engine::UrlOpener>());
    auto bridge = std::make_unique<engine::HostBridge>();
    registerDesktopHostMethods(*bridge, hostClass, engine.config().writablePath);
    engine.setService<engine::HostBridge>(std::move(bridge));
}

}  // namespace host
