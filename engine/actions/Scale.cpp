/*
 * Fixes the end of a relative scaling when it starts.
 */
#include "engine/actions/Scale.h"

namespace engine {

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Start scale 2 with factor 1.5 ends at 3.
    end_ = {start_.x * by_.x, start_.y * by_.y};
}

}  // namespace engine
