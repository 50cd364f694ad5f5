// The ads bridge: host methods called by name on the class path of the build settings, the
// device identifier asked once, and a host without the methods.

#include <gtest/gtest.h>

#include <cctype>

#include "engine/platform/AppConfig.h"
#include "engine/platform/HostBridge.h"
#include "game/promotion/Root.h"
#include "tests/game/PromotionTestSupport.h"

using namespace engine;
using namespace promotion_test;
using testing_support::TestEngine;

namespace {

// The identifier is asked for before the first ad call, and getUniqueID() at the end returns the
// kept value. That is why the host sees it once, at the head of the list, although the instance is
// fetched several times.
TEST(LoadAdRoot, CallsTheDesktopHostAndTakesItsDeviceId) {
    TestEngine te(gameOptions());
    game::Root& root = game::Root::getInstance();
    EXPECT_EQ(&root, &game::Root::getInstance());
    root.hideAds(1);
    root.loadAds(1);
    root.showAds(2);
    game::Root::getInstance().loadAds(2);

    EXPECT_EQ(hostCalls(te), (std::vector<std::string>{"getUniqueID()", "hideAd(1)", "loadAd(1)", "showAd(2)", "loadAd(2)"}));
    const std::string& id = root.getUniqueID();
    EXPECT_EQ(id.size(), 32u);
    // The cast matters: isxdigit is undefined for a negative char.
    for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << id;
}

TEST(LoadAdRoot, UsesTheHostClassOfTheBuildSettings) {
    TestEngine te(gameOptions());
    // Set before Root is first fetched, because its identifier comes from this class too.
    te.engine().service<AppConfig>().hostClass = "org/example/Other";
    auto& bridge = te.engine().service<HostBridge>();
    // The registered methods hold a reference to this list, so it must outlive their calls; name
    // is copied, since the loop variable changes.
    std::vector<std::string> seen;
    for (const char* name : {"loadAd", "showAd", "hideAd"})
        bridge.registerStaticMethod("org/example/Other", name, HostBridge::IntMethod([&seen, name](int n) {
                                        seen.push_back(std::string(name) + std::to_string(n));
                                    }));
    bridge.registerStaticMethod("org/example/Other", "getUniqueID", HostBridge::StringMethod([] { return std::string("dev-42"); }));

    game::Root& root = game::Root::getInstance();
    root.loadAds(2);
    root.showAds(2);
    root.hideAds(1);
    EXPECT_EQ(root.getUniqueID(), "dev-42");
    EXPECT_EQ(seen, (std::vector<std::string>{"loadAd2", "showAd2", "hideAd1"}));
}

// The calls are still recorded though nothing answers them: one for the identifier and three for
// the ads, four in all. Asking for the identifier again adds none.
TEST(LoadAdRoot, MissingHostMethodsAreNoOpsAndKeepThePlaceholder) {
    TestEngine te(gameOptions());
    te.engine().setService<HostBridge>(std::make_unique<HostBridge>());  // provides nothing
    game::Root& root = game::Root::getInstance();
    root.loadAds(1);
    root.showAds(1);
    root.hideAds(1);
    EXPECT_EQ(root.getUniqueID(), game::Root::kPlaceholderId);
    EXPECT_EQ(std::string(game::Root::kPlaceholderId).size(), 10u);
    EXPECT_EQ(hostCalls(te).size(), 4u);
}

// With no bridge service, unlike an empty one, no host call is recorded at all; the log is the
// only trace.
TEST(LoadAdRoot, NoBridgeAtAllOnlyLogs) {
    TestEngine te;  // no services beyond the defaults
    game::Root& root = game::Root::getInstance();
    root.showAds(2);
    EXPECT_EQ(root.getUniqueID(), game::Root::kPlaceholderId);
    EXPECT_TRUE(hostCalls(te).empty());
    EXPECT_FALSE(logLines(te).empty());
}

}  // namespace
