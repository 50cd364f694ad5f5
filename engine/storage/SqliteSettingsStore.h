#pragma once
// Settings in an SQLite file, "settings.db" in the writable folder.
//
// Every write is its own transaction in WAL mode with synchronous=NORMAL: once set*()
// returns, a killed process keeps the new value, and a kill at any moment leaves each key
// with its old or its new value. The writes of a Batch are one transaction, kept when the
// batch ends. Reads come from an in-memory copy loaded at open.
//
// Opening never fails. A damaged file (not a database, failing its quick check, or with a
// table of another shape) is renamed aside to "settings.db.corrupt" (".corrupt.1", ".2",
// ... when that exists) and the store starts from defaults. Where no file can be written
// the store runs on in memory, starting from the values of a file it can still read (a
// read-only file or folder). Either case logs one line.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/storage/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";

    explicit SqliteSettingsStore(const std::filesystem::path& folder);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // False when the store runs in memory only.
    bool isPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& databasePath() const { return path_; }

protected:
    const SettingValue* find(const std::string& key) const override;
    void store(const std::string& key, SettingValue value) override;
    bool persist() override;
    void beginBatch() override;
    void endBatch() override;
    bool eraseAll() override;

private:
    enum class OpenResult { Ok, Corrupt, Unavailable };

    OpenResult open(std::string& reason);
    OpenResult loadAll(std::string& reason);
    bool save(const std::string& key, const SettingValue& value);
    void close();
    bool moveAside(std::filesystem::path& movedTo);
    bool readWithoutWriting();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::unordered_map<std::string, SettingValue> values_;
    std::unordered_set<std::string> unsaved_;  // keys whose last write did not reach the file
    bool inTransaction_ = false;               // a Batch's, open
    std::unordered_set<std::string> batched_;  // saved in it, kept only if it commits
    bool reportedWriteFailure_ = false;
};

}  // namespace engine
