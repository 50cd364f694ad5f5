// The wake-up scene's last stage on the shipped "awake.csb": four items dragged into the
// basket one after the other, and the end with the level-up menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Menu.h"
#include "game/reward/LevelUp.h"
#include "tests/game/WakeUpFixture.h"

using namespace wakeup_fixture;

namespace {

constexpr double kHalfFrame = kFrame / 2;
const Vec2 kShortOfTheBasket{300, 420};
const Vec2 kBasketHint{160, 170};

bool isVoice(const std::string& file) { return file.rfind("sounds/expressions/", 0) == 0; }

}  // namespace

TEST(WakeUpBasket, ItemsGoStrictlyInOrderAndALetGoItemReturnsToItsRecordedPlace) {
    Rig r;
    r.reach(Stage::Item1);
    GamePlaySceneWakeUp& s = *r.s;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.itemHome[i], s.item[i]->getPosition()) << i;
        EXPECT_NE(s.itemHome[i], (Vec2{0, 0})) << i;
    }
    ASSERT_FALSE(r.anims("awake").empty());
    EXPECT_EQ(r.anims("awake").back(), "itemAni1");

    // The later items are not offered yet.
    r.te.clearEvents();
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(r.pickUpItem(i));  // handled, as any touch in the scene
        EXPECT_FALSE(s.carryingItem(i)) << i;
        r.te.move(Rig::centreOf(s.basket));
        r.te.up(Rig::centreOf(s.basket));
        EXPECT_EQ(s.item[i]->getPosition(), s.itemHome[i]) << i;
    }
    EXPECT_TRUE(r.te.eventsOf("frame").empty());
    EXPECT_EQ(s.currentItem, 0);

    // Item 1, found somewhere else, is picked up there and let go short of the basket: it
    // flies to where it rested when the basket came.
    const Vec2 elsewhere{420, 300};
    s.item[0]->setPosition(elsewhere);
    r.te.clearEvents();
    ASSERT_TRUE(r.te.down(elsewhere));
    EXPECT_TRUE(s.carryingItem(0));
    EXPECT_TRUE(s.item[0]->isVisible());
    const auto frames = r.te.eventsOf("frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].num("frame"), 1310);
    EXPECT_TRUE(s.hand->isVisible());
    EXPECT_NEAR(s.hand->getPositionX(), kBasketHint.x, 1.0);
    EXPECT_NEAR(s.hand->getPositionY(), kBasketHint.y, 1.0);
    r.te.move(kShortOfTheBasket);
    EXPECT_EQ(s.item[0]->getPosition(), kShortOfTheBasket);
    EXPECT_FALSE(s.touchTrail()->isActive());
    r.te.up(kShortOfTheBasket);
    const double letGo = r.te.now();
    EXPECT_FALSE(r.gate());
    EXPECT_FALSE(s.carryingItem(0));
    EXPECT_TRUE(s.itemOpen[0]);
    EXPECT_FALSE(s.hand->isVisible());
    ASSERT_TRUE(r.runUntil([&] { return r.gate(); }, 0.3));
    EXPECT_NEAR(r.te.now() - letGo, 0.2, kHalfFrame);
    EXPECT_EQ(s.item[0]->getPosition(), s.itemHome[0]);
    EXPECT_EQ(r.anims("awake"), (std::vector<std::string>{"itemAni1"}));

    // Delivered once: the first touch of the basket closes its gate; later moves do nothing.
    r.te.clearEvents();
    ASSERT_TRUE(r.pickUpItem(0));
    r.te.move(Rig::centreOf(s.basket));
    const double delivered = r.te.now();
    EXPECT_FALSE(s.itemOpen[0]);
    EXPECT_FALSE(s.carryingItem(0));
    EXPECT_FALSE(s.hand->isVisible());
    r.te.move(kShortOfTheBasket);
    EXPECT_NE(s.item[0]->getPosition(), kShortOfTheBasket);
    r.te.up(kShortOfTheBasket);
    EXPECT_TRUE(r.gate());
    EXPECT_EQ(r.anims("awake"), (std::vector<std::string>{"itemMove1"}));
    EXPECT_EQ(r.effectCount("sounds/wakeUp/drag.mp3"), 1);

    // One second later item 2 is offered, with a voice and the burst.
    ASSERT_TRUE(r.runUntil([&] { return s.itemOpen[1]; }, 1.1));
    EXPECT_NEAR(r.te.now() - delivered, 1.0, kHalfFrame);
    EXPECT_TRUE(s.successBurst()->isActive());
    int voices = 0;
    for (const std::string& f : r.effects()) voices += isVoice(f);
    EXPECT_EQ(voices, 1);
    EXPECT_EQ(r.anims("awake"), (std::vector<std::string>{"itemMove1", "itemAni2"}));

    // Item 1 is never offered again.
    r.te.clearEvents();
    s.item[0]->setPosition(s.itemHome[0]);
    r.pickUpItem(0);
    EXPECT_FALSE(s.carryingItem(0));
    r.te.up(Rig::centreOf(s.item[0]));
    EXPECT_TRUE(r.te.eventsOf("frame").empty());
}

