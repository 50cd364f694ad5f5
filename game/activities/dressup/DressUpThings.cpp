// Everything the child touches in the dress-up scene, as the playfield's table in the order a
// began touch tests it: the five category buttons, the two page arrows, then the twelve small
// pictures of the current category. A picture is taken as a copy ("itemMove") to the
// category's place on the fawn, taken there on the first move whose box touches the place's;
// let go short, the copy is simply gone. Then the thing lands (0.5 s) and the fawn cheers
// (1.5 s).

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenefile/Timeline.h"
#include "game/activities/dressup/GamePlayScenceDressUp.h"

namespace game {

using namespace engine;

namespace {
using Grid = DressUpGrid;
constexpr int kItemSounds = 4;   // sounds/DressUpitem/0..3
constexpr int kApplySounds = 7;  // sounds/DressUpitemApply/0..6
constexpr int kCheers = 11;      // sounds/Exp/0..10
}  // namespace

void GamePlayScenceDressUp::addThings() {
    for (int c = 0; c < Grid::kCategories; ++c)
        playfield.add(Tap{[this, c] { return btn[c]; }, [this, c] { return categoryOpen[c]; },
                          [this, c] { openCategory(c); }, Then::StopUnclaimed});

    // The arrows answer by their own flag, not the grid's: after a pick hides the grid they
    // still turn its pages (never under the photo, which the frame keeps to itself).
    const auto always = [] { return true; };
    playfield.add(Tap{[this] { return gridBtn[0]; }, always, [this] { turnPage(+1); }, Then::StopUnclaimed,
                      Sight::OwnFlag});
    playfield.add(Tap{[this] { return gridBtn[1]; }, always, [this] { turnPage(-1); }, Then::StopUnclaimed,
                      Sight::OwnFlag});

    for (int p = 0; p < Grid::kPages; ++p)
        for (int j = 0; j < Grid::kSlots; ++j) {
            auto picture = [this, p, j] { return itemPictures[currentCategory][p][j]; };
            Carry c;
            c.grip = picture;
            c.node = [this] { return itemMove; };
            c.toFinger = true;
            c.target = [this] { return applyItem[currentCategory]; };
            // Only the shown page is there to be taken.
            c.open = [this, picture] { return choiceOpen && picture() && picture()->isShownInTree(); };
            c.onPickUp = [this, p, j] { pickItem(p, j); };
            c.onDrop = [this] { drop(); };
            c.onLetGo = [this] { letGo(); };
            c.onPutBack = [this] { putBack(); };
            playfield.add(std::move(c));
        }
}

Offers GamePlayScenceDressUp::sceneOffers() const {
    // The shown page's pictures, its arrows, then the categories.
    auto rank = [this](const Offer& o) {
        if (o.kind != Offer::Kind::Tap) return 0;
        return o.thing == gridBtn[0] || o.thing == gridBtn[1] ? 1 : 2;
    };
    Offers offers = playfield.offers();
    std::stable_sort(offers.begin(), offers.end(), [&](const Offer& a, const Offer& b) { return rank(a) < rank(b); });
    return offers;
}

void GamePlayScenceDressUp::openCategory(int c) {
    currentCategory = c;  // the page number stays
    if (grid) grid->setVisible(true);
    gridFun();
    music.playEffect("sounds/selection.mp3");
    choiceOpen = true;
}

void GamePlayScenceDressUp::turnPage(int by) {
    currentPage = (currentPage + by + Grid::kPages) % Grid::kPages;
    gridFun();  // silent, but it cuts every sound all the same
}

void GamePlayScenceDressUp::pickItem(int page, int slot) {
    choiceOpen = false;
    chosenItem = page * Grid::kSlots + slot;
    if (itemMove) {
        itemMove->setTexture(category(currentCategory).smallPicture(chosenItem + 1));
        itemMove->setVisible(true);
    }
    play(handTimeline, "HandAni" + std::to_string(currentCategory), true);
    gridFunOut();
}

void GamePlayScenceDressUp::drop() {
    play(handTimeline, "HandEmpty" + std::to_string(currentCategory), false);
    sceneBusy = true;
    if (itemMove && applyItem[currentCategory])
        itemMove->runAction(MoveTo::create(kFlyTime, applyItem[currentCategory]->getPosition()));
    steps.run({
        {kFlyTime, [this] { applyChosenItem(); }},
        {kCheerDelay, [this] { cheer(); }},
    });
}

void GamePlayScenceDressUp::applyChosenItem() {
    const DressUpCategory& kind = category(currentCategory);
    if (itemMove) itemMove->setVisible(false);
    if (shinestar && applyItem[currentCategory]) shinestar->setPosition(applyItem[currentCategory]->getPosition());
    if (Sprite* slot = wearSlot[currentCategory]) {
        slot->setTexture(kind.wornPicture(chosenItem + 1));
        slot->setVisible(true);
    }
    music.playRandomEffect("sounds/DressUpitem/", kItemSounds);
    music.playRandomEffect("sounds/DressUpitemApply/", kApplySounds);
    play(deerPose, "MainAni", false);
    if (kind.twinSlot && rightHorn) rightHorn->setTexture(kind.twinPicture(chosenItem + 1));
}

void GamePlayScenceDressUp::cheer() {
    music.playRandomEffect("sounds/Exp/", kCheers);
    if (shinestar) shinestar->resetSystem();
    sceneBusy = false;
}

void GamePlayScenceDressUp::letGo() {
    if (itemMove) itemMove->setVisible(false);
    play(handTimeline, "HandEmpty" + std::to_string(currentCategory), false);
}

void GamePlayScenceDressUp::putBack() {
    letGo();
    if (grid) grid->setVisible(true);
    gridFun();
    choiceOpen = true;
}

}  // namespace game
