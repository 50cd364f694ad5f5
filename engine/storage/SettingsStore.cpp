/*
 * Converts stored values between bool, int and string, and passes typed reads and writes on to the
 * backend's virtual methods. A getter asks find() and hands the result to the matching conversion,
 * or returns the caller's default when the key is missing. The setters all go through write(),
 * which stores first and then emits the trace event, so a backend needs no tracing of its own.
 */
#include "engine/storage/SettingsStore.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Engine.h"

namespace engine {

bool SettingsStore::toBool(const SettingValue& v, bool def) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto i = std::get_if<int>(&v)) return *i != 0;
    // Bool and int are ruled out above; a further alternative in SettingValue would make this
    // std::get throw.
    const auto& s = std::get<std::string>(v);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return def;
}

int SettingsStore::toInt(const SettingValue& v, int def) {
    if (auto i = std::get_if<int>(&v)) return *i;
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    const auto& s = std::get<std::string>(v);
    int out = 0;
    const char* end = s.data() + s.size();
    // from_chars skips no leading spaces, and ptr must reach the end: "42" gives 42, while "42px",
    // " 42" and "99999999999" give the default.
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return (ec == std::errc() && ptr == end && !s.empty()) ? out : def;
}

std::string SettingsStore::toString(const SettingValue& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return std::to_string(std::get<int>(v));
}

bool SettingsStore::getBool(const std::string& key, bool def) const {
    const SettingValue* v = find(key);
    return v ? toBool(*v, def) : def;
}

int SettingsStore::getInt(const std::string& key, int def) const {
    const SettingValue* v = find(key);
    return v ? toInt(*v, def) : def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) const {
    const SettingValue* v = find(key);
    return v ? toString(*v) : def;
}

void SettingsStore::setBool(const std::string& key, bool value) { write(key, value); }
void SettingsStore::setInt(const std::string& key, int value) { write(key, value); }
void SettingsStore::setString(const std::string& key, const std::string& value) { write(key, value); }

bool SettingsStore::removeAll() {
    const bool erased = eraseAll();
    log(erased ? "settings: every value forgotten" : "settings: the stored values could not be forgotten");
    return erased;
}

void SettingsStore::write(const std::string& key, SettingValue value) {
    // Built before store(), because the next line moves the value away.
    TraceFields traced = std::visit([](const auto& v) { return TraceFields(v); }, value);
    store(key, std::move(value));
    // A store may be used before or after an engine exists (tools, a forked test child).
    if (Engine* e = Engine::current()) e->trace().emit("set", {{"key", key}, {"value", std::move(traced)}});
}

}  // namespace engine
