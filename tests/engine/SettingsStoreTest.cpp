// Behaviour every settings backend shares: typed values, defaults, conversions, the trace.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/support/TestEngine.h"

using engine::SettingsStore;
using testing_support::TestEngine;

namespace {

// Runs the same checks on the in-memory and the SQLite store through the SettingsStore interface.
// Each Backend row carries a factory; the fixture starts an engine, hands its writable folder to
// the factory and so gives every test a fresh, empty store. Values go in through the typed setters
// and are checked through the getters and the engine's event trace. The last test stands outside
// the suite and checks the store that TestEngine itself installs.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path&)> make;
};

void PrintTo(const Backend& v, std::ostream* os) { *os << v.name; }

class SettingsStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    // Must stay above store: members are built in order of declaration, and the factory needs the
    // folder. In reverse order, the store closes while the engine still exists.
    TestEngine t;
    std::unique_ptr<SettingsStore> store = GetParam().make(t.writableDir());
};

TEST_P(SettingsStoreTest, AbsentKeysGiveTheDefault) {
    EXPECT_TRUE(store->getBool("touchState", true));
    // Asking again with the other default shows that the first read did not save its own.
    EXPECT_FALSE(store->getBool("touchState", false));
    EXPECT_EQ(store->getInt("level", -7), -7);
    EXPECT_EQ(store->getString("name", "fawn"), "fawn");
    EXPECT_FALSE(store->has("touchState"));
}

TEST_P(SettingsStoreTest, ValuesRoundTripAndConvertAcrossTypes) {
    enum class Kind { Bool, Int, String };
    struct Case {
        // Selects which of b, i and s is written; the other two are filler.
        Kind kind;
        bool b;
        int i;
        std::string s;
        // Read back as bool (default given), int (default -99), string.
        bool defBool, asBool;
        int asInt;
        std::string asString;
    };
    // Where a conversion is expected, defBool is the opposite of asBool, so a returned default
    // cannot pass for a result. Text must be a whole number to read as int: "12abc" and " 5" give
    // the default. As bool, the number 42 is true, but the text "17" is not accepted.
    const Case cases[] = {
        {Kind::Bool, true, 0, "", false, true, 1, "true"},
        {Kind::Bool, false, 0, "", true, false, 0, "false"},
        {Kind::Int, false, 0, "", true, false, 0, "0"},
        {Kind::Int, false, 42, "", false, true, 42, "42"},
        {Kind::Int, false, -5, "", false, true, -5, "-5"},
        {Kind::Int, false, INT_MAX, "", false, true, INT_MAX, "2147483647"},
        {Kind::Int, false, INT_MIN, "", false, true, INT_MIN, "-2147483648"},
        {Kind::String, false, 0, "true", false, true, -99, "true"},
        {Kind::String, false, 0, "false", true, false, -99, "false"},
        {Kind::String, false, 0, "1", false, true, 1, "1"},
        {Kind::String, false, 0, "0", true, false, 0, "0"},
        {Kind::String, false, 0, "17", true, true, 17, "17"},  // not a bool word: the default
        {Kind::String, false, 0, "-3", false, false, -3, "-3"},
        {Kind::String, false, 0, "12abc", false, false, -99, "12abc"},
        {Kind::String, false, 0, "99999999999", true, true, -99, "99999999999"},  // beyond int
        {Kind::String, false, 0, "", true, true, -99, ""},
        {Kind::String, false, 0, " 5", false, false, -99, " 5"},
        {Kind::String, false, 0, "ünïcødé ✓", true, true, -99, "ünïcødé ✓"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new key for each row, so no value of an earlier row can show through.
        std::string key = "k" + std::to_string(n++);
        SCOPED_TRACE(key);
        if (c.kind == Kind::Bool) store->setBool(key, c.b);
        else if (c.kind == Kind::Int) store->setInt(key, c.i);
        else store->setString(key, c.s);
        EXPECT_EQ(store->getBool(key, c.defBool), c.asBool);
        EXPECT_EQ(store->getInt(key, -99), c.asInt);
        EXPECT_EQ(store->getString(key, "<default>"), c.asString);
    }
}

TEST_P(SettingsStoreTest, LastWriteWinsWhateverItsType) {
    store->setInt("x", 3);
    store->setString("x", "three");
    // The earlier 3 must be gone, not kept beside the text as a separate int value.
    EXPECT_EQ(store->getInt("x", -1), -1);
    EXPECT_EQ(store->getString("x", ""), "three");
    store->setBool("x", true);
    EXPECT_EQ(store->getInt("x", -1), 1);
}

TEST_P(SettingsStoreTest, EveryWriteIsTracedWithItsJsonType) {
    // Leaves only the four writes below in the list, whatever opening the store recorded.
    t.clearEvents();
    store->setBool("touchState", false);
    store->setBool("touchState", false);  // unchanged, still a write
    store->setInt("level", 3);
    store->setString("fName", "gameName0.jpg");
    auto sets = t.eventsOf("set");
    ASSERT_EQ(sets.size(), 4u);
    // Comparing the JSON text shows the type too: false and 3 stand without quotes, strings with
    // them.
    EXPECT_EQ(sets[0].fields.dump(), R"({"key":"touchState","value":false})");
    EXPECT_EQ(sets[1].fields.dump(), R"({"key":"touchState","value":false})");
    EXPECT_EQ(sets[2].fields.dump(), R"({"key":"level","value":3})");
    EXPECT_EQ(sets[3].fields.dump(), R"({"key":"fName","value":"gameName0.jpg"})");
    EXPECT_TRUE(t.eventsOf("log").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsStoreTest,
    ::testing::Values(Backend{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<SettingsStore> {
                                  return std::make_unique<engine::MemorySettingsStore>();
                              }},
                      Backend{"Sqlite", [](const std::filesystem::path& dir) -> std::unique_ptr<SettingsStore> {
                                  return std::make_unique<engine::SqliteSettingsStore>(dir);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreHarness, TestEngineInstallsTheChosenStore) {
    TestEngine t({.settings = testing_support::TestSettings::Sqlite});
    auto& s = t.engine().service<SettingsStore>();
    s.setBool("soundState", false);
    // The interface does not reveal which store is behind it; the file on disk does.
    EXPECT_TRUE(std::filesystem::exists(t.writableDir() / "settings.db"));
    EXPECT_FALSE(s.getBool("soundState", true));
}

}  // namespace
