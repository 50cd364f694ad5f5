// The SQLite settings file: persistence, hostile text, damaged files, no folder, killed writers.

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/base/Trace.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestEngine.h"

using engine::SettingsStore;
using engine::SqliteSettingsStore;
using testing_support::TestEngine;
namespace fs = std::filesystem;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Counts the recorded "log" events whose text holds `text`. The tests compare the result with 1,
// so both silence and a repeated message fail.
int logLinesContaining(const TestEngine& t, const std::string& text) {
    int n = 0;
    for (const auto& e : t.eventsOf("log"))
        if (e.str("text").find(text) != std::string::npos) ++n;
    return n;
}

// Runs one or more statements on `db` over a connection of its own, creating the file if it is
// absent. A failed ASSERT returns from this helper only: the test is marked failed, but the caller
// goes on.
void execSql(const fs::path& db, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// The first store is destroyed at the end of the inner block, so whatever the second one answers
// must have come from the file.
TEST(SettingsSqlite, ValuesAndTheirTypesSurviveReopening) {
    TestEngine t;
    {
        SqliteSettingsStore s(t.writableDir());
        ASSERT_TRUE(s.isPersistent());
        s.setBool("soundState", false);
        s.setBool("touchState", true);
        s.setInt("count", -12);
        s.setString("fName", "moregameName10.jpg");
        s.setInt("count", 12);  // overwrite
        EXPECT_TRUE(s.flush());
    }
    SqliteSettingsStore s(t.writableDir());
    // The default is the opposite of the saved value, so a lost key cannot pass for a kept one.
    EXPECT_FALSE(s.getBool("soundState", true));
    EXPECT_EQ(s.getString("touchState", ""), "true");  // still a bool, not the number 1
    EXPECT_EQ(s.getInt("count", 0), 12);
    EXPECT_EQ(s.getString("count", ""), "12");
    EXPECT_EQ(s.getString("fName", ""), "moregameName10.jpg");
    EXPECT_TRUE(t.eventsOf("log").empty());
}

// "Forget everything": the file is emptied too, so a restart starts as on a first run; a
// store that cannot write its file keeps what it has and says so.
TEST(SettingsSqlite, RemoveAllForgetsEveryKeyInMemoryAndOnDisk) {
    TestEngine t;
    {
        SqliteSettingsStore s(t.writableDir());
        s.setBool("cookiesShow", true);
        s.setString("gameName0", "Bunny");
        // Drops the "set" events of the two writes above, so that the check below sees only what
        // removeAll() itself records.
        t.clearEvents();
        EXPECT_TRUE(s.removeAll());
        EXPECT_FALSE(s.has("cookiesShow"));
        EXPECT_TRUE(t.eventsOf("set").empty());
        EXPECT_EQ(logLinesContaining(t, "every value forgotten"), 1);
        s.setBool("soundState", false);  // the store goes on working
    }
    SqliteSettingsStore s(t.writableDir());
    // Both forgotten keys must stay away after reopening, while soundState, written after the
    // removal, must be there.
    EXPECT_FALSE(s.has("cookiesShow"));
    EXPECT_FALSE(s.has("gameName0"));
    EXPECT_FALSE(s.getBool("soundState", true));
}

// The texts form a ring: text i is the key for text i + 1, and the last wraps round to the first.
// Each text is thus tried once as a key and once as a value.
TEST(SettingsSqlite, HostileKeysAndValuesAreJustText) {
    const std::vector<std::string> texts = {
        "'; DROP TABLE settings; --", "\"); DELETE FROM settings; --", "a;b;c", "100%s%n%d",
        "?1 ?2 :name @x $y", "line\nbreak\ttab", "", "  spaced  ", std::string(5000, 'z'),
        "x' OR '1'='1", "settings", "\xff\xfe not utf-8",
    };
    TestEngine t;
    {
        SqliteSettingsStore s(t.writableDir());
        s.setBool("plain", true);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            s.setString(texts[i], texts[(i + 1) % texts.size()]);
        }
    }
    SqliteSettingsStore s(t.writableDir());
    // An ordinary row written first; it would be gone if one of the DROP or DELETE texts had run
    // as SQL.
    EXPECT_TRUE(s.getBool("plain", false));
    // The default "<absent>" is none of the texts, so a missing key is told apart from a key with
    // an empty value.
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(s.getString(texts[i], "<absent>"), texts[(i + 1) % texts.size()]) << "key #" << i;
    // Differs from a stored key by one trailing space, so keys must be matched exactly and not
    // trimmed.
    EXPECT_FALSE(s.has("settings ")) << "no key invented";
}

