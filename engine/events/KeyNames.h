#pragma once
// The names scripts and recordings give keys ("back", "tab", "enter", "4", "pad-a", ...).

#include <optional>
#include <string_view>

#include "engine/events/Touch.h"

namespace engine {

// The script name of `code`; empty for KeyCode::None or a code without a name.
std::string_view keyName(KeyCode code);
// The code a script name stands for.
std::optional<KeyCode> keyFromName(std::string_view name);
// Every name, comma-separated, for error messages.
std::string_view keyNameList();

}  // namespace engine
