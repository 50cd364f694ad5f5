#pragma once
// The question before "forget everything": what goes, "Keep" ("forgetNo") and "Forget"
// ("forgetYes").

#include <functional>
#include <memory>

#include "game/grownups/CornerPanel.h"

namespace game {

class ForgetDialog : public CornerPanel {
public:
    ForgetDialog();
    static std::unique_ptr<ForgetDialog> create();
    bool init();

    // The grown-up said yes; the dialog closes first.
    std::function<void()> onForget;

    engine::Node* forgetButton() const { return yes_; }
    engine::Node* keepButton() const { return no_; }
    Offers offers() const override;
    const char* typeName() const override { return "ForgetDialog"; }

protected:
    void tapped(engine::Vec2 point) override;

private:
    engine::Node* yes_ = nullptr;
    engine::Node* no_ = nullptr;
};

}  // namespace game
