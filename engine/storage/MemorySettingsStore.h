#pragma once
// Settings kept in memory only: the test backend, and what a store falls back on when it
// cannot write its file.

#include <unordered_map>

#include "engine/storage/SettingsStore.h"

namespace engine {

class MemorySettingsStore : public SettingsStore {
protected:
    const SettingValue* find(const std::string& key) const override;
    void store(const std::string& key, SettingValue value) override;
    bool persist() override { return true; }  // nothing to store beyond memory
    bool eraseAll() override {
        values_.clear();
        return true;
    }

private:
    std::unordered_map<std::string, SettingValue> values_;
};

}  // namespace engine
