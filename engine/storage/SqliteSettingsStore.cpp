/*
 * Serves settings from a map in memory and mirrors changed values into an SQLite table. The
 * constructor opens and checks the file, moves a damaged one aside, and ends either with a live
 * db_ or with db_ null, which the write methods take as memory-only mode. store() updates the map
 * first and then the file; a key whose save fails waits in unsaved_ until persist() or another
 * store() of it succeeds. Inside a batch, saved keys also collect in batched_, so that a failed
 * commit can put them back into unsaved_.
 */
#include "engine/storage/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The type column: which alternative of SettingValue the value column holds.
constexpr int kBool = 0;
// These numbers are written into the file: changing one would make loadAll() misread or skip
// existing rows.
constexpr int kInt = 1;
constexpr int kString = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";
// Type and value are replaced together, so a key written as int and later as string keeps no stale
// type.
constexpr const char* kUpsert =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Extended result codes keep the primary code in the low byte: 267 (0x10B) is still
// SQLITE_CORRUPT, 11. A busy or read-only error is not damage and must leave the file where it is.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement without parameters; collects the first column of each row as text.
int queryFirstColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    rows.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))) : "");
    }
    // Also reached after a failed step, so the statement is released either way and the step's own
    // code is returned.
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// symlink_status does not follow links, so a dangling link still counts as a name in use.
bool existsAtAll(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// += extends the file name itself, "settings.db" to "settings.db-wal"; operator/ would add a path
// component.
fs::path withSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const fs::path& folder) : path_(folder / kFileName) {
    std::string reason;
    OpenResult result = open(reason);
    const bool damaged = result == OpenResult::Corrupt;
    if (damaged) {
        // The handle has to go before the rename, and loadAll() may have filled part of the map
        // before it met the damage.
        close();
        values_.clear();
        fs::path movedTo;
        if (moveAside(movedTo)) {
            logWarning("settings: %s is damaged (%s); moved it to %s, starting from defaults", path_.c_str(),
                reason.c_str(), movedTo.c_str());
            result = open(reason);
            // Still corrupt right after the move counts as unavailable, so at most one file is
            // moved aside per start.
            if (result == OpenResult::Corrupt) result = OpenResult::Unavailable;
        } else {
            reason = "damaged and cannot be moved aside: " + reason;
            result = OpenResult::Unavailable;
        }
    }
    if (result != OpenResult::Ok) {
        // open() can fail with db_ already set; closing it leaves db_ null, which is what switches
        // the store to memory only.
        close();
        values_.clear();
        // A file we may read but not write (restored from a backup, a read-only folder) still
        // holds the player's settings: start from them and keep the changes in memory.
        if (!damaged && existsAtAll(path_) && readWithoutWriting()) {
            logWarning("settings: cannot write %s (%s); read %zu saved values, changes live in memory for this run",
                path_.c_str(), reason.c_str(), values_.size());
        } else {
            values_.clear();
            logWarning("settings: cannot keep settings in %s (%s); they live in memory for this run", path_.c_str(),
                reason.c_str());
        }
    }
}

