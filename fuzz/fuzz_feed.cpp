// The promotion feeds: field extraction and both response handlers, with the pictures they
// ask for answered by a scripted downloader.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedFileDownloader.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/storage/MemorySettingsStore.h"
#include "fuzz/FuzzEngine.h"
#include "game/promotion/Promotion.h"

// Runs one input through the field reader and one of the two handlers. The engine, its services
// and the Promotion instance persist between inputs, so state left by one input can affect the
// next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = fuzz::fuzzEngine();
    // Services are installed once, on the first input. The engine takes ownership of the client,
    // and the raw pointer kept here is passed to the handlers.
    static engine::HttpClient* client = [&] {
        e.setService<engine::SettingsStore>(std::make_unique<engine::MemorySettingsStore>());
        e.setService<engine::FileDownloader>(std::make_unique<engine::ScriptedFileDownloader>());
        auto c = std::make_unique<engine::ScriptedHttpClient>();
        engine::HttpClient* raw = c.get();
        e.setService<engine::HttpClient>(std::move(c));
        return raw;
    }();
    const std::string body(reinterpret_cast<const char*>(data), size);
    for (const char* field : {"name", "image", "link", "portrait", "landscape", "showAd"})
        (void)game::Promotion::getData(body, field);
    engine::HttpResponse response{"http://127.0.0.1:9/feed.xml", "Get Response", true, 200, body, ""};
    game::Promotion& promotion = game::Promotion::instance();
    // The parity of the size picks the handler, so no input byte is spent on the choice.
    if (size % 2 == 0) promotion.onHttpRequestCompletedBigBanner(*client, response);
    else promotion.onHttpRequestCompletedMoreApps(*client, response);
    e.findService<engine::FileDownloader>()->onFrameStart();
    // The engine lives as long as the process, so its trace events would pile up across inputs.
    e.trace().clearEvents();
    return 0;
}
