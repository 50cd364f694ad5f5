#include "engine/render/PicturesAhead.h"

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace engine {

void PicturesAhead::addTree(Node& root) {
    // A sprite at opacity 0 draws nothing; its picture is wanted all the same.
    if (auto* sprite = dynamic_cast<Sprite*>(&root)) add(sprite->getTexture().get());
    else root.draw(*this, AffineTransform::identity());
    for (Node* child : root.getChildren()) addTree(*child);
}

void PicturesAhead::add(const Texture* texture) {
    if (texture) pictures_.push_back(texture);
}

}  // namespace engine
