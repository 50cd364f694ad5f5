// Host-app bridge: lookup by class path, name and signature; trace of every call; a missing
// method is a no-op with a log line.

#include <gtest/gtest.h>

#include "engine/platform/HostBridge.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

constexpr const char* kClass = "org/fawncare/game/AppActivity";

TEST(PlatformHostBridge, CallsRegisteredMethodsAndTracesEveryCall) {
    testing_support::TestEngine t;
    HostBridge bridge;
    std::vector<int> shown;
    bridge.registerStaticMethod(kClass, "showAd", HostBridge::IntMethod([&](int n) { shown.push_back(n); }));
    bridge.registerStaticMethod(kClass, "getUniqueID", HostBridge::StringMethod([] { return std::string("abc"); }));

    EXPECT_TRUE(bridge.hasStaticMethod(kClass, "showAd", "(I)V"));
    EXPECT_FALSE(bridge.hasStaticMethod(kClass, "showAd", "()Ljava/lang/String;"));
    EXPECT_TRUE(bridge.callStaticVoidMethod(kClass, "showAd", 2));
    EXPECT_EQ(bridge.callStaticStringMethod(kClass, "getUniqueID"), "abc");
    EXPECT_EQ(shown, std::vector<int>{2});

    auto calls = t.eventsOf("host");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].fields.dump(), R"({"method":"showAd","arg":2})");
    EXPECT_EQ(calls[1].fields.dump(), R"({"method":"getUniqueID"})");
    EXPECT_TRUE(t.eventsOf("log").empty());
}

TEST(PlatformHostBridge, MissingMethodIsANoOpWithALogLine) {
    testing_support::TestEngine t;
    HostBridge bridge;
    bridge.registerStaticMethod(kClass, "loadAd", HostBridge::IntMethod([](int) { FAIL() << "wrong class called"; }));

    EXPECT_FALSE(bridge.callStaticVoidMethod("org/other/Activity", "loadAd", 1));  // other class
    EXPECT_FALSE(bridge.callStaticVoidMethod(kClass, "hideAd", 1));                // other name
    EXPECT_EQ(bridge.callStaticStringMethod(kClass, "loadAd"), std::nullopt);      // other signature

    EXPECT_EQ(t.eventsOf("host").size(), 3u);
    auto logs = t.eventsOf("log");
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].str("text"), "host: no static method org/other/Activity.loadAd(I)V");
    EXPECT_EQ(logs[2].str("text"), std::string("host: no static method ") + kClass + ".loadAd()Ljava/lang/String;");
}

}  // namespace
