// The scripted test backends behave like the real ones where game tests rely on it: delivery
// at the next frame, the same trace, files in place before the success handler runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>

#include "engine/core/DeliveryGate.h"
#include "engine/net/ScriptedFileDownloader.h"
#include "engine/net/ScriptedHttpClient.h"
#include "tests/support/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(NetScriptedHttpClient, AnswersFromItsTableAtTheNextFrame) {
    testing_support::TestEngine t;
    auto owned = std::make_unique<ScriptedHttpClient>();
    // The reference is taken while the unique_ptr still holds the object. Moving the pointer hands
    // ownership to the engine but leaves the object where it is, so client stays usable while the
    // engine keeps the service.
    ScriptedHttpClient& client = *owned;
    t.engine().setService<HttpClient>(std::move(owned));
    client.respond("http://feeds.test/a.xml", 200, "<name>x</name>");
    client.respond("http://feeds.test/b.xml", 500, "oops");

    std::vector<HttpResponse> got;
    auto keep = [&](HttpClient&, const HttpResponse& r) { got.push_back(r); };
    client.send({"http://feeds.test/a.xml", "a", keep});
    client.send({"http://feeds.test/b.xml", "b", keep});
    client.send({"http://feeds.test/none.xml", "c", keep});
    // No callback may run from inside send(). The answers come together at the next frame, in the
    // order of the sends, which is why got[0] to got[2] can be matched by index.
    EXPECT_TRUE(got.empty());
    t.frames(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].succeeded);
    EXPECT_EQ(got[0].body, "<name>x</name>");
    EXPECT_FALSE(got[1].succeeded);
    EXPECT_EQ(got[1].status, 500);
    // An address without a table entry still gets its callback, as a failure with its own error
    // text, so a caller is not left waiting.
    EXPECT_FALSE(got[2].succeeded);
    EXPECT_EQ(got[2].error, "could not connect");
    EXPECT_EQ(client.requested().size(), 3u);
    ASSERT_EQ(t.eventsOf("http-done").size(), 3u);
    EXPECT_EQ(t.eventsOf("http-done")[1].fields.dump(), R"({"url":"http://feeds.test/b.xml","ok":false,"status":500})");
}

TEST(NetScriptedFileDownloader, ServesFilesWithTheRealRules) {
    testing_support::TestEngine t;
    auto owned = std::make_unique<ScriptedFileDownloader>();
    ScriptedFileDownloader& d = *owned;
    t.engine().setService<FileDownloader>(std::move(owned));
    d.serve("http://feeds.test/p.jpg", "picture");
    d.serve("http://feeds.test/empty.jpg", "");
    const std::string path = t.writableDir() / "gameName0.jpg";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // a download touches the path.
    std::ofstream(path) << "old";

    std::vector<std::string> seen;
    d.setHandlers(
        [&](const DownloadTask& task) {
            std::ifstream in(task.storagePath);
            std::string s;
            in >> s;
            seen.push_back("ok " + s);
        },
        [&](const DownloadTask&, const std::string& message) { seen.push_back("error " + message); });
    d.createDownloadFileTask("http://feeds.test/empty.jpg", path);
    d.createDownloadFileTask("http://feeds.test/none.jpg", path);
    t.frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"error empty body", "error could not connect"}));
    d.createDownloadFileTask("http://feeds.test/p.jpg", path);
    t.frames(1);
    EXPECT_EQ(seen.back(), "ok picture");
    EXPECT_EQ(t.eventsOf("download-done").size(), 3u);
    // One entry remains after two failures and one success on the same path: the picture replaced
    // the old file and no partial file stays beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(t.writableDir()), fs::directory_iterator()), 1);
}

}  // namespace

// A delivery gate holds finished work back frame after frame, and lets each completion
// through once admitted; work cancelled while held is never delivered.
namespace {
class ListGate : public DeliveryGate {
public:
    std::set<std::string> open;  // "kind ordinal"
    // Everything is held unless listed: kind "http" with ordinal 3 looks up "http 3". A lookup
    // does not use the entry up, so the answer stays the same until the test changes the set.
    bool admit(std::string_view kind, std::uint64_t ordinal) override {
        return open.contains(std::string(kind) + " " + std::to_string(ordinal));
    }
};
}  // namespace

TEST(NetDeliveryGate, HeldCompletionsWaitAndCancelledOnesNeverCome) {
    testing_support::TestEngine t;
    auto ownedHttp = std::make_unique<ScriptedHttpClient>();
    ScriptedHttpClient& http = *ownedHttp;
    t.engine().setService<HttpClient>(std::move(ownedHttp));
    auto ownedFiles = std::make_unique<ScriptedFileDownloader>();
    ScriptedFileDownloader& files = *ownedFiles;
    t.engine().setService<FileDownloader>(std::move(ownedFiles));
    ListGate gate;
    http.setDeliveryGate(&gate);
    files.setDeliveryGate(&gate);
    http.respond("http://feeds.test/a.xml", 200, "a");
    files.serve("http://feeds.test/p.jpg", "p");
    std::vector<std::string> got;
    auto keep = [&](HttpClient&, const HttpResponse& r) { got.push_back(r.tag); };
    files.setHandlers([&](const DownloadTask& task) { got.push_back(task.identifier); }, nullptr);
    // Requests and downloads are numbered separately, each from 1 in starting order, so r3 is
    // "http 3" and d2 is "download 2". The cancel() calls below take the same numbers.
    for (const char* tag : {"r1", "r2", "r3"}) http.send({"http://feeds.test/a.xml", tag, keep});
    for (const char* id : {"d1", "d2"})
        files.createDownloadFileTask("http://feeds.test/p.jpg", (t.writableDir() / id).string(), id);

    t.frames(3);
    EXPECT_TRUE(got.empty());
    gate.open = {"http 3", "download 2"};
    t.frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"r3", "d2"}));
    http.cancel(1);
    files.cancel(1);
    // The cancelled r1 and d1 are admitted here too, so only the cancellation can explain why they
    // stay away; r2, still held, comes through.
    gate.open = {"http 1", "http 2", "download 1"};
    t.frames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"r3", "d2", "r2"}));
    // Locals are destroyed in reverse order, so the gate goes before the engine that owns both
    // services. Detaching it first keeps them from holding a pointer to a dead object.
    http.setDeliveryGate(nullptr);
    files.setDeliveryGate(nullptr);
}
