// The promotion service against the local feed server: what each feed leaves in the store
// and the writable folder, feeds that lack a field or are cut short, two batches sharing the
// downloader's one pair of handlers, the error counter, and picture addresses that are not
// http or https.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/net/HttpClient.h"
#include "engine/platform/AppConfig.h"
#include "engine/storage/MemorySettingsStore.h"
#include "game/promotion/Promotion.h"
#include "tests/game/PromotionTestSupport.h"
#include "tests/support/FeedServer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace promotion_test;
using game::Promotion;
using testing_support::FeedServer;
using testing_support::FeedServerOptions;
using testing_support::TempDir;
using testing_support::TestEngine;
namespace fs = std::filesystem;

using testing_support::readFile;

namespace {

// Returns the feed as it lies on disk, with the {{BASE}} placeholders still in it. The server's
// address is known only after start(), so a test that compares stored text passes this through
// served() first.
std::string fixtureFeed(const char* name) {
    return readFile(fs::path(FAWNCARE_TEST_FIXTURES) / "game/promotion/feeds" / name);
}

// The feed without any element of `field`.
std::string withoutField(std::string feed, const std::string& field) {
    // The opening tag is matched whole, so removing "name" leaves "<names>" or a tag with
    // attributes in place.
    const std::string open = "<" + field + ">", close = "</" + field + ">";
    // The search resumes at the same position, because erasing has moved the rest of the feed up
    // to it. For "<a>1</a><a>2</a>" both erasures happen at 0.
    for (std::size_t at = feed.find(open); at != std::string::npos; at = feed.find(open, at)) {
        const std::size_t end = feed.find(close, at);
        // An element that is not closed ends the loop, since npos would make the length passed to
        // erase meaningless.
        if (end == std::string::npos) break;
        feed.erase(at, end + close.size() - at);
    }
    return feed;
}

// Every picture address of the feed replaced by `address`.
std::string withPictures(std::string feed, const std::string& address) {
    const std::string stem = "{{BASE}}/promo/";
    // The search goes on behind the inserted address. The tests pass addresses that begin with the
    // stem themselves, such as "{{BASE}}/promo/gone.jpg", and searching from the same place would
    // find the new text again without end.
    for (std::size_t at = feed.find(stem); at != std::string::npos; at = feed.find(stem, at + address.size())) {
        const std::size_t end = feed.find(".jpg", at);
        if (end == std::string::npos) break;
        // The 4 takes in ".jpg" itself, so the whole old address goes, from the placeholder to its
        // extension.
        feed.replace(at, end + 4 - at, address);
    }
    return feed;
}

// `from` must not be empty: find would then match at each position and the loop would not end.
// Inserted text is skipped, so `to` may contain `from`.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

// A test writes its feeds, calls start(), asks the service for one or both feeds and then calls
// settle(). Feeds can be written before start() because root_ exists from construction, but
// served(), writable() and the event helpers use the server or the engine and need start() first.
class PromotionFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server serves this private folder rather than the samples, so a test can add its own
        // feeds beside the pictures and later compare each download with the file it came from.
        fs::create_directories(root_ / "promo");
        for (const auto& entry : fs::directory_iterator(FeedServer::samplePath() / "promo"))
            fs::copy_file(entry.path(), root_ / "promo" / entry.path().filename());
    }

    // `fault` is handed to the server as its option for the whole run; empty means none. The
    // engine comes second because its options need the server's base address.
    void start(const std::string& fault = "") {
        server_ = std::make_unique<FeedServer>(FeedServerOptions{root_.path(), fault});
        ASSERT_TRUE(server_->started());
        te_ = std::make_unique<TestEngine>(gameOptions(server_->base()));
    }
    // Binary mode keeps the bytes as given, including the zero bytes some tests put in. The stream
    // is a temporary, so the file is closed and complete when the statement ends.
    void writeFeed(const char* path, const std::string& content) { std::ofstream(root_ / path, std::ios::binary) << content; }
    // The feed as the server sends it.
    std::string served(const std::string& content) const { return replaceAll(content, "{{BASE}}", server_->base()); }

    // Each frame first waits for the network work in flight: answers, then downloads.
    void settle() { te_->frames(4); }

    Promotion& promo() { return Promotion::instance(); }
    SettingsStore& settings() { return settingsOf(te_->engine()); }
    std::string writable(const std::string& name) const { return (te_->writableDir() / name).string(); }
    // Gives the values written to the key in order, not only the last one, so a flag that went
    // from false to true shows both steps. te_->clearEvents() starts this history afresh.
    std::vector<nlohmann::json> values(const std::string& key) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : setsOf(*te_, key)) out.push_back(e.fields["value"]);
        return out;
    }
    // Lists downloads that were started, whether or not they succeeded. An address the service
    // refuses to fetch does not appear here.
    std::vector<std::string> downloads() const {
        std::vector<std::string> out;
        for (const auto& e : te_->eventsOf("download")) out.push_back(e.str("url") + " -> " + e.str("path"));
        return out;
    }
    long countLog(const std::string& line) const {
        const auto lines = logLines(*te_);
        return std::count(lines.begin(), lines.end(), line);
    }
    // rfind with position 0 can match only at the start of the line, so this is a prefix test that
    // does not search the rest.
    long countLogPrefix(const std::string& prefix) const {
        const auto lines = logLines(*te_);
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    // Members are destroyed in reverse order, so the folder outlives both the server that reads
    // from it and the engine.
    TempDir root_{"fawncare-feeds"};
    std::unique_ptr<FeedServer> server_;
    std::unique_ptr<TestEngine> te_;  // goes before the server
};

