#pragma once
// The title screen: the "mainMenu.csb" meadow with the title, the girl and the fawn
// breathing, butterflies and a bird; play (to the selection screen, 1.5 s after the tap),
// more games, rate us and privacy. On first runs a cookie notice sits at the bottom until a
// grown-up confirms it (OK) or opens the privacy panel by tapping it. A small quiet button in
// the top-left corner ("grownupsbtn") opens the grown-ups' corner behind the gate; rate-us
// "yes" opens the store page behind the gate too.
//
// The menu does not use the activity frame: its own busy flag and one flag per button say
// what may react, and it waits for the privacy panel ("privacyload") and the more-apps
// overlay ("MoreAppClick") by polling the settings store every 2 s.

#include <array>
#include "game/toolkit/Offer.h"
#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/Handle.h"
#include "engine/nodes/Scene.h"
#include "game/frame/Music.h"

namespace engine {
class ParticleSystem;
class Sprite;
class Timeline;
struct Touch;
}  // namespace engine

namespace game {

class GamePlay;
class GrownUpsCorner;
class exitMenu;
class pelnorPolicy;

class MainMenu : public engine::Layer, public OfferSource {
public:
    static constexpr int kCharacters = 2;  // "Ch0" the girl, "Ch1" the fawn
    static constexpr double kLeaveDelay = 1.5;
    static constexpr double kWaitPoll = 2.0;
    static constexpr engine::Vec2 kGrownUpsButton{40.f, 600.f};  // away from every child's button

    MainMenu();
    ~MainMenu() override;

    static std::unique_ptr<MainMenu> create();
    // A plain scene holding one main-menu layer.
    static std::unique_ptr<engine::Scene> createScene();
    bool init();

    // Music, the sound button, the emitters and the exit dialog.
    void onEnter() override;
    // The characters' "MainAni" and the intro: buttons come in at 0.9 s, loop from 2.9 s.
    void onEnterTransitionDidFinish() override;

    bool onTouchBegan(engine::Touch& touch);  // the tests of one touch, in their order
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);

    // The waits: busy until the panel / overlay has written its key true, then the gate and
    // the privacy, more-games and play buttons open again.
    void privacyload();
    void morefunload();

    Music music;

    // Flags (what may react).
    bool menuBusy = false;
    bool titleTapOpen = false;
    bool cookieNoticeUp = false;
    bool cookieTapOpen = false;
    bool privacyOpen = false;
    bool moreFunOpen = false;
    bool playOpen = true;
    bool rateYesOpen = false;
    bool rateNoOpen = false;

    // Observers into the layer's tree. The timelines run on children whose actions the menu
    // never stops, so they live as long as the layer.
    engine::Node* sceneRoot = nullptr;  // mainMenu.csb, z 0
    engine::Handle<engine::Timeline> sceneTimeline;
    engine::Node* playBtn = nullptr;
    engine::Handle<engine::Timeline> playTimeline;  // MainplayBtn.csb
    engine::ParticleSystem* playexp = nullptr;  // "play/playexp"
    engine::Node* moreFun = nullptr;
    engine::Handle<engine::Timeline> moreFunTimeline;  // MainmoreFun.csb
    engine::Node* title = nullptr;
    engine::Handle<engine::Timeline> titleTimeline;  // Maintitle.csb
    std::array<engine::Node*, kCharacters> characters{};
    std::array<engine::Handle<engine::Timeline>, kCharacters> breathingTimelines{};  // the first: "Breathing"
    std::array<engine::Handle<engine::Timeline>, kCharacters> poseTimelines{};       // the second: "MainAni"
    std::array<engine::Node*, 2> butterflies{};
    engine::Node* privacyBtn = nullptr;
    engine::Node* rateUsBtn = nullptr;
    engine::Node* rateUsPanel = nullptr;  // rateusland.csb, z 2
    engine::Handle<engine::Timeline> rateUsTimeline;
    engine::Node* rateYes = nullptr;
    engine::Node* rateNo = nullptr;
    engine::Sprite* cookieBg = nullptr;  // only on first runs
    engine::Sprite* cookieOk = nullptr;
    engine::ParticleSystem* playHeart = nullptr;   // added on entering
    engine::ParticleSystem* touchTrail = nullptr;  // added on entering
    exitMenu* exitDialog = nullptr;
    pelnorPolicy* privacyPanel = nullptr;  // the last one opened
    GamePlay* moreApps = nullptr;          // the last one opened
    engine::Sprite* grownUpsBtn = nullptr;
    engine::Handle<GrownUpsCorner> grownUpsCorner;  // while it is open

    const char* typeName() const override { return "MainMenu"; }

    // What answers now: the rate-us panel's two buttons while it is up; else the cookie
    // notice's OK on a first run; else play, more games, rate us, privacy and the title.
    Offers offers() const override;

private:
    void registerListeners();
    void showCookieNotice();
    void createEmitters();
    void loadScene();
    void createRateUsPanel();

    // The branches of a began touch.
    void confirmCookies();
    void openPrivacyFromNotice();
    void openPrivacyFromButton();
    void openMoreApps();
    void playTapped();
    void titleTapped();
    void showRateUs();
    void rateYesTapped();
    void rateNoTapped();
    void grownUpsTapped();
    void openGrownUpsCorner();
    void showPromotionButtons();

    void openPrivacyPanel();
    void hideCookieNotice();
    void reopenButtons();
    void later(double seconds, std::function<void()> fn);

    std::unique_ptr<engine::ParticleSystem> pendingHeart_;  // until entering
    std::unique_ptr<engine::ParticleSystem> pendingTrail_;
};

}  // namespace game