// Leaves db_ null whether or not an attempt works, so no later write goes through a read-only
// handle; on success only values_ remains.
bool SqliteSettingsStore::readWithoutWriting() {
    // Read-only first (sees a journal's latest values); "immutable" where even that needs to
    // write beside the file (the shared-memory file of a WAL database in a read-only folder).
    std::string uri = "file:";
    // In a URI "?" starts the query, "#" the fragment and "%" an escape, so these three are
    // percent-encoded: "#" is 0x23, high half 2 and low half 3, giving "%23".
    for (char c : path_.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[c & 15];
        } else {
            uri += c;
        }
    }
    // With immutable SQLite skips locking and ignores a WAL file, so values not yet copied from it
    // into the database are missed. That is why this way comes second.
    uri += "?immutable=1";
    const std::pair<const char*, int> attempts[] = {
        {path_.c_str(), SQLITE_OPEN_READONLY},
        {uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : attempts) {
        std::string reason;
        if (sqlite3_open_v2(name, &db_, flags, nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            std::vector<std::string> rows;
            // A missing table gives no rows and fails here, unlike in open(), which can create it.
            const bool layoutOk =
                queryFirstColumn(db_, "SELECT name FROM pragma_table_info('settings')", rows) == SQLITE_OK &&
                rows == std::vector<std::string>{"key", "type", "value"};
            if (layoutOk && loadAll(reason) == OpenResult::Ok) {
                close();
                return true;
            }
        }
        // Drops the handle and any rows already loaded, so the next attempt starts from nothing.
        close();
        values_.clear();
    }
    return false;
}

SqliteSettingsStore::~SqliteSettingsStore() { close(); }

// May be called repeatedly, as both pointers are reset. The statement goes first: sqlite3_close_v2
// would otherwise keep the connection alive until it is finalized.
void SqliteSettingsStore::close() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// On failure db_ may stay set and values_ partly filled; the constructor cleans up both.
SqliteSettingsStore::OpenResult SqliteSettingsStore::open(std::string& reason) {
    std::error_code ec;
    // The outcome is judged by is_directory below, which also covers a folder that was already
    // there.
    fs::create_directories(path_.parent_path(), ec);
    if (!fs::is_directory(path_.parent_path(), ec)) {
        reason = "the folder cannot be created";
        return OpenResult::Unavailable;
    }
    // SQLite leaves the handle null when it cannot allocate one, hence the fallback to the generic
    // text for the code.
    auto fail = [&](int rc) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return isDamage(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game holding the file: wait a little, never long on the main thread.
    sqlite3_busy_timeout(db_, 250);
    // SQLite quietly opens a file it may not write read-only; every later write would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unavailable;
    }

    // Look before changing anything, so a damaged file is moved aside exactly as found.
    std::vector<std::string> rows;
    if ((rc = queryFirstColumn(db_, "PRAGMA quick_check", rows)) != SQLITE_OK) return fail(rc);
    // quick_check answers with the single row "ok" or with a list of problems, the first of which
    // becomes the reason.
    if (rows.size() != 1 || rows[0] != "ok") {
        reason = "quick check: " + (rows.empty() ? std::string("no answer") : rows[0]);
        return OpenResult::Corrupt;
    }
    const std::vector<std::string> columns{"key", "type", "value"};
    if ((rc = queryFirstColumn(db_, "SELECT name FROM pragma_table_info('settings')", rows)) != SQLITE_OK)
        return fail(rc);
    // No rows means there is no settings table yet, as in a new file; it is created below.
    if (!rows.empty() && rows != columns) {
        reason = "the settings table has an unknown layout";
        return OpenResult::Corrupt;
    }

    if ((rc = queryFirstColumn(db_, "PRAGMA journal_mode=WAL", rows)) != SQLITE_OK) return fail(rc);
    if (rows.empty() || rows[0] != "wal")
        log("settings: WAL journal not available, using %s", rows.empty() ? "the default" : rows[0].c_str());
    // With WAL, NORMAL loses nothing when the process dies, only on power loss.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    // Needs the table to exist, since preparing against a missing one fails.
    if ((rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) != SQLITE_OK)
        return fail(rc);
    return loadAll(reason);
}

// A malformed row is counted and skipped, so one bad entry does not cost the others. After an
// error the rows read so far stay in values_, and the callers clear them.
SqliteSettingsStore::OpenResult SqliteSettingsStore::loadAll(std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return isDamage(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!keyText) { ++skipped; continue; }
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_int(stmt, 1);
        const int storage = sqlite3_column_type(stmt, 2);
        // The storage class is checked too, because SQLite converts silently: the text "abc" read
        // as an integer gives 0.
        if ((type == kBool || type == kInt) && storage == SQLITE_INTEGER) {
            // Read as 64 bits so that the range check sees the real number: 4294967297 is skipped,
            // where a 32-bit read would give 1.
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (type == kBool) values_.insert_or_assign(std::move(key), v != 0);
            else if (v >= INT_MIN && v <= INT_MAX) values_.insert_or_assign(std::move(key), static_cast<int>(v));
            else ++skipped;
        } else if (type == kString && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            values_.insert_or_assign(std::move(key),
                                     std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2))));
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errstr(rc);
        return isDamage(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    if (skipped > 0) logWarning("settings: ignored %d malformed entries in %s", skipped, path_.c_str());
    return OpenResult::Ok;
}

bool SqliteSettingsStore::moveAside(fs::path& movedTo) {
    const fs::path base = withSuffix(path_, ".corrupt");
    movedTo = base;
    // A name whose "-wal" alone exists is passed over as well, so an older journal is neither
    // overwritten nor paired with another database.
    for (int n = 1; existsAtAll(movedTo) || existsAtAll(withSuffix(movedTo, "-wal")); ++n) {
        if (n > 100000) return false;
        movedTo = withSuffix(base, "." + std::to_string(n));
    }
    std::error_code ec;
    // The database goes first: if this rename fails, its journals are still beside it.
    fs::rename(path_, movedTo, ec);
    if (ec) return false;
    // The journal belongs to the damaged file; left here it would be replayed into the new one.
    for (const char* side : {"-wal", "-journal"}) {
        fs::path from = withSuffix(path_, side);
        if (!existsAtAll(from)) continue;
        fs::rename(from, withSuffix(movedTo, side), ec);
        if (ec) fs::remove(from, ec);
    }
    // The "-shm" file is only an index that SQLite rebuilds from the WAL, so it is dropped instead
    // of moved.
    fs::remove(withSuffix(path_, "-shm"), ec);
    return true;
}