using Json = std::vector<nlohmann::json>;

// The numbers in the keys mean two things. Names and links are counted by game, but both pictures
// belong to the first game: its portrait is saved as gameName0.jpg and its landscape as
// gameName1.jpg, although gameName1 is the second game's name.
TEST_F(PromotionFeedTest, BigBannerFeedFillsTheStoreAndDownloadsBothPictures) {
    const std::string feed = fixtureFeed("mobileGameAd.xml");
    writeFeed("mobileGameAd.xml", feed);
    start();
    promo().callForLinks();
    // The request is made inside the call itself, so it can be checked before any frame has run.
    ASSERT_EQ(te_->eventsOf("http").size(), 1u);
    EXPECT_EQ(te_->eventsOf("http")[0].str("url"), server_->url("/mobileGameAd.xml"));
    EXPECT_DOUBLE_EQ(te_->engine().service<HttpClient>().getConnectTimeout(), 4.0);
    settle();

    EXPECT_EQ(promo().bannerNames, (std::vector<std::string>{"Bunny Bath Time", "Kitten Doctor"}));
    EXPECT_EQ(promo().bannerLinks,
              (std::vector<std::string>{"market://details?id=org.fawncare.bunnybath", "https://example.org/kittendoctor"}));
    EXPECT_EQ(promo().bannerShowAd, (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(settings().getString("rulesloadBiggerBannerResponce", ""), served(feed));
    EXPECT_EQ(settings().getString("gameName0", ""), "Bunny Bath Time");
    EXPECT_EQ(settings().getString("gameName1", ""), "Kitten Doctor");
    EXPECT_EQ(settings().getString("BiggBannerlinkget0", ""), "market://details?id=org.fawncare.bunnybath");
    // The key ends in ".png" while the file it leads to ends in ".jpg". Code that reads the path
    // must use the key in exactly this form.
    EXPECT_EQ(settings().getString("ImagePathgameName0.png", ""), writable("gameName0.jpg"));
    EXPECT_EQ(settings().getString("ImagePathgameName1.png", ""), writable("gameName1.jpg"));
    EXPECT_EQ(downloads(), (std::vector<std::string>{
                               server_->url("/promo/banner0-portrait.jpg") + " -> " + writable("gameName0.jpg"),
                               server_->url("/promo/banner0-landscape.jpg") + " -> " + writable("gameName1.jpg")}));
    EXPECT_EQ(readFile(writable("gameName0.jpg")), readFile(root_ / "promo/banner0-portrait.jpg"));
    EXPECT_EQ(readFile(writable("gameName1.jpg")), readFile(root_ / "promo/banner0-landscape.jpg"));

    // Every successful download sets the same keys again.
    EXPECT_EQ(values("downloadBigBanner"), (Json{false, true, true}));
    // The false is written when the feed arrives, before the pictures. Then each of the two
    // completions sets the flags of both pictures, which gives two trues for each flag. A true
    // here therefore does not prove that this particular picture has arrived.
    EXPECT_EQ(values("downloadComplete1gameName0"), (Json{false, true, true}));
    EXPECT_EQ(values("downloadComplete1gameName1"), (Json{false, true, true}));
    EXPECT_EQ(values("internetoff"), (Json{true, true}));
    EXPECT_EQ(values("laodingImages"), (Json{true}));
    EXPECT_EQ(promo().finishedDownloads, 2);

    // On disk now: the next call asks for nothing.
    te_->clearEvents();
    // downloadBigBanner is now true in the store, and that is what holds the request back.
    promo().callForLinks();
    settle();
    EXPECT_TRUE(te_->eventsOf("http").empty());
}

// The feed has twelve games. The lists in memory keep all of them, but the store and the downloads
// stop after index 10.
TEST_F(PromotionFeedTest, MoreAppsFeedStoresTheElevenGamesTheOverlayShowsAndDownloadsTheirPictures) {
    writeFeed("mobileGameAd2.xml", fixtureFeed("mobileGameAd2.xml"));
    start();
    promo().callforMoreApps();
    EXPECT_EQ(te_->eventsOf("http").at(0).str("url"), server_->url("/mobileGameAd2.xml"));
    settle();

    ASSERT_EQ(promo().moreNames.size(), 12u);
    EXPECT_EQ(settings().getString("moregameName0", ""), "Bunny Bath Time");
    EXPECT_EQ(settings().getString("moregameName10", ""), promo().moreNames[10]);
    EXPECT_EQ(settings().getString("moregamelinkget10", ""), promo().moreLinks[10]);
    EXPECT_FALSE(settings().has("moregameName11")) << "the overlay shows eleven";
    EXPECT_FALSE(settings().has("moregamelinkget11"));
    const auto started = downloads();
    ASSERT_EQ(started.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        const std::string file = "moregameName" + std::to_string(i) + ".jpg";
        EXPECT_EQ(started[i], server_->url("/promo/game" + std::to_string(i) + ".jpg") + " -> " + writable(file));
        // Here the key carries the same ".jpg" as the file, unlike the ".png" keys of the big
        // banner.
        EXPECT_EQ(settings().getString("ImagePath" + file, ""), writable(file));
        EXPECT_EQ(readFile(writable(file)), readFile(root_ / ("promo/game" + std::to_string(i) + ".jpg")));
        EXPECT_TRUE(settings().getBool("downloadCompletemoregameName" + std::to_string(i), false));
        // The success handler of this feed logs the path of the finished file, so one line for
        // each file shows that no completion was handled twice.
        EXPECT_EQ(countLog("fName : " + writable(file)), 1) << file;
    }
    EXPECT_FALSE(settings().has("ImagePathmoregameName11.jpg"));
    EXPECT_EQ(values("downloadmoreapps").front(), false);
    EXPECT_TRUE(settings().getBool("downloadmoreapps", false));
    EXPECT_EQ(promo().finishedDownloads, 11);
}

// Remembers, for every key, the batch its last write was made in (0: none).
class BatchRecordingStore : public MemorySettingsStore {
public:
    // Counts from 1, which leaves 0 free to mean a write outside any batch.
    int batches = 0;
    std::map<std::string, int> batchOf;

protected:
    void store(const std::string& key, SettingValue value) override {
        // Noted before the base class does the real storing, so the map describes the same writes
        // the store holds. A later write to the same key replaces the earlier number.
        batchOf[key] = open_ ? batches : 0;
        MemorySettingsStore::store(key, std::move(value));
    }
    void beginBatch() override {
        ++batches;
        open_ = true;
    }
    void endBatch() override { open_ = false; }

private:
    bool open_ = false;
};

// The work in the store must not grow with the feed: of 5000 games only eleven may cause writes,
// and those writes must share one batch.
TEST_F(PromotionFeedTest, AFeedOfThousandsOfGamesKeepsTheElevenShownInOneTransaction) {
    std::string feed = "<games>\n";
    for (int i = 0; i < 5000; ++i)
        feed += "<game><name>Game " + std::to_string(i) + "</name><image>{{BASE}}/promo/game" + std::to_string(i % 11) +
                ".jpg</image><link>https://example.org/g" + std::to_string(i) + "</link></game>\n";
    // The picture number is i % 11, so the addresses stay within game0.jpg to game10.jpg, which
    // the sample folder has.
    writeFeed("mobileGameAd2.xml", feed + "</games>\n");
    start();
    // The store has to be swapped after start(), which creates the engine, and before the call, so
    // that it sees the first write. The engine takes ownership; the reference stays usable as long
    // as this store is installed.
    auto recording = std::make_unique<BatchRecordingStore>();
    BatchRecordingStore& store = *recording;
    te_->engine().setService<SettingsStore>(std::move(recording));
    promo().callforMoreApps();
    // One frame is enough for the answer. A second would let completions write their own keys and
    // spoil the count of 1 + 22 + 1 + 1 + 22 = 47.
    te_->frames(1);  // the answer, not yet the downloads

    EXPECT_EQ(promo().moreNames.size(), 5000u);
    EXPECT_EQ(te_->eventsOf("set").size(), 1 + 11 * 2 + 1 + 1 + 11 * 2u)
        << "the body, eleven names and links, the flag, then the batch of eleven downloads";
    EXPECT_EQ(store.getString("moregameName10", ""), "Game 10");
    EXPECT_EQ(store.getString("moregamelinkget10", ""), "https://example.org/g10");
    EXPECT_FALSE(store.has("moregameName11"));
    EXPECT_EQ(store.batches, 1);
    // One write made outside the batch would leave 0 for its key and fail here by name.
    for (const auto& [key, batch] : store.batchOf) EXPECT_EQ(batch, 1) << key;
}

// The scan for "name" also accepts "<names>", so the heading takes slot 0 and moves each real game
// up by one: the bunny game is stored as gameName1. Blanks and line breaks are kept, "&amp;" is
// not decoded, and attributes in an opening tag do not hide the element.
TEST_F(PromotionFeedTest, ValuesAreTakenVerbatimAndALongerFieldNameMatchesToo) {
    writeFeed("mobileGameAd.xml",
              "<names>All our games</names>\n"
              "<game><name>  Bunny\n Bath </name><portrait>{{BASE}}/promo/banner0-portrait.jpg</portrait>"
              "<landscape orientation=\"wide\">{{BASE}}/promo/banner0-landscape.jpg</landscape>"
              "<link>market://details?id=a&amp;b</link></game>\n"
              "<game><name>Kitten</name></game>\n");
    start();
    promo().callForLinks();
    settle();
    EXPECT_EQ(promo().bannerNames, (std::vector<std::string>{"All our games", "  Bunny\n Bath ", "Kitten"}));
    EXPECT_EQ(settings().getString("gameName0", ""), "All our games");
    EXPECT_EQ(settings().getString("gameName1", ""), "  Bunny\n Bath ");
    EXPECT_EQ(settings().getString("BiggBannerlinkget0", ""), "market://details?id=a&amp;b");
    EXPECT_EQ(downloads().size(), 2u);
    EXPECT_TRUE(settings().getBool("downloadBigBanner", false));
}

// One row takes a single field out of one feed; `bigBanner` chooses which of the two feeds is
// changed and asked for.
struct MissingCase {
    const char* field;
    bool bigBanner;
};

// Deriving from the common fixture gives each row its own folder, server and engine.
class PromotionFeedMissing : public PromotionFeedTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(PromotionFeedMissing, AFeedWithoutARequiredFieldStoresOnlyItsBody) {
    const MissingCase c = GetParam();
    const char* path = c.bigBanner ? "mobileGameAd.xml" : "mobileGameAd2.xml";
    const std::string feed = withoutField(fixtureFeed(path), c.field);
    // Guards the test itself: with the element still in the feed, the case would be checking an
    // ordinary feed.
    ASSERT_THAT(feed, ::testing::Not(::testing::HasSubstr(std::string("<") + c.field + ">")));
    writeFeed(path, feed);
    start();
    if (c.bigBanner) promo().callForLinks();
    else promo().callforMoreApps();
    settle();

    // The single write is the body. No flag is written either, not even the false that goes before
    // the downloads of a complete feed.
    const auto sets = te_->eventsOf("set");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].str("key"), c.bigBanner ? "rulesloadBiggerBannerResponce" : "rulesloadMoreAppResponce");
    EXPECT_EQ(sets[0].str("value"), served(feed));
    // The ShowAd list is a fair witness because no row of the table removes the field it is filled
    // from.
    EXPECT_TRUE(downloads().empty());
    // The lists are replaced all the same.
    EXPECT_EQ(c.bigBanner ? promo().bannerShowAd.size() : promo().moreShowAd.size(), c.bigBanner ? 2u : 12u);
}

