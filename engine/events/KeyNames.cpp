/*
 * Translates key codes to text names and back by scanning one constant table, so a pair added
 * there serves both directions. The printable list of names is a separate literal and must be
 * edited along with the table.
 */
#include "engine/events/KeyNames.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Digits between 0 and 9 have no enumerator, so they are written as raw codes: Digit0 + 4 is 24,
// named "4". Lowering the row count without lowering the size would leave an entry pairing None
// with an empty name.
constexpr std::array<std::pair<KeyCode, std::string_view>, 26> kNames{{
    {KeyCode::Back, "back"},         {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"},
    {KeyCode::Enter, "enter"},       {KeyCode::Space, "space"},         {KeyCode::Left, "left"},
    {KeyCode::Right, "right"},       {KeyCode::Up, "up"},               {KeyCode::Down, "down"},
    {KeyCode{20}, "0"},              {KeyCode{21}, "1"},                {KeyCode{22}, "2"},
    {KeyCode{23}, "3"},              {KeyCode{24}, "4"},                {KeyCode{25}, "5"},
    {KeyCode{26}, "6"},              {KeyCode{27}, "7"},                {KeyCode{28}, "8"},
    {KeyCode{29}, "9"},              {KeyCode::PadA, "pad-a"},          {KeyCode::PadB, "pad-b"},
    {KeyCode::PadStart, "pad-start"}, {KeyCode::PadUp, "pad-up"},       {KeyCode::PadDown, "pad-down"},
    {KeyCode::PadLeft, "pad-left"},  {KeyCode::PadRight, "pad-right"},
}};

}  // namespace

std::string_view keyName(KeyCode code) {
    for (const auto& [c, name] : kNames)
        if (c == code) return name;
    return {};
}

// The match is exact and case-sensitive: "tab" is found, "Tab" is not.
std::optional<KeyCode> keyFromName(std::string_view name) {
    for (const auto& [c, n] : kNames)
        if (n == name) return c;
    return std::nullopt;
}

std::string_view keyNameList() {
    return "back, backspace, tab, enter, space, left, right, up, down, 0 to 9, pad-a, pad-b, pad-start, pad-up, "
           "pad-down, pad-left, pad-right";
}

}  // namespace engine
