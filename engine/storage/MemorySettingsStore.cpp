/*
 * Keeps settings in a hash map, where storing under an existing key replaces both its value and
 * type.
 */
#include "engine/storage/MemorySettingsStore.h"

namespace engine {

const SettingValue* MemorySettingsStore::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemorySettingsStore::store(const std::string& key, SettingValue value) {
    values_.insert_or_assign(key, std::move(value));
}

}  // namespace engine
