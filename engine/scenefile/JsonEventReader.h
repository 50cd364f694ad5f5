#pragma once
// A strict JSON (RFC 8259) reader that reports what it reads as nlohmann SAX events. It does
// what nlohmann's own SAX parser does, several times faster: big scene files are mostly
// numbers, and the stock lexer copies every character it reads. No recursion, so hostile
// nesting cannot exhaust the stack; strings must be valid UTF-8.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonEventReader {
public:
    // False when the text is not one JSON value or a handler returned false; `error` then
    // tells what and at which byte. The handler's parse_error is not called.
    static bool read(std::string_view text, nlohmann::json_sax<nlohmann::json>& handler, std::string& error);
};

}  // namespace engine
