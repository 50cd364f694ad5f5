/*
 * Turns two remote feeds into settings keys and picture files that the overlays read later. A call
 * asks for a feed unless its ready flag is set; the answer is cut into lists by getData, copied
 * into the store and handed on as a batch of downloads. A completed download sets the ready flag,
 * which stops further requests and lets overlays made afterwards use the pictures. Both batches
 * share the downloader, its handler pair and the finishedDownloads count. Requests and handlers
 * hold this object's address, so the destructor withdraws them.
 */
#include "game/promotion/Promotion.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/net/WebUrl.h"
#include "engine/platform/AppConfig.h"
#include "engine/storage/SettingsStore.h"
#include "engine/textures/PictureCheck.h"
#include "game/promotion/OverlaySupport.h"

namespace game {

using namespace engine;

namespace {
constexpr const char* kRequestTag = "Get Response";
constexpr double kConnectTimeout = 4.0;

std::string promoServer() {
    // Without an AppConfig service the address is whatever a default-made AppConfig holds.
    if (const AppConfig* config = Engine::get().findService<AppConfig>()) return config->promoServer;
    return AppConfig{}.promoServer;
}

// The body as text: up to its first zero byte.
std::string bodyText(const HttpResponse& response) {
    // With no zero byte find gives npos and substr keeps the whole body. A body that starts with
    // one becomes empty, which both feed handlers reject.
    return response.body.substr(0, response.body.find('\0'));
}

// Stem "gameName" with 1 gives gameName1. Keys and file names built this way count from zero.
std::string numbered(const char* stem, std::size_t i) { return stem + std::to_string(i); }
}  // namespace

Promotion::Promotion() : downloader(Engine::get().findService<FileDownloader>()) {}

Promotion::~Promotion() {
    Engine* engine = Engine::current();
    // With no current engine there is no service to withdraw anything from.
    if (!engine) return;
    if (HttpClient* client = engine->findService<HttpClient>()) {
        // A request still under way would call back into this object. Each id is set to 0 once its
        // answer has come.
        client->cancel(bigBannerRequest_);
        client->cancel(moreAppsRequest_);
    }
    // The handlers point back here; the downloader outlives this object.
    if (handlersInstalled_ && downloader && engine->findService<FileDownloader>() == downloader)
        downloader->clearHandlers();
}

Promotion& Promotion::instance() { return Engine::get().singleton<Promotion>(); }

void Promotion::callForLinks() {
    // onBigBannerDownloaded sets this flag; while it is true the stored link and picture are
    // reused and no request goes out.
    if (!promotionOn() || promoSettings().getBool("downloadBigBanner", false)) return;
    request(kBigBannerPath, &Promotion::onHttpRequestCompletedBigBanner, bigBannerRequest_);
}

void Promotion::callforMoreApps() {
    // The flag is separate from the banner's, so one feed can be ready while the other is still
    // asked for.
    if (!promotionOn() || promoSettings().getBool("downloadmoreapps", false)) return;
    request(kMoreAppsPath, &Promotion::onHttpRequestCompletedMoreApps, moreAppsRequest_);
}

void Promotion::request(const char* path, void (Promotion::*handler)(HttpClient&, const HttpResponse&),
                        HttpRequestId& id) {
    // A game without a promotion server (as packaged) asks for nothing and says nothing:
    // the overlays stay closed as they do offline.
    const std::string server = promoServer();
    if (server.empty()) return;
    HttpClient* client = Engine::get().findService<HttpClient>();
    if (!client) {
        log("Promotion 1 : no HTTP client for %s", path);
        return;
    }
    log("Promotion 1 : requesting %s", path);
    // The id lands in the member passed by reference, which is how the destructor can cancel this
    // request. handler decides which of the two feed methods gets the answer.
    id = client->send(HttpRequest{server + path, kRequestTag,
                                  [this, handler](HttpClient& c, const HttpResponse& r) { (this->*handler)(c, r); }});
    client->setConnectTimeout(kConnectTimeout);
}

void Promotion::onHttpRequestCompletedBigBanner(HttpClient&, const HttpResponse& response) {
    // Cleared whatever the outcome, since the id no longer names a pending request.
    bigBannerRequest_ = 0;
    log("Promotion 2 : big-banner feed answered, status %ld", response.status);
    const std::string body = bodyText(response);
    // An unusable answer returns before anything is written, so the names, links and paths stored
    // earlier stay as they were.
    if (!response.succeeded || body.empty()) {
        log("Promotion 3 : big-banner feed not usable");
        return;
    }
    SettingsStore& settings = promoSettings();
    const SettingsStore::Batch oneWrite(settings);  // the answer's keys land together
    settings.setString("rulesloadBiggerBannerResponce", body);
    const std::string feed = settings.getString("rulesloadBiggerBannerResponce", "");
    bannerNames = getData(feed, "name");
    bannerPortraits = getData(feed, "portrait");
    bannerLandscapes = getData(feed, "landscape");
    bannerLinks = getData(feed, "link");
    bannerShowAd = getData(feed, "showAd");
    // Entry 0 of the portraits, landscapes and links is used below, so an empty list has to stop
    // here. showAd is not required.
    if (bannerNames.empty() || bannerPortraits.empty() || bannerLandscapes.empty() || bannerLinks.empty()) {
        log("Promotion 4 : big-banner feed lacks a field");
        return;
    }
    // A feed with a single game has no second name to store.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, bannerNames.size()); ++i)
        settings.setString(numbered("gameName", i), bannerNames[i]);
    // Only the first game of the feed is promoted: its link and its two pictures are used, while a
    // second game gives just its name.
    settings.setString("BiggBannerlinkget0", bannerLinks[0]);
    // Reset before the batch starts, because a completed download is what sets it to true.
    settings.setBool("downloadBigBanner", false);
    downloadImageFromUrlForNewClient({bannerPortraits[0], bannerLandscapes[0]}, {"gameName0.jpg", "gameName1.jpg"}, 0);
}

void Promotion::onHttpRequestCompletedMoreApps(HttpClient&, const HttpResponse& response) {
    moreAppsRequest_ = 0;
    log("Promotion 5 : more-apps feed answered, status %ld", response.status);
    const std::string body = bodyText(response);
    if (!response.succeeded || body.empty()) {
        log("Promotion 6 : more-apps feed not usable");
        return;
    }
    SettingsStore& settings = promoSettings();
    const SettingsStore::Batch oneWrite(settings);  // the answer's keys land together
    settings.setString("rulesloadMoreAppResponce", body);
    const std::string feed = settings.getString("rulesloadMoreAppResponce", "");
    moreNames = getData(feed, "name");
    moreImages = getData(feed, "image");
    moreLinks = getData(feed, "link");
    moreShowAd = getData(feed, "showAd");
    // Only presence is checked. The lists may differ in length, which the loops below handle index
    // by index.
    if (moreNames.empty() || moreImages.empty() || moreLinks.empty()) {
        log("Promotion 7 : more-apps feed lacks a field");
        return;
    }
    // Only the games the overlay can show: a feed of thousands would cost a second and megabytes.
    for (std::size_t i = 0; i < std::min<std::size_t>(kMoreAppsPictures, moreNames.size()); ++i) {
        // With 14 names and 9 links, names 0 to 10 are stored, links 0 to 8 come from the feed and
        // links 9 and 10 are empty.
        settings.setString(numbered("moregameName", i), moreNames[i]);
        // A game without a link gets an empty one: its picture then opens nothing.
        settings.setString(numbered("moregamelinkget", i), i < moreLinks.size() ? moreLinks[i] : "");
    }
    // A shorter feed downloads fewer pictures.
    std::vector<std::string> urls, files;
    for (std::size_t i = 0; i < std::min<std::size_t>(kMoreAppsPictures, moreImages.size()); ++i) {
        urls.push_back(moreImages[i]);
        // The file is named by position, not by game, so a later feed's picture takes the place of
        // the one at the same index.
        files.push_back(numbered("moregameName", i) + ".jpg");
    }
    settings.setBool("downloadmoreapps", false);
    downloadImageMoreAppFromUrl(urls, files, 0);
}

std::vector<std::string> Promotion::getData(const std::string& content, const std::string& field) {
    std::vector<std::string> values;
    // The closing bracket is left out so that a tag with attributes matches too. A longer tag with
    // the same beginning also matches: field "link" finds an element called links.
    const std::string open = "<" + field;
    const std::string close = "</" + field;
    std::size_t position = 0;
    for (;;) {
        const std::size_t tag = content.find(open, position);
        if (tag == std::string::npos) break;
        // For a name element holding "A" at the very start of the content, tag is 0, tagEnd 5,
        // start 6 and end 7, so substr takes the one character.
        const std::size_t tagEnd = content.find('>', tag + open.size());
        if (tagEnd == std::string::npos) break;  // an opening tag cut short ends the document
        const std::size_t start = tagEnd + 1;
        const std::size_t end = content.find(close, start);
        // A value without its closing tag is dropped, but those gathered before it are still
        // returned.
        if (end == std::string::npos) break;
        values.push_back(content.substr(start, end - start));
        position = end;  // always past `tag`: the loop moves forward
    }
    return values;
}

// What tells the two download batches apart.
struct Promotion::Batch {
    const char* completionStem;  // "downloadComplete1gameName" + i
    const char* pathStem;        // "ImagePathgameName" + i + pathSuffix
    // Ends the settings key, not the file name: the key ImagePathgameName1.png holds a path that
    // ends in gameName1.jpg.
    const char* pathSuffix;
    const char* refusedLine;     // logged for a picture address that is not http or https
    // Called directly for a refused address, and through the installed handlers for a download
    // that fails.
    void (Promotion::*onError)(const DownloadTask&, const std::string&);
    void (Promotion::*installHandlers)();
    bool installInsideLoop;      // the more-apps routine installs its pair after each task
};

void Promotion::startBatch(const Batch& batch, const std::vector<std::string>& urls,
                           const std::vector<std::string>& fileNames) {
    // Looked up again for each batch, so a downloader installed after the constructor ran is still
    // found.
    downloader = Engine::get().findService<FileDownloader>();
    if (!downloader) return;
    SettingsStore& settings = promoSettings();
    settings.setBool("laodingImages", true);
    const std::string writable = Engine::get().files().getWritablePath();
    // Addresses and file names pair up by index, and the shorter list sets the count.
    for (std::size_t i = 0; i < std::min(urls.size(), fileNames.size()); ++i) {
        const std::string path = writable + fileNames[i];
        settings.setBool(numbered(batch.completionStem, i), false);
        // The path is stored before the file has arrived, so a reader has to check the ready flag
        // first, as both overlays do.
        settings.setString(numbered(batch.pathStem, i) + batch.pathSuffix, path);
        if (isWebUrl(urls[i])) {
            // Only a picture replaces the one on disk; anything else counts as a failed download.
            downloader->createDownloadFileTask(urls[i], path, "", pictureFileFault);
        } else {
            // The failure is reported at once from inside the loop, without the downloader, and
            // the remaining addresses are still tried.
            log(batch.refusedLine, i);
            (this->*batch.onError)(DownloadTask{urls[i], path, ""}, "not an http or https address");
        }
        if (batch.installInsideLoop) (this->*batch.installHandlers)();
    }
    // This runs even when the lists are empty, whereas the variant inside the loop needs at least
    // one entry.
    if (!batch.installInsideLoop) (this->*batch.installHandlers)();
}

void Promotion::downloadImageFromUrlForNewClient(const std::vector<std::string>& urls,
                                                 const std::vector<std::string>& fileNames, int) {
    static constexpr Batch kBigBanner{"downloadComplete1gameName", "ImagePathgameName", ".png",
                                      "Promotion 8 : big-banner picture %zu is not an http or https address",
                                      &Promotion::onBigBannerDownloadError, &Promotion::installBigBannerHandlers,
                                      false};
    startBatch(kBigBanner, urls, fileNames);
}

void Promotion::downloadImageMoreAppFromUrl(const std::vector<std::string>& urls,
                                            const std::vector<std::string>& fileNames, int) {
    static constexpr Batch kMoreApps{"downloadCompletemoregameName", "ImagePathmoregameName", ".jpg",
                                     "Promotion 9 : more-apps picture %zu is not an http or https address",
                                     &Promotion::onMoreAppDownloadError, &Promotion::installMoreAppHandlers,
                                     true};
    startBatch(kMoreApps, urls, fileNames);
}

// Reached only through startBatch, which has already returned if downloader is null.
void Promotion::installBigBannerHandlers() {
    downloader->setHandlers([this](const DownloadTask& t) { onBigBannerDownloaded(t); },
                            [this](const DownloadTask& t, const std::string& m) { onBigBannerDownloadError(t, m); });
    // Tells the destructor that the downloader may hold lambdas with this object's address.
    handlersInstalled_ = true;
}

void Promotion::installMoreAppHandlers() {
    downloader->setHandlers([this](const DownloadTask& t) { onMoreAppDownloaded(t); },
                            [this](const DownloadTask& t, const std::string& m) { onMoreAppDownloadError(t, m); });
    handlersInstalled_ = true;
}

void Promotion::onBigBannerDownloaded(const DownloadTask&) {
    ++finishedDownloads;
    SettingsStore& settings = promoSettings();
    for (int i = 0; i < 2; ++i) settings.setBool(numbered("downloadComplete1gameName", i), true);
    settings.setBool("internetoff", true);
    // A banner made after this reads it into bannerReady, and callForLinks stops asking.
    settings.setBool("downloadBigBanner", true);
}

void Promotion::onMoreAppDownloaded(const DownloadTask& task) {
    ++finishedDownloads;
    SettingsStore& settings = promoSettings();
    // GamePlay copies this into appsReady when it is made, so an overlay already open keeps its
    // old value.
    settings.setBool("downloadmoreapps", true);
    log("fName : %s", task.storagePath.c_str());
    for (int i = 0; i < kMoreAppsPictures; ++i) settings.setBool(numbered("downloadCompletemoregameName", i), true);
    settings.setBool("internetoff", true);
}

// The task and message are not used: a refused address and a failed transfer are counted alike.
void Promotion::onBigBannerDownloadError(const DownloadTask&, const std::string&) { countError("Set True False 0"); }

void Promotion::onMoreAppDownloadError(const DownloadTask&, const std::string&) { countError("Set True False 3"); }

// The first failure of the run drops the big-banner feed, the second the more-apps feed;
// later ones change nothing.
void Promotion::countError(const char* lastLine) {
    ++finishedDownloads;
    log("Error !!");
    SettingsStore& settings = promoSettings();
    if (finishedDownloads == 1) {
        settings.setString("rulesloadBiggerBannerResponce", "NULL");
        // With the flag false, the next callForLinks asks for the feed again as long as promotion
        // is on.
        settings.setBool("downloadBigBanner", false);
    }
    if (finishedDownloads == 2) {
        settings.setString("rulesloadMoreAppResponce", "NULL");
        settings.setBool("downloadmoreapps", false);
        log("%s", lastLine);
    }
}

}  // namespace game
