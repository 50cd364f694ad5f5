// The page-to-text reader of the web view.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::htmlToText({reinterpret_cast<const char*>(data), size});
    return 0;
}
