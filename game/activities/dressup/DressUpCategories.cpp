/*
 * Supplies the shared table of dress-up categories, in which a row's position is its category
 * number.
 */
#include "game/activities/dressup/DressUpCategories.h"

namespace game {

const std::array<DressUpCategory, DressUpGrid::kCategories>& dressUpCategories() {
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // Shorter paths leave null entries at the tail, which end the walk in findNodes().
    static const std::array<DressUpCategory, DressUpGrid::kCategories> table{{
        {"btn0", "applyitem0", "DressUp/Applieditem1/", {"MainBone", "BodyBone", "NeckBone", "FaceBone", "horn1"},
         "horn2", "DressUp/RightHorns/"},
        {"btn1", "applyitem1", "DressUp/Applieditem2/", {"MainBone", "BodyBone", "NeckBone", "FaceBone", "glasses"},
         nullptr, nullptr},
        {"btn2", "applyitem2", "DressUp/Applieditem3/", {"MainBone", "BodyBone", "NeckBone", "Neckle"}, nullptr, nullptr},
        {"btn3", "applyitem3", "DressUp/Applieditem4/", {"MainBone", "BodyBone", "flower"}, nullptr, nullptr},
        {"btn4", "applyitem4", "DressUp/Applieditem5/", {"MainBone", "BodyBone", "legfrontBone1", "item"}, nullptr,
         nullptr},
    }};
    return table;
}

}  // namespace game