const SettingValue* SqliteSettingsStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Storing an equal value still goes to the file while the key is in unsaved_, since the map then
// holds something the file may lack.
void SqliteSettingsStore::store(const std::string& key, SettingValue value) {
    auto it = values_.find(key);
    // The game rewrites the same flags constantly; an unchanged value costs no disk write.
    if (it != values_.end() && it->second == value && !unsaved_.contains(key)) return;
    // The map takes the value even if the save below fails, so reads return it at once. From here
    // on it->second is used, as value has been moved from.
    if (it == values_.end()) it = values_.emplace(key, std::move(value)).first;
    else it->second = std::move(value);
    if (!db_) return;
    if (save(key, it->second)) {
        unsaved_.erase(key);
        // Inside a batch the save becomes final only with COMMIT; outside one the upsert has
        // already committed by itself.
        if (inTransaction_) batched_.insert(key);
    } else {
        unsaved_.insert(key);
    }
}

// IMMEDIATE takes the write lock now, so a busy file shows up here, after the busy timeout, and
// not at the first upsert.
void SqliteSettingsStore::beginBatch() {
    // Without a transaction (another copy of the game holds the file) each write is its own.
    inTransaction_ = db_ && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteSettingsStore::endBatch() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The flag is shared with save() and not reset, so a run logs one write failure at most.
        if (!reportedWriteFailure_) {
            reportedWriteFailure_ = true;
            logWarning("settings: cannot save %zu values to %s: %s", batched_.size(), path_.c_str(),
                       sqlite3_errmsg(db_));
        }
        // A failed COMMIT can leave the transaction open, and later single writes would then pile
        // up in it uncommitted. The warning comes first because this call replaces the error
        // message.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // None of them reached the file: flush() tries again.
        unsaved_.merge(batched_);
    }
    // Needed on both paths: merge() leaves behind the keys unsaved_ already had.
    batched_.clear();
}

bool SqliteSettingsStore::save(const std::string& key, const SettingValue& value) {
    // The bind calls take int lengths; a cap of 1073741824 bytes keeps the casts within range.
    constexpr std::size_t kMaxBytes = 1u << 30;
    const std::string* text = std::get_if<std::string>(&value);
    const bool fits = key.size() < kMaxBytes && (!text || text->size() < kMaxBytes);
    bool ok = fits;
    if (fits) {
        // Keys and values only ever travel as bound parameters.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (text) {
            sqlite3_bind_int(upsert_, 2, kString);
            sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        } else if (auto b = std::get_if<bool>(&value)) {
            sqlite3_bind_int(upsert_, 2, kBool);
            sqlite3_bind_int(upsert_, 3, *b ? 1 : 0);
        } else {
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int(upsert_, 3, std::get<int>(value));
        }
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
        // Done after a failed step too, since a statement cannot be bound again before its reset.
        // The bindings point into key and value without a copy, so they are cleared before those
        // can go away.
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (!ok && !reportedWriteFailure_) {
        reportedWriteFailure_ = true;
        logWarning("settings: cannot save \"%s\" to %s: %s", key.c_str(), path_.c_str(),
            fits ? sqlite3_errmsg(db_) : "too long");
    }
    return ok;
}

// Retries each waiting key with its present value, so several failed writes of one key cost one
// retry. at() finds the key because store() fills the map before unsaved_.
bool SqliteSettingsStore::persist() {
    if (!db_) return false;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (save(*it, values_.at(*it))) it = unsaved_.erase(it);
        else ++it;
    }
    return unsaved_.empty();
}

// The file is emptied first and memory only once that worked, so a failed DELETE leaves the values
// readable.
bool SqliteSettingsStore::eraseAll() {
    if (db_) {
        char* error = nullptr;
        if (sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, &error) != SQLITE_OK) {
            log("settings: cannot empty %s: %s", path_.c_str(), error ? error : "unknown error");
            sqlite3_free(error);
            return false;
        }
    }
    values_.clear();
    // A key left here would send persist() to the emptied map, where at() throws.
    unsaved_.clear();
    return true;
}

}  // namespace engine