// Each case damages settings.db in its own way; the store must move it aside and start empty.
struct Damage {
    const char* name;
    std::function<void(const fs::path& db)> apply;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Damage& v, std::ostream* os) { *os << v.name; }

const Damage kDamages[] = {
    {"Garbage", [](const fs::path& db) { writeFile(db, std::string(3000, '#') + "not a database"); }},
    {"ForeignTable",
     [](const fs::path& db) { execSql(db, "CREATE TABLE settings(a, b); INSERT INTO settings VALUES(1, 2);"); }},
    {"DamagedPage",
     [](const fs::path& db) {
         {
             // 400 values of 100 bytes give over 40,000 bytes of data, well beyond the three
             // 4096-byte blocks the damage below needs.
             SqliteSettingsStore s(db.parent_path());
             for (int i = 0; i < 400; ++i) s.setString("key" + std::to_string(i), std::string(100, 'v'));
         }  // closing folds the journal into the file
         std::string bytes = readFile(db);
         // Guards the loop below, which writes up to index 12287.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // The first 4096 bytes stay whole, so the file still begins with a valid SQLite header
         // and the damage lies further in.
         for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
         writeFile(db, bytes);
     }},
};

class SettingsSqliteDamage : public ::testing::TestWithParam<Damage> {};

// Each case runs against an otherwise new folder: damage, open, write, close, then open again to
// see that the replacement file holds the write.
TEST_P(SettingsSqliteDamage, DamagedFileIsMovedAsideAndTheGameStartsFromDefaults) {
    TestEngine t;
    const fs::path db = t.writableDir() / "settings.db";
    GetParam().apply(db);
    // Must be read before a store opens the file, since it is what the moved copy is compared
    // with.
    const std::string damaged = readFile(db);
    // The DamagedPage case opens a store of its own while preparing the file; its events must not
    // count.
    t.clearEvents();
    {
        SqliteSettingsStore s(t.writableDir());
        EXPECT_TRUE(s.isPersistent());
        EXPECT_TRUE(s.getBool("touchState", true));
        // DamagedPage had saved key1, so this shows that nothing is carried over from a damaged
        // file.
        EXPECT_FALSE(s.has("key1"));
        s.setBool("touchState", false);
    }
    EXPECT_TRUE(readFile(t.writableDir() / "settings.db.corrupt") == damaged) << "kept exactly as found";
    EXPECT_EQ(logLinesContaining(t, "damaged"), 1);
    SqliteSettingsStore again(t.writableDir());
    EXPECT_FALSE(again.getBool("touchState", true)) << "the fresh file works";
}

// The name function feeds test names, so each case name must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, SettingsSqliteDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsSqlite, EarlierDamagedFilesAreNeverOverwritten) {
    TestEngine t;
    const fs::path dir = t.writableDir();
    // Each round writes new garbage over the working settings.db the previous round left. Round 0
    // ends up in .corrupt, round 1 in .corrupt.1 and round 2 in .corrupt.2.
    for (int i = 0; i < 3; ++i) {
        writeFile(dir / "settings.db", "garbage #" + std::to_string(i) + std::string(2000, '!'));
        SqliteSettingsStore s(dir);
        EXPECT_TRUE(s.isPersistent());
    }
    EXPECT_EQ(readFile(dir / "settings.db.corrupt").substr(0, 10), "garbage #0");
    EXPECT_EQ(readFile(dir / "settings.db.corrupt.1").substr(0, 10), "garbage #1");
    EXPECT_EQ(readFile(dir / "settings.db.corrupt.2").substr(0, 10), "garbage #2");
}

