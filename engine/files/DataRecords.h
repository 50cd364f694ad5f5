#pragma once
// Data files the game keeps beside its pictures: a JSON object whose `key` holds a list of
// flat records of text and whole numbers ({"activities": [{"number": 1, "name": "wakeup"}]}).
// The game reads them through this, without a JSON library of its own.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DataRecord {
    std::map<std::string, std::string> text;
    std::map<std::string, long long> numbers;
};

// The records of `key`; nothing, with the reason in `fault`, when the text is not such a
// document (a field of another kind than text or a whole number is a fault too).
std::optional<std::vector<DataRecord>> readDataRecords(std::string_view json, std::string_view key, std::string& fault);

}  // namespace engine
