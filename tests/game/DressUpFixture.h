#pragma once
// The dress-up scene on the shipped "DressUp.csb", played the way a child plays it: taps on
// the centres of the nodes' boxes, a drag from a small picture onto its place on the fawn,
// on the headless engine with every game service.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "game/activities/dressup/GamePlayScenceDressUp.h"
#include "game/app/SearchPaths.h"
#include "tests/game/ActivityFixture.h"
#include "tests/support/TestEngine.h"

namespace dressup_fixture {

using engine::Vec2;
using game::DressUpGrid;
using game::GamePlayScenceDressUp;

using activity_fixture::kFrame;

struct Rig : activity_fixture::ActivityRig {
    GamePlayScenceDressUp* s = nullptr;

    enum class Banner {
        Closed,  // closed at once: the scene starts again at the banner wait's first poll (2 s)
        Open,    // nothing closes the banner: from the first poll on, the scene is busy
    };

    // Runs the scene as the first scene (entered at once, so it starts at once). With
    // `overlay`, files there are found before the shipped ones.
    explicit Rig(Banner banner = Banner::Closed, const std::filesystem::path& overlay = {})
        : ActivityRig(overlay) {
        auto scene = GamePlayScenceDressUp::createScene();
        s = dynamic_cast<GamePlayScenceDressUp*>(scene->getChildByName("GamePlayScenceDressUp"));
        te.engine().director().runWithScene(std::move(scene));
        te.frames(1);
        if (banner == Banner::Closed) closeBanner();
    }

    // What the banner's cross writes (the banner writes false when it comes); the scene
    // goes on at the next 2 s poll.
    void closeBanner() {
        settings().setBool("BigBannerCross", true);
        const double pollAt = 2.0 * (int(te.now() / 2.0) + 1);
        while (te.now() < pollAt - 1e-9) te.frames(1);
        ASSERT_FALSE(s->sceneBusy);
    }

    // Plays on until the categories are open.
    void untilOpen() { ASSERT_TRUE(runUntil([this] { return s->categoryOpen[4]; }, 2.0)); }

    void category(int c) { tapOn(s->btn[c]); }
    void nextPage() { tapOn(s->gridBtn[0]); }
    void previousPage() { tapOn(s->gridBtn[1]); }
    engine::Sprite* picture(int c, int item) {
        return s->itemPictures[c][item / DressUpGrid::kSlots][item % DressUpGrid::kSlots];
    }
    // Opens category c at the page of `item`.
    void showItem(int c, int item) {
        category(c);
        while (s->currentPage != item / DressUpGrid::kSlots) nextPage();
    }
    // Touches the item's small picture; true if the touch was kept.
    bool pickUp(int c, int item) {
        showItem(c, item);
        return te.down(centreOf(picture(c, item)));
    }
    // Picks the item up, carries it onto its place, lets go and waits for the cheer.
    void wear(int c, int item) {
        ASSERT_TRUE(pickUp(c, item)) << c << " " << item << (s->sceneBusy ? ": busy" : "");
        ASSERT_TRUE(s->carrying());
        te.move(centreOf(s->applyItem[c]));
        ASSERT_FALSE(s->carrying()) << "dropped on the first touching move";
        te.up(centreOf(s->applyItem[c]));
        ASSERT_TRUE(runUntil([this] { return !s->sceneBusy; }, 2.0));
    }
    std::string wornFile(int c) {
        auto* slot = s->wearSlot[c];
        return slot && slot->isVisible() ? slot->getFileName() : "";
    }

    // ---- the trace ----
    // Kinds of the events since the last clearEvents, the effects with their file.
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& e : te.events()) {
            if (e.ev == "effect") out.push_back(e.str("file"));
            if (e.ev == "effects-stop") out.push_back("stop");
        }
        return out;
    }
    std::vector<std::string> anims(const std::string& node) const {
        std::vector<std::string> out;
        for (const auto& e : te.eventsOf("anim"))
            if (e.str("node") == node) out.push_back(e.str("name") + (e.flag("loop") ? " loop" : ""));
        return out;
    }
    double timeOf(const std::string& ev, const std::string& field, const std::string& prefix) const {
        for (const auto& e : te.eventsOf(ev))
            if (e.str(field).rfind(prefix, 0) == 0) return e.t;
        return -1.0;
    }
};

}  // namespace dressup_fixture
