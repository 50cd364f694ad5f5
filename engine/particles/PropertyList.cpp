/*
 * Reads the flat values of a plist dictionary into a map and answers typed lookups on it. parse()
 * walks the keys once and stores each value under the type its tag names; the getters then go
 * through find() and convert or fall back at read time. parseNumber() serves both sides, so a
 * number kept as a string is read by the same rules as a real element.
 */
#include "engine/particles/PropertyList.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include <pugixml.hpp>

namespace engine {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
    while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
    return s;
}

// Locale-independent; rejects trailing garbage and non-finite values.
std::optional<double> parseNumber(std::string_view text) {
    text = trim(text);
    // from_chars takes a leading minus but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check turns down "12px", where from_chars stops after 12; isfinite turns down "inf"
    // and "nan", which from_chars accepts.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<PropertyList> PropertyList::parse(std::string_view xml, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<PropertyList> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) return fail(std::string(res.description()) + " at offset " + std::to_string(res.offset));

    pugi::xml_node dict = doc.child("plist").child("dict");
    // A bare dict as the root element is accepted too.
    if (!dict) dict = doc.child("dict");
    if (!dict) return fail("no top-level <dict>");

    PropertyList out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // Skipping lets the next key pair with its own value: key a, key b, real 2 stores only b =
        // 2.
        if (!value || std::strcmp(value.name(), "key") == 0) continue;  // a key without a value
        const std::string name(trim(key.child_value()));
        const char* tag = value.name();
        if (!std::strcmp(tag, "real") || !std::strcmp(tag, "integer")) {
            // An unreadable number writes nothing: the key stays absent or keeps the value of an
            // earlier duplicate.
            if (auto v = parseNumber(value.child_value())) out.values_[name] = *v;
        } else if (!std::strcmp(tag, "string")) {
            out.values_[name] = std::string(value.child_value());
        } else if (!std::strcmp(tag, "true")) {
            out.values_[name] = true;
        } else if (!std::strcmp(tag, "false")) {
            out.values_[name] = false;
        }
    }
    return out;
}

const PropertyList::Value* PropertyList::find(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &it->second;
}

bool PropertyList::has(std::string_view key) const { return find(key) != nullptr; }

double PropertyList::getNumber(std::string_view key, double fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (const double* d = std::get_if<double>(v)) return *d;
    if (const bool* b = std::get_if<bool>(v)) return *b ? 1.0 : 0.0;
    // Only the string alternative is left here, so std::get cannot throw.
    return parseNumber(std::get<std::string>(*v)).value_or(fallback);
}

std::string PropertyList::getString(std::string_view key, const std::string& fallback) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : fallback;
}

}  // namespace engine