INSTANTIATE_TEST_SUITE_P(Table, PromotionFeedMissing,
                         ::testing::Values(MissingCase{"name", true}, MissingCase{"portrait", true},
                                           MissingCase{"landscape", true}, MissingCase{"link", true},
                                           MissingCase{"name", false}, MissingCase{"image", false},
                                           MissingCase{"link", false}),
                         [](const auto& info) {
                             // The prefix keeps the test names unique, as gtest requires: "name"
                             // and "link" occur in the table for both feeds.
                             return std::string(info.param.bigBanner ? "banner_" : "moreApps_") + info.param.field;
                         });

TEST_F(PromotionFeedTest, AFeedCutInsideAnOpeningTagKeepsWhatCameBefore) {
    std::string feed = fixtureFeed("mobileGameAd.xml");
    // The closing tag of the feed has to go first. If it stayed behind the cut tag, the scan would
    // find its '>' and the case would not be tested.
    feed = feed.substr(0, feed.rfind("</games>")) + "<game><name";  // no '>' anywhere after
    writeFeed("mobileGameAd.xml", feed);
    start();
    promo().callForLinks();
    settle();
    EXPECT_EQ(promo().bannerNames.size(), 2u);
    EXPECT_EQ(settings().getString("rulesloadBiggerBannerResponce", ""), served(feed));
    EXPECT_TRUE(settings().getBool("downloadBigBanner", false));
}

