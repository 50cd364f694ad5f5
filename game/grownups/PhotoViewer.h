#pragma once
// One photo of the album, large, with "Delete" ("photoDelete") and "Back" ("photoClose").

#include <filesystem>
#include <functional>
#include <memory>

#include "game/grownups/CornerPanel.h"

namespace engine {
class Sprite;
}

namespace game {

class PhotoViewer : public CornerPanel {
public:
    static std::unique_ptr<PhotoViewer> create(std::filesystem::path photo);
    explicit PhotoViewer(std::filesystem::path photo);
    bool init();

    // Called after the photo was deleted (the viewer then closes).
    std::function<void()> onDeleted;

    engine::Sprite* picture() const { return picture_; }
    engine::Node* deleteButton() const { return delete_; }
    engine::Node* backButton() const { return back_; }
    Offers offers() const override;
    const char* typeName() const override { return "PhotoViewer"; }

protected:
    void tapped(engine::Vec2 point) override;

private:
    std::filesystem::path photo_;
    engine::Sprite* picture_ = nullptr;
    engine::Node* delete_ = nullptr;
    engine::Node* back_ = nullptr;
};

}  // namespace game
