#pragma once
// The persistent key/value store the game keeps all its state in. Values are typed (bool,
// int, string); every write is reported as one "set" trace event, whatever the backend.
//
// Reading a key under another type than it was written with converts where that is
// unambiguous and gives the default otherwise:
//   as bool:   int -> value != 0;  string "true"/"1" -> true, "false"/"0" -> false, else default
//   as int:    bool -> 0/1;        string that is a whole decimal int -> it, else default
//   as string: bool -> "true"/"false"; int -> its decimal text
// A key never written gives the default.
//
// Installed under this interface type: engine.setService<SettingsStore>(std::make_unique<...>()).

#include <string>
#include <variant>

#include "engine/core/Service.h"

namespace engine {

using SettingValue = std::variant<bool, int, std::string>;

class SettingsStore : public Service {
public:
    bool getBool(const std::string& key, bool def) const;
    int getInt(const std::string& key, int def) const;
    std::string getString(const std::string& key, const std::string& def) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    // Forgets every key at once, as on a first run (one "log" trace line, no "set" lines).
    // False, with everything kept, where the stored copy could not be emptied.
    bool removeAll();

    // True when every write so far is safely stored (a persistent backend retries the writes
    // that failed); false where the values live in memory only or a write still fails.
    bool flush() { return persist(); }

    // Writes made while a Batch lives are read back at once but reach the disk together, in
    // one transaction, when the outermost Batch ends: many keys cost one write, and a kill
    // before the end leaves every one of them as it was. Batches may nest.
    class Batch {
    public:
        explicit Batch(SettingsStore& store) : store_(store) {
            if (store_.batchDepth_++ == 0) store_.beginBatch();
        }
        ~Batch() {
            if (--store_.batchDepth_ == 0) store_.endBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    // The conversions above, on a stored value.
    static bool toBool(const SettingValue& v, bool def);
    static int toInt(const SettingValue& v, int def);
    static std::string toString(const SettingValue& v);

protected:
    // The stored value, or nullptr. The pointer stays valid until the next write.
    virtual const SettingValue* find(const std::string& key) const = 0;
    virtual void store(const std::string& key, SettingValue value) = 0;
    virtual bool persist() = 0;
    // Around the writes of the outermost Batch; a store kept in memory has nothing to do.
    virtual void beginBatch() {}
    virtual void endBatch() {}
    virtual bool eraseAll() = 0;

private:
    void write(const std::string& key, SettingValue value);
    int batchDepth_ = 0;
};

}  // namespace engine
