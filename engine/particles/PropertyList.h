#pragma once
// The top-level dictionary of a property-list XML file (".plist"), the format particle
// definitions come in. Only flat values are kept: <real>, <integer>, <string>, <true/>,
// <false/>. Nested dictionaries, arrays, data and dates are skipped.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class PropertyList {
public:
    using Value = std::variant<double, std::string, bool>;

    // nullopt when the text is not XML or has no top-level <dict>; `error` then says why.
    static std::optional<PropertyList> parse(std::string_view xml, std::string* error = nullptr);

    bool has(std::string_view key) const;
    // Numbers; a numeric string or a bool converts. `fallback` when absent or not a number.
    double getNumber(std::string_view key, double fallback) const;
    // Strings only; `fallback` otherwise.
    std::string getString(std::string_view key, const std::string& fallback = "") const;
    std::size_t size() const { return values_.size(); }

private:
    const Value* find(std::string_view key) const;
    std::unordered_map<std::string, Value> values_;
};

}  // namespace engine
