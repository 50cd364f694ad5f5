// The file downloader against the feed server: files land whole or not at all, the handler
// pair is replaced as a pair, the caps and time-outs apply.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/net/CurlFileDownloader.h"
#include "tests/support/FeedServer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FeedServer;
using testing_support::TestEngine;
namespace fs = std::filesystem;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Starts transfers on a CurlFileDownloader registered as an engine service, waits for them, steps
// a frame so that the handlers run, and then checks the recorded Outcomes and the files on disk.
// One FeedServer and its root directory serve the whole suite, while each test has its own engine,
// downloader and outcome list. Handlers put the name of their pair into the Outcome, which shows
// who received a completion. Tests that need a transfer in mid-flight call progress() themselves
// instead of settle().
struct Outcome {
    std::string which;  // "A ok", "B error", ...
    DownloadTask task;
    std::string message;
};

class NetFileDownloader : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        root_ = new fs::path(fs::temp_directory_path() / ("fawncare-feedroot-" + std::to_string(::getpid())));
        fs::create_directories(*root_ / "promo");
        // The suite serves a copy, so that it can add an empty picture without touching the sample
        // files.
        fs::copy_file(FeedServer::samplePath() / "promo/game0.jpg", *root_ / "promo/game0.jpg",
                      fs::copy_options::overwrite_existing);
        writeFile(*root_ / "promo/empty.jpg", "");
        server_ = new FeedServer({*root_, ""});
    }
    static void TearDownTestSuite() {
        // The server goes before the directory it serves, and root_ is freed last because
        // remove_all still reads it.
        delete server_;
        fs::remove_all(*root_);
        delete root_;
    }

    void SetUp() override {
        ASSERT_TRUE(server_->started());
        auto d = std::make_unique<CurlFileDownloader>();
        // The engine takes ownership below; this borrowed pointer is valid until the service is
        // replaced.
        downloader_ = d.get();
        t_.engine().setService<FileDownloader>(std::move(d));
        // Starts from the current limits, so that those not named here, such as the size cap, keep
        // their defaults.
        TransferLimits l = downloader_->limits();
        l.connectTimeout = 2.0;
        l.totalTimeout = 10.0;
        downloader_->setLimits(l);
        installPair("A");
    }

    // The name is captured by value because the handlers run long after this parameter is gone.
    // Calling this again replaces both handlers, also for tasks that are already under way.
    void installPair(const std::string& name) {
        downloader_->setHandlers(
            [this, name](const DownloadTask& task) { outcomes_.push_back({name + " ok", task, ""}); },
            [this, name](const DownloadTask& task, const std::string& message) {
                outcomes_.push_back({name + " error", task, message});
            });
    }

    // First lets the transfers finish, then steps one frame, in which the handlers are called. A
    // failed ASSERT leaves only this helper and not the calling test, so the tests check the
    // number of outcomes before they index into them.
    void settle() {
        ASSERT_TRUE(testing_support::waitForPendingWork(t_.engine()));
        t_.frames(1);
    }

    std::string target(const std::string& name) const { return t_.writableDir() / name; }

    // Only the targets: no temporary file may be left beside them.
    std::vector<std::string> writableFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(t_.writableDir())) names.push_back(e.path().filename().string());
        // A directory iterator gives no fixed order, so the names are sorted for comparison.
        std::sort(names.begin(), names.end());
        return names;
    }

    static fs::path* root_;
    static FeedServer* server_;
    TestEngine t_;
    CurlFileDownloader* downloader_ = nullptr;
    std::vector<Outcome> outcomes_;
};
fs::path* NetFileDownloader::root_ = nullptr;
FeedServer* NetFileDownloader::server_ = nullptr;

TEST_F(NetFileDownloader, DownloadsAFileAndTracesIt) {
    const std::string url = server_->url("/promo/game0.jpg");
    const std::string path = target("gameName0.jpg");
    downloader_->createDownloadFileTask(url, path, "id0");
    EXPECT_TRUE(downloader_->hasPendingWork());
    settle();
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].which, "A ok");
    EXPECT_EQ(outcomes_[0].task.url, url);
    EXPECT_EQ(outcomes_[0].task.storagePath, path);
    EXPECT_EQ(outcomes_[0].task.identifier, "id0");
    EXPECT_EQ(readFile(path), readFile(FeedServer::samplePath() / "promo/game0.jpg"));
    EXPECT_EQ(writableFiles(), std::vector<std::string>{"gameName0.jpg"});

    ASSERT_EQ(t_.eventsOf("download").size(), 1u);
    // Comparing the whole dump fixes the order of the fields and rules out extra ones. The address
    // and path are pasted in as they are, which works as long as they need no JSON escaping.
    EXPECT_EQ(t_.eventsOf("download")[0].fields.dump(), R"({"url":")" + url + R"(","path":")" + path + R"("})");
    ASSERT_EQ(t_.eventsOf("download-done").size(), 1u);
    EXPECT_EQ(t_.eventsOf("download-done")[0].fields.dump(), R"({"path":")" + path + R"(","ok":true})");
}

