// The desktop host's services: build settings with command-line overrides, the desktop host
// methods and the device identifier kept in the writable folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/SilentAudio.h"
#include "engine/capture/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "engine/net/FileDownloader.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UrlOpener.h"
#include "engine/net/WebUrl.h"
#include "host/services/AppConfigDefaults.h"
#include "host/services/DesktopServices.h"
#include "host/Services.h"
#include "host/services/DeviceId.h"
#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

TEST(ServicesAppConfig, CompiledDefaultsAndOverrides) {
    // With no overrides the compiled values are used, and they have to pass the same web address
    // check that the overrides do.
    auto defaults = host::makeAppConfig();
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(engine::isWebUrl(defaults->promoServer)) << defaults->promoServer;
    EXPECT_TRUE(engine::isWebUrl(defaults->privacyUrl)) << defaults->privacyUrl;
    EXPECT_FALSE(defaults->packageId.empty());
    // The bridge calls further down need this name as their class argument, so an empty one would
    // leave them without a target.
    EXPECT_FALSE(defaults->hostClass.empty());

    auto changed = host::makeAppConfig({"http://127.0.0.1:9999/", "https://example.org/p.html"});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->promoServer, "http://127.0.0.1:9999");  // the feed paths are appended to it
    EXPECT_EQ(changed->privacyUrl, "https://example.org/p.html");
    // Only the two addresses were overridden. The other fields keep their compiled values.
    EXPECT_EQ(changed->packageId, defaults->packageId);
    EXPECT_EQ(changed->hostClass, defaults->hostClass);

    // An override left as nullopt means the option wasn't given, so the compiled server stays.
    auto onlyPrivacy = host::makeAppConfig({std::nullopt, "https://example.org/other.html"});
    ASSERT_TRUE(onlyPrivacy);
    EXPECT_EQ(onlyPrivacy->promoServer, defaults->promoServer);

    // A refused set of overrides and the command-line option its error message should start with.
    struct Bad {
        host::AppConfigOverrides overrides;
        const char* option;
    };
    // An address is refused when it has no scheme or one that isn't for the web. An empty string
    // is refused as well: unlike nullopt, it counts as a value that was given.
    const Bad bad[] = {
        {{"127.0.0.1:8765", std::nullopt}, "--promo-server"},
        {{"file:///tmp/feeds", std::nullopt}, "--promo-server"},
        {{std::nullopt, "javascript:alert(1)"}, "--privacy-url"},
        {{std::nullopt, ""}, "--privacy-url"},
    };
    for (const Bad& b : bad) {
        std::string error;
        // Refusal is a null result plus the message. One bad value refuses the whole configuration
        // instead of falling back to the compiled address.
        EXPECT_EQ(host::makeAppConfig(b.overrides, &error), nullptr);
        EXPECT_TRUE(error.starts_with(b.option)) << error;
    }
}

TEST(ServicesDeviceId, MadeOnceAndKept) {
    testing_support::TestEngine t;
    // The test doesn't create this folder, so the first call has to cope with it missing.
    const fs::path dir = t.writableDir() / "ids";
    const std::string first = host::loadOrCreateDeviceId(dir);
    // The identifier is 32 lowercase hexadecimal digits, which is 128 bits.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The second call gets the value from the file. A new one made each time would differ here.
    EXPECT_EQ(host::loadOrCreateDeviceId(dir), first);

    // Opening the stream empties the file first, and the temporary closes at the end of the
    // statement, so the next call reads exactly "damaged".
    std::ofstream(dir / "device-id") << "damaged";
    const std::string second = host::loadOrCreateDeviceId(dir);
    EXPECT_EQ(second.size(), 32u);
    // The first identifier was only in that file, so it can't come back. A new one is made and, as
    // the next check shows, stored in place of the damaged text.
    EXPECT_NE(second, first);
    EXPECT_EQ(host::loadOrCreateDeviceId(dir), second);
}

