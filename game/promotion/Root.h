#pragma once
// The game's bridge to the host app's advertisements (names: docs/game.md): static methods of the host activity
// (class path from AppConfig::hostClass) called through the engine's host bridge. A method
// the host does not provide makes the call a no-op. One per engine, made on first use.

#include <string>

namespace game {

class Root {
public:
    // Ten-digit placeholder until the host answers "getUniqueID".
    static constexpr const char* kPlaceholderId = "1234567890";

    // Asks the host for the device identifier once.
    Root();

    static Root& getInstance();

    // Advertisement n (the game uses 1 and 2): host "loadAd", "showAd", "hideAd" ("(I)V").
    void loadAds(int n);
    void showAds(int n);
    void hideAds(int n);

    // The host's device identifier, or the placeholder. Nothing in the game reads it.
    const std::string& getUniqueID() const { return uniqueId_; }

private:
    void callHost(const char* method, int n);

    std::string uniqueId_ = kPlaceholderId;
};

}  // namespace game
