#pragma once
// The activities in play order, from "activities.json" in the assets (the one list of the
// houses, which the asset tools read too): each one's number (its house), the name of its
// art folder and its scene layer's name. A scene finds its own number, and so its next
// activity, by its layer's name; a missing or damaged list logs one line and numbers none.

#include <string>
#include <vector>

namespace game {

struct ActivityEntry {
    int number = 0;     // the house, from 1
    std::string name;   // the art folder ("wakeup")
    std::string layer;  // the scene layer's name ("GamePlaySceneWakeUp")
};

class ActivityOrder {
public:
    static constexpr const char* kFile = "activities.json";

    // The engine's list, read from the assets on first use.
    static ActivityOrder& instance();
    ActivityOrder();

    // Parses the list; on a fault gives none and says why in `fault`.
    static std::vector<ActivityEntry> parse(const std::string& text, std::string& fault);

    const std::vector<ActivityEntry>& entries() const { return entries_; }
    // The number of the activity whose layer is `layer`; 0 when it is not listed.
    int numberOf(const std::string& layer) const;
    // The number of the activity after `number`; 0 after the last.
    int after(int number) const;

private:
    std::vector<ActivityEntry> entries_;
};

}  // namespace game