TEST(ServicesDesktop, InstallsTheServicesAndTheHostMethods) {
    testing_support::TestEngine t;
    host::installDesktopServices(t.engine(), host::makeAppConfig());
    auto& e = t.engine();
    // These are looked up by interface, the way the game finds them, so the test doesn't depend on
    // the desktop classes behind them.
    ASSERT_NE(e.findService<engine::AppConfig>(), nullptr);
    ASSERT_NE(e.findService<engine::HttpClient>(), nullptr);
    ASSERT_NE(e.findService<engine::FileDownloader>(), nullptr);
    ASSERT_NE(e.findService<engine::UrlOpener>(), nullptr);
    auto& bridge = e.service<engine::HostBridge>();
    const std::string cls = e.service<engine::AppConfig>().hostClass;

    // The advertisement methods exist and accept the call, though all they do is log. A true
    // result tells the caller that the method was found.
    for (const char* name : {"loadAd", "showAd", "hideAd"}) EXPECT_TRUE(bridge.callStaticVoidMethod(cls, name, 1));
    auto logs = t.eventsOf("log");
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[1].str("text"), "host: showAd(1): the desktop shows no advertisements");

    const auto id = bridge.callStaticStringMethod(cls, "getUniqueID");
    ASSERT_TRUE(id);
    // The bridge and the direct call agree because both use the identifier kept in the writable
    // folder.
    EXPECT_EQ(*id, host::loadOrCreateDeviceId(t.writableDir()));
    EXPECT_EQ(bridge.callStaticStringMethod(cls, "getUniqueID"), id);

    auto calls = t.eventsOf("host");
    // Three advertisement calls and two for the identifier make five, so index 3 is the first
    // getUniqueID. It was called without an argument, and its record has no "arg" field.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].fields.dump(), R"({"method":"loadAd","arg":1})");
    EXPECT_EQ(calls[3].fields.dump(), R"({"method":"getUniqueID"})");  // the value itself is not traced
}

TEST(ServicesProgram, EveryServiceInDependencyOrder) {
    testing_support::TestEngine t;
    auto& e = t.engine();
    host::ServiceSettings settings;
    // The final slash is there to be removed: the check further down expects the address without
    // it, which shows that the override went through the same clean-up as in makeAppConfig.
    settings.overrides.promoServer = "http://127.0.0.1:9/";
    ASSERT_TRUE(host::installServices(e, settings));

    // Each is found under its interface, and they start frames in the order they depend on.
    std::vector<const char*> order;
    // Each service is named by the first interface it matches. A service of another kind would
    // show as "?" and break the comparison, so a new one has to be added here along with its place
    // in the order.
    for (const engine::Service* s : e.services()) {
        order.push_back(dynamic_cast<const engine::SettingsStore*>(s)   ? "settings"
                        : dynamic_cast<const engine::AudioEngine*>(s)   ? "audio"
                        : dynamic_cast<const engine::AppConfig*>(s)     ? "config"
                        : dynamic_cast<const engine::HttpClient*>(s)    ? "http"
                        : dynamic_cast<const engine::FileDownloader*>(s) ? "downloads"
                        : dynamic_cast<const engine::UrlOpener*>(s)     ? "urls"
                        : dynamic_cast<const engine::HostBridge*>(s)    ? "host"
                        : dynamic_cast<const engine::ScreenCapture*>(s) ? "capture"
                                                                        : "?");
    }
    EXPECT_EQ(order, (std::vector<const char*>{"settings", "audio", "config", "http", "downloads", "urls", "host",
                                               "capture"}));
    EXPECT_NE(dynamic_cast<engine::SilentAudio*>(e.findService<engine::AudioEngine>()), nullptr);  // headless
    EXPECT_EQ(e.service<engine::AppConfig>().promoServer, "http://127.0.0.1:9");

    // The lookup is by interface, and the cast then shows that the store is the SQLite one, whose
    // path and persistence are checked next.
    auto* store = dynamic_cast<engine::SqliteSettingsStore*>(e.findService<engine::SettingsStore>());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->databasePath(), t.writableDir() / engine::SqliteSettingsStore::kFileName);
    store->setInt("kept", 7);
    EXPECT_TRUE(host::flushSettings(e));
    // A second store opened on the same folder reads the value back. The 7 must therefore have
    // reached the database and not just the memory of the first store; a missing key would give 0.
    EXPECT_EQ(engine::SqliteSettingsStore(t.writableDir()).getInt("kept", 0), 7);
}

TEST(ServicesProgram, ARefusedOverrideInstallsNothing) {
    testing_support::TestEngine t;
    host::ServiceSettings settings;
    settings.overrides.privacyUrl = "file:///etc/passwd";
    std::string error;
    // The bad override is found before anything is set up: no service is left in the engine and no
    // settings database in the folder. A caller can stop here without undoing half an
    // installation.
    EXPECT_FALSE(host::installServices(t.engine(), settings, &error));
    EXPECT_TRUE(error.starts_with("--privacy-url")) << error;
    EXPECT_TRUE(t.engine().services().empty());
    EXPECT_FALSE(fs::exists(t.writableDir() / engine::SqliteSettingsStore::kFileName));
}

}  // namespace