TEST_F(NetFileDownloader, TheLastInstalledPairTakesEveryCompletion) {
    downloader_->createDownloadFileTask(server_->url("/promo/game0.jpg"), target("a.jpg"));
    // The first task was created under pair A but completes after this line, so its result must go
    // to B. Handlers belong to the downloader and not to the task.
    installPair("B");
    downloader_->createDownloadFileTask(server_->url("/promo/game0.jpg"), target("b.jpg"));
    downloader_->createDownloadFileTask(server_->url("/promo/missing.jpg"), target("c.jpg"));
    settle();
    ASSERT_EQ(outcomes_.size(), 3u);
    std::vector<std::string> which;
    for (const Outcome& o : outcomes_) {
        which.push_back(o.which);
        if (o.which == "B error") {
            EXPECT_EQ(o.message, "HTTP status 404");
        }
    }
    // Sorted so that the check does not depend on which transfer ends first.
    std::sort(which.begin(), which.end());
    EXPECT_EQ(which, (std::vector<std::string>{"B error", "B ok", "B ok"}));

    // A handler may install a new pair while it runs; the next completion goes to that pair.
    downloader_->setHandlers([this](const DownloadTask&) { installPair("C"); }, nullptr);
    downloader_->createDownloadFileTask(server_->url("/promo/game0.jpg"), target("d.jpg"));
    downloader_->createDownloadFileTask(server_->url("/promo/game0.jpg"), target("e.jpg"));
    settle();
    // Three outcomes from before plus one: the first of the two new completions only installs C
    // and records nothing, and the second is recorded by C.
    ASSERT_EQ(outcomes_.size(), 4u);
    EXPECT_EQ(outcomes_[3].which, "C ok");
}

TEST_F(NetFileDownloader, AFailedDownloadLeavesThePreviousFileIntact) {
    struct Case {
        const char* path;
        const char* message;  // part of the error message
    };
    // The cap is 8388608 bytes, which is 8 * 1024 * 1024, and both oversize cases are one byte
    // above it. A chunked reply announces no length, so there the excess can show only while the
    // body arrives.
    const Case cases[] = {
        {"/promo/game0.jpg?fault=short", "cut short"},
        {"/promo/game0.jpg?fault=500", "HTTP status 500"},
        {"/promo/empty.jpg", "empty body"},
        {"/promo/game0.jpg?fault=oversize&size=8388609", "larger than 8388608"},
        {"/promo/game0.jpg?fault=oversize&size=8388609&chunked=1", "larger than 8388608"},
        {"/promo/game0.jpg?fault=redirect&to=file:///etc/passwd", "refused scheme"},
    };
    const std::string path = target("gameName1.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Written anew for each case, so that a file damaged by one case cannot affect the next.
        writeFile(path, "previous picture");
        outcomes_.clear();
        downloader_->createDownloadFileTask(server_->url(c.path), path);
        settle();
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(outcomes_[0].which, "A error");
        EXPECT_THAT(outcomes_[0].message, ::testing::HasSubstr(c.message)) << outcomes_[0].message;
        EXPECT_EQ(readFile(path), "previous picture");
        EXPECT_EQ(writableFiles(), std::vector<std::string>{"gameName1.jpg"});
    }
    EXPECT_FALSE(t_.eventsOf("download-done").back().flag("ok", true));
}

TEST_F(NetFileDownloader, TakesABodyOfExactlyTheCap) {
    const std::string path = target("big.bin");
    // The cap is inclusive: this size passes, and one byte more fails in the test above.
    downloader_->createDownloadFileTask(server_->url("/x?fault=oversize&size=8388608"), path);
    settle();
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].which, "A ok");
    EXPECT_EQ(fs::file_size(path), 8388608u);
}

TEST_F(NetFileDownloader, TimesOutAndCleansUp) {
    TransferLimits l = downloader_->limits();
    l.totalTimeout = 1.0;
    downloader_->setLimits(l);
    const std::string path = target("gameName0.jpg");
    downloader_->createDownloadFileTask(server_->url("/promo/game0.jpg?fault=hang"), path);
    settle();
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].message, "time-out");
    // There was no earlier file here, so after the failure not even the target may exist.
    EXPECT_TRUE(writableFiles().empty());

    // The overall limit goes back up to 10 seconds so that the speed rule, now at 1 second, ends
    // the transfer first and gives its own message.
    l.totalTimeout = 10.0;
    l.lowSpeedTime = 1.0;
    downloader_->setLimits(l);
    outcomes_.clear();
    downloader_->createDownloadFileTask(server_->url("/promo/game0.jpg?fault=slow&rate=20"), path);
    settle();
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].message, "too slow");
    EXPECT_TRUE(writableFiles().empty());
}

TEST_F(NetFileDownloader, CancelAndShutdownLeaveNoTemporaryFile) {
    const std::string path = target("gameName0.jpg");
    const std::string slow = server_->url("/promo/game0.jpg?fault=slow&rate=1000");
    DownloadId id = downloader_->createDownloadFileTask(slow, path);
    for (int i = 0; i < 20; ++i) {
        downloader_->progress();
        ::usleep(20 * 1000);
    }
    const std::vector<std::string> during = writableFiles();
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(isLeftoverTemporary(during[0])) << during[0];  // the body so far, under a temporary name
    downloader_->cancel(id);
    t_.frames(1);
    EXPECT_TRUE(outcomes_.empty());
    EXPECT_TRUE(writableFiles().empty());

    downloader_->createDownloadFileTask(slow, path);
    for (int i = 0; i < 20; ++i) {
        downloader_->progress();
        ::usleep(20 * 1000);
    }
    EXPECT_FALSE(writableFiles().empty());
    t_.engine().setService<FileDownloader>(std::make_unique<CurlFileDownloader>());  // the old one dies
    EXPECT_TRUE(writableFiles().empty());
}

TEST_F(NetFileDownloader, RefusedAddressGoesToTheErrorHandler) {
    downloader_->createDownloadFileTask("file:///etc/passwd", target("x.jpg"));
    // The refusal is not reported from inside the call but in the next frame. With no transfer to
    // wait for, stepping one frame is enough.
    EXPECT_TRUE(outcomes_.empty());
    t_.frames(1);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_EQ(outcomes_[0].which, "A error");
    EXPECT_THAT(outcomes_[0].message, ::testing::HasSubstr("refused"));
    EXPECT_TRUE(writableFiles().empty());
}

}  // namespace