TEST(SettingsSqlite, UnwritableFolderRunsInMemoryAndSaysSoOnce) {
    TestEngine t;
    // A folder below a regular file cannot exist, whoever we run as.
    writeFile(t.writableDir() / "plainfile", "x");
    const fs::path dir = t.writableDir() / "plainfile" / "data";
    t.clearEvents();
    SqliteSettingsStore s(dir);
    EXPECT_FALSE(s.isPersistent());
    EXPECT_EQ(t.eventsOf("log").size(), 1u);
    EXPECT_EQ(logLinesContaining(t, "memory"), 1);
    s.setBool("touchState", false);
    s.setInt("n", 4);
    EXPECT_FALSE(s.getBool("touchState", true));
    EXPECT_EQ(s.getInt("n", 0), 4);
    // Without a file there is nothing to save to, and flush() must report that rather than
    // succeed.
    EXPECT_FALSE(s.flush());
    // Both writes are still recorded as "set" events, although they live in memory only.
    EXPECT_EQ(t.eventsOf("set").size(), 2u);
    EXPECT_EQ(t.eventsOf("log").size(), 1u) << "writes do not log again";
}

// Runs `check` in a child process that file permissions bind even when the tests run as
// root (its capabilities dropped): what it returns is a failure message, "" for success.
std::string inPermissionBoundChild(const std::function<std::string()>& check) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    // The child works on a copy of the parent's memory, so a failed EXPECT there would be lost to
    // the parent. That is why `check` returns text, which travels through the pipe.
    pid_t child = ::fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        ::close(pipeFds[0]);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        std::string message;
        if (::syscall(SYS_capget, &header, data) != 0) message = "capget failed";
        // Version 3 of the capability interface spreads the bits over two structs, so both are
        // cleared. Without effective capabilities, root no longer bypasses the permission bits of
        // files.
        for (auto& d : data) d.effective = 0;
        if (message.empty() && ::syscall(SYS_capset, &header, data) != 0) message = "capset failed";
        if (message.empty()) message = check();
        // Leaving through _exit skips the destructors of the objects copied from the parent, which
        // still uses the originals.
        if (!message.empty() && ::write(pipeFds[1], message.data(), message.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buf[512];
    // The read returns 0 only when every write end is closed, hence the parent closes its own
    // first. Reading comes before waitpid, so a message larger than the pipe's buffer cannot leave
    // both processes waiting for each other.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) message.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // True when a signal ended the child, such as a crash inside the store; this turns it into an
    // ordinary test failure.
    if (!WIFEXITED(status)) return "child died: " + message;
    return message;
}

// Every way the user's folder may hold a broken or unwritable store. The game must start,
// keep whatever it can still read, say what happened in one line, and never crash.
struct StoreCase {
    const char* name;
    std::function<void(const fs::path& dir)> damage;  // after a healthy store saved "privacyload"
    bool persistent;    // the store can write its file afterwards
    bool keepsValue;    // the saved value is read back
    const char* logged; // a word of the one log line ("" for none)
    bool permissionBound = false;  // read-only cases: run where permissions hold
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

// Saves 300 keys plus "privacyload", 301 values in all. The read-only cases expect that number in
// their log line, so the two must change together.
void fillAndClose(const fs::path& dir) {
    SqliteSettingsStore s(dir);
    s.setBool("privacyload", true);
    for (int i = 0; i < 300; ++i) s.setString("key" + std::to_string(i), std::string(100, 'v'));
}

// After the damage come `persistent`, `keepsValue` and `logged`. ZeroBytes expects no log because
// SQLite takes an empty file for a new, empty database. GarbageWal keeps the value because SQLite
// ignores a write-ahead log whose header is not valid.
const StoreCase kStoreCases[] = {
    {"Garbage", [](const fs::path& d) { writeFile(d / "settings.db", std::string(5000, '\x5a')); }, true, false,
     "damaged"},
    {"ZeroBytes", [](const fs::path& d) { writeFile(d / "settings.db", ""); }, true, false, ""},
    {"Truncated",
     [](const fs::path& d) {
         // Half the size plus 100 ends inside a page: the start still looks like a database, but
         // the later pages are gone.
         const std::string bytes = readFile(d / "settings.db");
         writeFile(d / "settings.db", bytes.substr(0, bytes.size() / 2 + 100));
     },
     true, false, "damaged"},
    {"GarbageWal", [](const fs::path& d) { writeFile(d / "settings.db-wal", std::string(40000, '\x33')); }, true,
     true, ""},
    {"AnotherLayout",
     [](const fs::path& d) {
         // The healthy file already has a table named settings, so CREATE TABLE would fail unless
         // the file went first.
         fs::remove(d / "settings.db");
         execSql(d / "settings.db", "CREATE TABLE settings(k TEXT, v TEXT, extra); INSERT INTO settings VALUES('privacyload','1',0);");
     },
     true, false, "damaged"},
    {"ADirectory",
     [](const fs::path& d) {
         // A directory that is not empty takes the file's name, so it can neither be opened as a
         // database nor be deleted by a plain remove.
         fs::remove(d / "settings.db");
         fs::create_directories(d / "settings.db" / "inside");
     },
     false, false, "memory"},
    {"ReadOnlyFile", [](const fs::path& d) { fs::permissions(d / "settings.db", fs::perms::owner_read); }, false,
     true, "read 301 saved values", true},
    {"ReadOnlyFolder",
     [](const fs::path& d) {
         // Comes before the permission change, because deleting a file needs write access to its
         // folder. fs::remove just returns false if the file is not there.
         fs::remove(d / "settings.db-shm");
         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
     },
     false, true, "read 301 saved values", true},
};

class SettingsSqliteStoreCase : public ::testing::TestWithParam<StoreCase> {};

TEST_P(SettingsSqliteStoreCase, StartsKeepsWhatItCanReadAndSaysSoOnce) {
    const StoreCase& c = GetParam();
    TestEngine t;
    // A folder below the writable one, so a case can change its permissions without touching the
    // engine's own folder.
    const fs::path dir = t.writableDir() / "store";
    fs::create_directories(dir);
    fillAndClose(dir);
    c.damage(dir);
    // Collects failures as text instead of using EXPECT, since it may run in the forked child.
    auto check = [&]() -> std::string {
        t.clearEvents();
        std::string fail;
        {
            SqliteSettingsStore s(dir);
            if (s.isPersistent() != c.persistent) fail += "persistent is " + std::to_string(s.isPersistent()) + "; ";
            if (s.getBool("privacyload", false) != c.keepsValue) fail += "the saved value is wrong; ";
            s.setBool("touchState", false);  // works in memory whatever happens
            if (s.getBool("touchState", true)) fail += "a write is not read back; ";
            s.setInt("n", 1);
        }
        // Read after the store is destroyed, so a line logged while closing counts too.
        const auto logs = t.eventsOf("log");
        if (*c.logged == 0 && !logs.empty()) fail += "unexpected log: " + logs[0].str("text") + "; ";
        if (*c.logged != 0 && (logs.size() != 1 || logs[0].str("text").find(c.logged) == std::string::npos))
            fail += "expected one log line with \"" + std::string(c.logged) + "\", got " +
                    (logs.empty() ? std::string("none") : logs[0].str("text")) + "; ";
        // Only a store that claimed to be persistent owes the file its write; a second store must
        // find touchState false against a default of true.
        if (c.persistent) {
            SqliteSettingsStore again(dir);
            if (again.getBool("touchState", true)) fail += "the write did not reach the file; ";
        }
        return fail;
    };
    const std::string failure = c.permissionBound ? inPermissionBoundChild(check) : check();
    EXPECT_EQ(failure, "");
    // Undoes ReadOnlyFolder; while the folder is not writable, an ordinary user cannot delete the
    // files in it.
    fs::permissions(dir, fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsSqliteStoreCase, ::testing::ValuesIn(kStoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What another reader of the file sees: the number of keys starting with `prefix`.
int keysOnDisk(const fs::path& db, const std::string& prefix) {
    sqlite3* h = nullptr;
    // Stays -1 if opening, preparing or stepping fails, so a failure never passes for a count of
    // zero.
    int n = -1;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = "SELECT count(*) FROM settings WHERE key LIKE '" + prefix + "%'";
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int(stmt, 0);
        // Must precede the close: sqlite3_close refuses a connection that still has an open
        // statement.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(h);
    return n;
}

// Compares two views throughout: the store's own answers, and keysOnDisk(), whose separate
// connection sees only what has been committed.
TEST(SettingsSqlite, ABatchReachesTheFileInOnePieceWhenTheOutermostEnds) {
    TestEngine t;
    SqliteSettingsStore s(t.writableDir());
    const fs::path db = s.databasePath();
    s.setString("game0", "before");
    {
        const SettingsStore::Batch outer(s);
        {
            const SettingsStore::Batch inner(s);
            for (int i = 0; i < 50; ++i) s.setString("game" + std::to_string(i), "name " + std::to_string(i));
        }
        EXPECT_EQ(s.getString("game0", ""), "name 0") << "read back at once";
        // The inner batch has ended, yet the file still holds only game0 from before; the end of a
        // nested batch writes nothing.
        EXPECT_EQ(keysOnDisk(db, "game"), 1) << "nothing of the batch on disk before it ends";
    }
    // 50 and not 51, because the batch overwrote the existing game0.
    EXPECT_EQ(keysOnDisk(db, "game"), 50);
    s.setString("after", "x");  // single writes go on as before
    EXPECT_EQ(keysOnDisk(db, "after"), 1);
    EXPECT_TRUE(s.flush());
    SqliteSettingsStore reopened(t.writableDir());
    EXPECT_EQ(reopened.getString("game49", ""), "name 49");
    EXPECT_TRUE(t.eventsOf("log").empty());
}

// A child writes keys in a tight loop and is killed at a random moment, several times over.
// After each kill the file must open cleanly, and every key must hold a value it was given
// at some point, never older than what the previous round left.
TEST(SettingsSqlite, AKilledWriterLeavesEveryKeyWithAnOldOrNewValue) {
    TestEngine t;
    const fs::path dir = t.writableDir();
    constexpr int kKeys = 40;
    constexpr int kRoundSpan = 1'000'000;  // a multiple of kKeys: value % kKeys names its key
    auto keyOf = [](int k) { return "key" + std::to_string(k); };
    std::vector<int> before(kKeys);
    {
        SqliteSettingsStore s(dir);
        // Key k starts with the value k, which already satisfies value % kKeys == k and sets the
        // lower bound for round 1.
        for (int k = 0; k < kKeys; ++k) s.setInt(keyOf(k), before[k] = k);
        s.setString("blob", std::string(3000, 'a'));
    }
    std::mt19937 rng(20240611);
    // FAWNCARE_STORE_KILLS=1000 for the long run; a few rounds in every test run.
    const char* kills = std::getenv("FAWNCARE_STORE_KILLS");
    // Text that is not a number gives 0 from atoi and is raised to one round. With 1000 rounds the
    // largest value written is 1,000,999,999, which fits an int.
    const int rounds = kills ? std::max(1, std::atoi(kills)) : 6;
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // The loop below makes up to a million writes, and each would otherwise be recorded as
            // an event.
            t.engine().trace().setRecording(false);
            SqliteSettingsStore s(dir);
            // Sent only once the store is open, so the kill lands at or after the start of the
            // writes and not during opening.
            if (::write(ready[1], "r", 1) != 1) ::_exit(3);
            for (int i = 0; i < kRoundSpan; ++i) {
                // Values grow with both round and i. In round 2, i = 85 writes 2,000,085 to key5,
                // and 2,000,085 % 40 is 5 again.
                s.setInt(keyOf(i % kKeys), round * kRoundSpan + i);
                // The blob is one letter repeated, so a mixture of two writes would show. For i =
                // 40 the letter is 'o'.
                if (i % kKeys == 0) s.setString("blob", std::string(3000, static_cast<char>('a' + i % 26)));
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char c = 0;
        // Waits for the child's signal. As the parent has closed its write end, a child that dies
        // early makes this return 0 instead of blocking.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 25'000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped, its file locks are gone and the store below can open the file
        // without competition.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        t.clearEvents();
        SqliteSettingsStore s(dir);
        ASSERT_TRUE(s.isPersistent());
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(t.eventsOf("log").empty()) << t.eventsOf("log").front().str("text");
        // The file must be recovered in place; starting over with an empty one would lose the
        // keys.
        EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt"));
        for (int k = 0; k < kKeys; ++k) {
            int v = s.getInt(keyOf(k), -1);
            // A missing key gives -1, and -1 % 40 is -1, which matches no k.
            EXPECT_EQ(v % kKeys, k) << keyOf(k) << " = " << v;
            EXPECT_GE(v, before[k]) << keyOf(k);
            EXPECT_LT(v, (round + 1) * kRoundSpan) << keyOf(k);
            // What survived this round is the oldest value the next round may find.
            before[k] = v;
        }
        std::string blob = s.getString("blob", "");
        // Also ensures that blob[0] exists for the comparison below.
        ASSERT_EQ(blob.size(), 3000u);
        EXPECT_EQ(blob, std::string(3000, blob[0])) << "a string is never torn";
    }
}

}  // namespace
