#pragma once
// The five kinds of things the fawn can wear, as data: the category button, the drop target,
// the picture folder, the wear slot inside the fawn's skeleton (a path of child names from
// "Deer"), and, for the horns, the second slot that takes the mirrored picture. Item n
// (1..12) of a category is "<folder>Small/<n>.png" in the grid and under the finger, and
// "<folder><n>.png" on the fawn.

#include <array>
#include <string>

namespace game {

struct DressUpCategory {
    static constexpr int kMaxPath = 5;

    const char* button;      // "btn0" ...
    const char* dropTarget;  // "applyitem0" ...
    const char* folder;      // "DressUp/Applieditem1/" ...
    std::array<const char*, kMaxPath> wearSlot;  // from "Deer"; unused tail entries are nullptr
    const char* twinSlot;    // a sibling of the wear slot changed with it (the right horn), or nullptr
    const char* twinFolder;  // where the twin's pictures are

    // n is 1..12.
    std::string smallPicture(int n) const { return std::string(folder) + "Small/" + std::to_string(n) + ".png"; }
    std::string wornPicture(int n) const { return std::string(folder) + std::to_string(n) + ".png"; }
    std::string twinPicture(int n) const { return std::string(twinFolder) + std::to_string(n) + ".png"; }
};

struct DressUpGrid {
    static constexpr int kCategories = 5;
    static constexpr int kPages = 3;
    static constexpr int kSlots = 4;
    static constexpr int kItems = kPages * kSlots;  // per category
};

// Category c is dressUpCategories()[c]: 0 horns, 1 glasses, 2 necklace, 3 flower, 4 front leg.
const std::array<DressUpCategory, DressUpGrid::kCategories>& dressUpCategories();

}  // namespace game
