/*
 * Parses a JSON text and copies the list under one key into records, sorting each field by its
 * kind into a text map or a number map. The first fault ends the read, and no partial list is
 * returned.
 */
#include "engine/files/DataRecords.h"

#include <nlohmann/json.hpp>

namespace engine {

std::optional<std::vector<DataRecord>> readDataRecords(std::string_view json, std::string_view key, std::string& fault) {
    // With exceptions turned off, bad syntax comes back as a discarded value, tested below.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    const std::string name(key);
    if (doc.is_discarded() || !doc.is_object()) {
        fault = "not a JSON object";
        return std::nullopt;
    }
    if (!doc.contains(name) || !doc[name].is_array()) {
        fault = "no list \"" + name + "\"";
        return std::nullopt;
    }
    std::vector<DataRecord> out;
    for (const nlohmann::json& row : doc[name]) {
        if (!row.is_object()) {
            fault = "a record of \"" + name + "\" is not an object";
            return std::nullopt;
        }
        DataRecord r;
        for (const auto& [field, value] : row.items()) {
            // The number's written form decides: 3 is kept, while 3.0 is refused like true, null
            // or a nested list.
            if (value.is_string()) r.text[field] = value.get<std::string>();
            else if (value.is_number_integer()) r.numbers[field] = value.get<long long>();
            else {
                fault = "field \"" + field + "\" is neither text nor a whole number";
                return std::nullopt;
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace engine
