#pragma once
// The privacy policy inside the grown-ups' corner: the maker's page in a web view (the copy
// shipped with the game where the page cannot be fetched), and a close button
// ("privacyClose"). Nothing leaves the game: the page is shown here, no link is opened.

#include <memory>

#include "game/grownups/CornerPanel.h"

namespace engine {
class WebView;
}

namespace game {

class PrivacyPage : public CornerPanel {
public:
    static constexpr const char* kShippedPolicy = "privecypolicy/privacy-mobile.html";

    PrivacyPage();
    static std::unique_ptr<PrivacyPage> create();
    bool init();

    engine::WebView* view() const { return view_; }
    engine::Node* closeButton() const { return close_; }
    Offers offers() const override;
    const char* typeName() const override { return "PrivacyPage"; }

protected:
    void tapped(engine::Vec2 point) override;

private:
    engine::WebView* view_ = nullptr;
    engine::Node* close_ = nullptr;
};

}  // namespace game