TEST(WakeUpBasket, TheFourthItemEndsTheActivityWithTheLevelUpMenu) {
    Rig r;
    r.reach(Stage::Item4);
    GamePlaySceneWakeUp& s = *r.s;
    ASSERT_TRUE(r.pickUpItem(3));
    r.te.clearEvents();
    r.te.move(Rig::centreOf(s.basket));
    const double contact = r.te.now();
    ASSERT_FALSE(s.itemOpen[3]);
    r.te.up(Rig::centreOf(s.basket));

    // The end runs 1 s after the contact (its first callbacks a frame into their sequence):
    // completion, burst and one voice, with no voice before them.
    const double end = contact + 1.0;
    ASSERT_TRUE(r.runUntil([&] { return r.effectCount("sounds/completion.mp3") > 0; }, 1.1));
    EXPECT_GE(r.te.now(), end - kHalfFrame);
    EXPECT_LE(r.te.now(), end + kFrame + kHalfFrame);
    EXPECT_TRUE(s.successBurst()->isActive());
    ASSERT_EQ(r.effects().size(), 3u);
    EXPECT_EQ(r.effects()[0], "sounds/wakeUp/drag.mp3");
    EXPECT_EQ(r.effects()[1], "sounds/completion.mp3");
    EXPECT_TRUE(isVoice(r.effects()[2])) << r.effects()[2];
    EXPECT_EQ(r.anims("awake"), (std::vector<std::string>{"itemMove4"}));

    ASSERT_TRUE(r.runUntil([&] { return r.timeOf("anim", "name", "basketGo") >= 0; }, 0.8));
    EXPECT_NEAR(r.te.now() - end, 0.7, kHalfFrame);
    EXPECT_EQ(r.te.find("LevelUp"), nullptr);
    EXPECT_EQ(s.homeButton()->getScale(), 1.f);

    ASSERT_TRUE(r.runUntil([&] { return r.te.find("LevelUp") != nullptr; }, 1.6));
    EXPECT_NEAR(r.te.now() - end, 0.7 + 1.5, kHalfFrame);
    EXPECT_EQ(s.homeButton()->getScale(), 0.f);
    EXPECT_EQ(s.forwardButton()->getScale(), 0.f);
    ASSERT_NE(s.music.soundMenu, nullptr);
    EXPECT_FALSE(s.music.soundMenu->isVisible());
    auto* menu = dynamic_cast<game::LevelUp*>(r.te.find("LevelUp"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), &s);
    EXPECT_EQ(menu->getLocalZOrder(), 5);
    EXPECT_EQ(menu->getActivityNumber(), 1);
    EXPECT_EQ(menu->getHostLayer(), &s);
    r.te.frames(1);
    EXPECT_EQ(r.anims("levelUpMenu"), (std::vector<std::string>{"ToyRewardGiven"}));  // showLevel ran
}
