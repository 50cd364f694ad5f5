#pragma once
// Where the child plays now: the front-most overlay of the running scene that covers what is
// under it (the exit dialog over the more-apps overlay over the level-up menu ...), or else
// the scene's own layer; and what it offers.

namespace engine {
class Node;
}

namespace game {

class OfferSource;

// The source the child plays on in the tree under `scene`; nullptr when none says anything.
const OfferSource* activeOfferSource(const engine::Node* scene);

}  // namespace game