TEST_F(PromotionFeedTest, TheBodyEndsAtItsFirstZeroByte) {
    const std::string feed = fixtureFeed("mobileGameAd.xml");
    // The zero byte is added as a std::string of length 1, because a plain literal would end at it
    // and lose what follows. A third name in the list would mean the service had read past the
    // zero.
    writeFeed("mobileGameAd.xml", feed + std::string(1, '\0') + "<name>Hidden</name>");
    start();
    promo().callForLinks();
    settle();
    EXPECT_EQ(settings().getString("rulesloadBiggerBannerResponce", ""), served(feed));
    EXPECT_EQ(promo().bannerNames.size(), 2u);
}

// The order of the calls decides the outcome: the more-apps feed is asked for first, so the
// big-banner handlers are installed last and also receive the eleven completions that are not
// theirs.
TEST_F(PromotionFeedTest, TwoBatchesInFlightAreBothHandledByThePairInstalledLast) {
    writeFeed("mobileGameAd.xml", fixtureFeed("mobileGameAd.xml"));
    writeFeed("mobileGameAd2.xml", fixtureFeed("mobileGameAd2.xml"));
    start();
    promo().callforMoreApps();
    promo().callForLinks();
    settle();

    EXPECT_EQ(downloads().size(), 13u);
    EXPECT_EQ(te_->eventsOf("download-done").size(), 13u);
    // The big-banner pair took every completion, the more-apps batch's as well.
    EXPECT_EQ(values("downloadmoreapps"), (Json{false}));
    // One false when the feed arrives, then a true for each of the 11 + 2 = 13 completions.
    EXPECT_EQ(values("downloadBigBanner").size(), 14u);
    EXPECT_TRUE(settings().getBool("downloadBigBanner", false));
    EXPECT_FALSE(settings().getBool("downloadmoreapps", true));
    // Only the more-apps success handler logs these lines, so none may appear.
    EXPECT_EQ(countLogPrefix("fName : "), 0);
    EXPECT_EQ(promo().finishedDownloads, 13);
    EXPECT_TRUE(fs::exists(writable("moregameName10.jpg")));

    // So the more-apps feed is asked for again.
    te_->clearEvents();
    // Its flag is still false although its pictures are on disk, so the call does not hold back
    // the request.
    promo().callforMoreApps();
    EXPECT_EQ(te_->eventsOf("http").size(), 1u);
}

