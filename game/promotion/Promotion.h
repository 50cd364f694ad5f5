#pragma once
// The cross-promotion service: fetches the big-banner feed ("/mobileGameAd.xml") and the
// more-apps feed ("/mobileGameAd2.xml") from AppConfig::promoServer, copies what the overlays
// need into the settings store and downloads the games' pictures into the writable folder.
// With no server set up (an empty address) nothing is asked for.
// The overlays read only the store and the files. One per engine, made on first use.
//
// Every download of both feeds goes through the one FileDownloader, which has a single pair
// of handlers: a batch installs its own pair, so completions of an earlier batch still in
// flight are handled by the pair of the batch started last.

#include <string>
#include <vector>

#include "engine/net/FileDownloader.h"
#include "engine/net/HttpClient.h"

namespace game {

class Promotion {
public:
    static constexpr const char* kBigBannerPath = "/mobileGameAd.xml";
    static constexpr const char* kMoreAppsPath = "/mobileGameAd2.xml";
    static constexpr int kMoreAppsPictures = 11;

    Promotion();
    ~Promotion();
    Promotion(const Promotion&) = delete;
    Promotion& operator=(const Promotion&) = delete;

    static Promotion& instance();

    // Each requests its feed unless its pictures are on disk ("downloadBigBanner" /
    // "downloadmoreapps" true) or promotion is off. The answer is handled in a later frame.
    void callForLinks();
    void callforMoreApps();

    void onHttpRequestCompletedBigBanner(engine::HttpClient& client, const engine::HttpResponse& response);
    void onHttpRequestCompletedMoreApps(engine::HttpClient& client, const engine::HttpResponse& response);

    // Every value of `field` in document order: the text between the ">" that ends an opening
    // tag "<field..." and the next "</field", verbatim. Stops at the first incomplete element.
    static std::vector<std::string> getData(const std::string& content, const std::string& field);

    // One download per URL into the writable folder; `tag` is not used. A URL that is not
    // http or https is not fetched and counts as a failed task.
    void downloadImageFromUrlForNewClient(const std::vector<std::string>& urls,
                                          const std::vector<std::string>& fileNames, int tag);
    void downloadImageMoreAppFromUrl(const std::vector<std::string>& urls,
                                     const std::vector<std::string>& fileNames, int tag);

    // The batches' handlers (installed on the downloader by the routines above).
    void onBigBannerDownloaded(const engine::DownloadTask& task);
    void onMoreAppDownloaded(const engine::DownloadTask& task);
    void onBigBannerDownloadError(const engine::DownloadTask& task, const std::string& message);
    void onMoreAppDownloadError(const engine::DownloadTask& task, const std::string& message);

    engine::FileDownloader* downloader = nullptr;  // the engine's; null when none is installed
    int finishedDownloads = 0;                     // successes and errors since launch
    std::vector<std::string> bannerNames, bannerPortraits, bannerLandscapes, bannerLinks, bannerShowAd;
    std::vector<std::string> moreNames, moreImages, moreLinks, moreShowAd;

private:
    struct Batch;
    void startBatch(const Batch& batch, const std::vector<std::string>& urls,
                    const std::vector<std::string>& fileNames);
    void request(const char* path, void (Promotion::*handler)(engine::HttpClient&, const engine::HttpResponse&),
                 engine::HttpRequestId& id);
    void countError(const char* lastLine);
    void installBigBannerHandlers();
    void installMoreAppHandlers();

    engine::HttpRequestId bigBannerRequest_ = 0;
    engine::HttpRequestId moreAppsRequest_ = 0;
    bool handlersInstalled_ = false;
};

}  // namespace game
