#include "game/access/ActiveOffers.h"

#include "engine/nodes/Node.h"
#include "game/toolkit/Offer.h"

namespace game {

namespace {

struct Found {
    const OfferSource* source = nullptr;
    float layer = 0.f;  // the global z it is drawn at
};

// In draw order (children in their sorted order, a global z lifting a whole subtree): the
// later of two found at the same global z is the front one.
void visit(const engine::Node* node, float parentLayer, Found& covering, Found& first) {
    const float layer = node->getGlobalZOrder() != 0.f ? node->getGlobalZOrder() : parentLayer;
    if (const auto* source = dynamic_cast<const OfferSource*>(node)) {
        if (!first.source) first = {source, layer};
        if (source->covering() && (!covering.source || layer >= covering.layer)) covering = {source, layer};
    }
    for (const engine::Node* child : node->getChildren()) visit(child, layer, covering, first);
}

}  // namespace

const OfferSource* activeOfferSource(const engine::Node* scene) {
    if (!scene) return nullptr;
    Found covering, first;
    visit(scene, 0.f, covering, first);
    return covering.source ? covering.source : first.source;
}

}  // namespace game