// `lastLine` is the log line that must appear exactly once after the first feed's errors. It
// differs between the handlers of the two feeds.
struct ErrorCase {
    const char* name;
    bool bigBannerFirst;
    const char* lastLine;
};

class PromotionFeedErrors : public PromotionFeedTest, public ::testing::WithParamInterface<ErrorCase> {};

// The error count is shared by both feeds. With the banner first, its two errors drop the banner
// body and then the more-apps body, which had not even been asked for. With more apps first, the
// first two of eleven errors do this and the other nine are only logged and counted.
TEST_P(PromotionFeedErrors, FirstErrorDropsTheBannerFeedSecondTheMoreAppsFeedLaterOnesNothing) {
    // Every picture address points at a file the server does not have.
    const std::string missing = "{{BASE}}/promo/gone.jpg";
    writeFeed("mobileGameAd.xml", withPictures(fixtureFeed("mobileGameAd.xml"), missing));
    writeFeed("mobileGameAd2.xml", withPictures(fixtureFeed("mobileGameAd2.xml"), missing));
    start();
    if (GetParam().bigBannerFirst) promo().callForLinks();
    else promo().callforMoreApps();
    settle();
    const int first = GetParam().bigBannerFirst ? 2 : 11;
    EXPECT_EQ(promo().finishedDownloads, first);
    EXPECT_EQ(countLog("Error !!"), first);
    EXPECT_EQ(countLog(GetParam().lastLine), 1);
    EXPECT_EQ(settings().getString("rulesloadBiggerBannerResponce", ""), "NULL");
    EXPECT_EQ(settings().getString("rulesloadMoreAppResponce", ""), "NULL");
    EXPECT_EQ(values("downloadBigBanner").back(), false);
    EXPECT_EQ(values("downloadmoreapps").back(), false);

    // The other feed's errors change nothing but the count.
    te_->clearEvents();
    // The count is not reset between the feeds, so these errors come after the second one and must
    // leave the new feed's body in the store.
    if (GetParam().bigBannerFirst) promo().callforMoreApps();
    else promo().callForLinks();
    settle();
    // finishedDownloads runs on over both feeds, 2 + 11 in either order, while the log was cleared
    // in between and shows only the second feed's share.
    EXPECT_EQ(promo().finishedDownloads, 13);
    EXPECT_EQ(countLog("Error !!"), 13 - first);
    EXPECT_EQ(countLogPrefix("Set True False"), 0);
    // Only the response's own writes: its body and its flag before the downloads.
    const char* body = GetParam().bigBannerFirst ? "rulesloadMoreAppResponce" : "rulesloadBiggerBannerResponce";
    const char* flag = GetParam().bigBannerFirst ? "downloadmoreapps" : "downloadBigBanner";
    EXPECT_EQ(values(body).size(), 1u);
    EXPECT_NE(settings().getString(body, ""), "NULL");
    EXPECT_EQ(values(flag), (Json{false}));
    EXPECT_TRUE(values(GetParam().bigBannerFirst ? "rulesloadBiggerBannerResponce" : "rulesloadMoreAppResponce").empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PromotionFeedErrors,
                         ::testing::Values(ErrorCase{"bigBannerFirst", true, "Set True False 0"},
                                           ErrorCase{"moreAppsFirst", false, "Set True False 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A "200 OK" that is not a picture (random bytes, the request's headers) once replaced the
// good pictures on disk. It must count as a failed download and leave every file as it was.
TEST_F(PromotionFeedTest, AnAnswerThatIsNotAPictureNeverReplacesAGoodOne) {
    for (const char* fault : {"garbage", "echo"}) {
        SCOPED_TRACE(fault);
        // The fault travels in the query of the picture address, so the feeds themselves are
        // served normally and only the pictures come back spoiled.
        writeFeed("mobileGameAd.xml", withPictures(fixtureFeed("mobileGameAd.xml"),
                                                   std::string("{{BASE}}/promo/game0.jpg?fault=") + fault));
        writeFeed("mobileGameAd2.xml", withPictures(fixtureFeed("mobileGameAd2.xml"),
                                                    std::string("{{BASE}}/promo/game1.jpg?fault=") + fault));
        start();
        std::vector<std::string> names{"gameName0.jpg", "gameName1.jpg"};
        for (int i = 0; i <= 10; ++i) names.push_back("moregameName" + std::to_string(i) + ".jpg");
        // Neither feed names this picture any more, so the files start with contents that do not
        // come from the addresses being fetched.
        const std::string good = readFile(root_ / "promo/game2.jpg");
        for (const auto& n : names) std::ofstream(writable(n), std::ios::binary) << good;

        promo().callForLinks();
        promo().callforMoreApps();
        settle();
        EXPECT_EQ(promo().finishedDownloads, 13);
        EXPECT_EQ(countLog("Error !!"), 13);
        EXPECT_TRUE(values("internetoff").empty()) << "no download succeeded";
        EXPECT_FALSE(settings().getBool("downloadBigBanner", true));
        // Compared inside EXPECT_TRUE so that a failure prints the file name and not the bytes of
        // two pictures.
        for (const auto& n : names) EXPECT_TRUE(readFile(writable(n)) == good) << n << " was replaced";
        for (const auto& e : fs::directory_iterator(te_->writableDir()))
            EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
        // Same order as in the fixture's destruction: the engine goes first, while the server it
        // talks to is still there. The next fault then starts with a new pair.
        te_.reset();
        server_.reset();
    }
}

// The test puts no picture in the writable folder: the two flags in the store alone decide that
// nothing is asked for.
TEST_F(PromotionFeedTest, PicturesAlreadyOnDiskSendNothing) {
    start();
    settings().setBool("downloadBigBanner", true);
    settings().setBool("downloadmoreapps", true);
    promo().callForLinks();
    promo().callforMoreApps();
    settle();
    EXPECT_TRUE(te_->eventsOf("http").empty());
}

// The packaged game has no promotion server: nothing is asked for, and no line says so.
TEST_F(PromotionFeedTest, WithNoServerNothingIsAskedForAndNothingSaid) {
    start();
    // The address is emptied after start(), which had filled it in. Clearing the events then
    // removes what the start itself logged, so the checks below see only the two calls.
    te_->engine().service<engine::AppConfig>().promoServer = "";
    te_->clearEvents();
    promo().callForLinks();
    promo().callforMoreApps();
    settle();
    EXPECT_TRUE(te_->eventsOf("http").empty());
    EXPECT_TRUE(te_->eventsOf("log").empty());
    EXPECT_TRUE(te_->eventsOf("set").empty());
}

// The address goes into the feed as it stands. It may contain {{BASE}}, which the server fills in
// like any other.
struct BadAddressCase {
    const char* name;
    std::string address;
};

class PromotionFeedBadAddress : public PromotionFeedTest, public ::testing::WithParamInterface<BadAddressCase> {};

// A refused address still goes through the error handler, so the batch reaches its full count of
// 2. As the first error it also drops the banner body.
TEST_P(PromotionFeedBadAddress, IsNotFetchedAndCountsAsAFailedTask) {
    std::string feed = fixtureFeed("mobileGameAd.xml");
    feed = replaceAll(feed, "{{BASE}}/promo/banner0-portrait.jpg", GetParam().address);
    writeFeed("mobileGameAd.xml", feed);
    start();
    promo().callForLinks();
    settle();

    // Only the landscape picture is fetched; the portrait counts as the first error.
    EXPECT_EQ(downloads(), (std::vector<std::string>{server_->url("/promo/banner0-landscape.jpg") + " -> " +
                                                     writable("gameName1.jpg")}));
    EXPECT_FALSE(fs::exists(writable("gameName0.jpg")));
    EXPECT_EQ(countLog("Error !!"), 1);
    EXPECT_EQ(settings().getString("rulesloadBiggerBannerResponce", ""), "NULL");
    // False when the feed arrives, false again from the refused portrait, then true from the
    // landscape. The flag ends true although the stored body is "NULL".
    EXPECT_EQ(values("downloadBigBanner"), (Json{false, false, true}));
    // The path is recorded before the downloads, so it is there even though the file is not.
    EXPECT_EQ(settings().getString("ImagePathgameName0.png", ""), writable("gameName0.jpg"));
    EXPECT_EQ(promo().finishedDownloads, 2);
}

// The "leadingBlank" row is a good address apart from its first character. Feed values are not
// trimmed, so it does not begin with http and is refused.
INSTANTIATE_TEST_SUITE_P(Table, PromotionFeedBadAddress,
                         ::testing::Values(BadAddressCase{"file", "file:///etc/passwd"},
                                           BadAddressCase{"ftp", "ftp://127.0.0.1/promo/banner0-portrait.jpg"},
                                           BadAddressCase{"script", "javascript:alert(1)"},
                                           BadAddressCase{"leadingBlank", " {{BASE}}/promo/banner0-portrait.jpg"},
                                           BadAddressCase{"empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two of the eleven addresses are refused. The second error drops the more-apps feed and sets its
// flag to false, and the 11 - 2 = 9 real downloads set it to true again.
TEST_F(PromotionFeedTest, ABadMoreAppsAddressUsesTheMoreAppsErrorLogic) {
    std::string feed = fixtureFeed("mobileGameAd2.xml");
    feed = replaceAll(feed, "{{BASE}}/promo/game0.jpg", "file:///etc/hosts");
    feed = replaceAll(feed, "{{BASE}}/promo/game1.jpg", "ftp://x/y.jpg");
    writeFeed("mobileGameAd2.xml", feed);
    start();
    promo().callforMoreApps();
    settle();
    EXPECT_EQ(downloads().size(), 9u);
    EXPECT_EQ(countLog("Error !!"), 2);
    EXPECT_EQ(countLog("Set True False 3"), 1);
    EXPECT_EQ(promo().finishedDownloads, 11);
    EXPECT_TRUE(settings().getBool("downloadmoreapps", false));  // the nine good ones
}

// With `writeFeed` false neither file is created and the server has nothing to send. Otherwise the
// same content is written for both feeds.
struct BadAnswerCase {
    const char* name;
    const char* fault;        // for every request
    bool writeFeed;
    std::string content;
};

class PromotionFeedBadAnswer : public PromotionFeedTest, public ::testing::WithParamInterface<BadAnswerCase> {};

// Unlike a feed that lacks a field, a bad answer does not even get its body stored, and the lists
// stay empty.
TEST_P(PromotionFeedBadAnswer, WritesNothingAndTheNextCallAsksAgain) {
    const BadAnswerCase c = GetParam();
    if (c.writeFeed) {
        writeFeed("mobileGameAd.xml", c.content);
        writeFeed("mobileGameAd2.xml", c.content);
    }
    start(c.fault);
    promo().callForLinks();
    promo().callforMoreApps();
    settle();
    EXPECT_TRUE(te_->eventsOf("set").empty());
    EXPECT_TRUE(promo().bannerNames.empty());
    EXPECT_TRUE(promo().moreNames.empty());
    promo().callForLinks();
    promo().callforMoreApps();
    // Two requests from the first round and two from the second. The last two are counted without
    // a frame because they are sent inside the calls.
    EXPECT_EQ(te_->eventsOf("http").size(), 4u);
}

// "zeroByteFirst" amounts to an empty body, since the text ends at the zero. "cutShort" holds a
// complete feed that the server's fault breaks in transit; a feed that is cut in the file but
// delivered whole is still used. The table is built before any fixture object exists, so it can
// call only free functions such as fixtureFeed.
INSTANTIATE_TEST_SUITE_P(Table, PromotionFeedBadAnswer,
                         ::testing::Values(BadAnswerCase{"status500", "500", true, "<name>A</name>"},
                                           BadAnswerCase{"notFound", "", false, ""},
                                           BadAnswerCase{"emptyBody", "", true, ""},
                                           BadAnswerCase{"zeroByteFirst", "", true, std::string(1, '\0') + "<name>A</name>"},
                                           BadAnswerCase{"cutShort", "short", true, fixtureFeed("mobileGameAd.xml")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
