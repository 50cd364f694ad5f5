/*
 * Loads the list of activities once, when the engine's instance is made, and answers which number
 * a layer has and which number follows. The list is taken whole or not at all, so the lookups can
 * rely on unbroken numbering from 1.
 */
#include "game/toolkit/ActivityOrder.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/files/DataRecords.h"
#include "engine/files/FileUtils.h"

namespace game {

ActivityOrder& ActivityOrder::instance() { return engine::Engine::get().singleton<ActivityOrder>(); }

ActivityOrder::ActivityOrder() {
    const std::optional<std::string> text = engine::Engine::get().files().readText(kFile);
    if (!text) {
        engine::log("activities: no %s; the activities have no order", kFile);
        return;
    }
    std::string fault;
    entries_ = parse(*text, fault);
    if (!fault.empty()) engine::log("activities: %s: %s; the activities have no order", kFile, fault.c_str());
}

std::vector<ActivityEntry> ActivityOrder::parse(const std::string& text, std::string& fault) {
    const std::optional<std::vector<engine::DataRecord>> records = engine::readDataRecords(text, "activities", fault);
    if (!records) return {};
    std::vector<ActivityEntry> out;
    std::set<std::string> layers;
    for (const engine::DataRecord& r : *records) {
        const auto number = r.numbers.find("number");
        const auto name = r.text.find("name");
        const auto layer = r.text.find("layer");
        // An empty layer is refused like a missing one, while an empty name passes.
        if (number == r.numbers.end() || name == r.text.end() || layer == r.text.end() || layer->second.empty()) {
            fault = "an activity without a number, a name and a layer";
            return {};
        }
        // The number must be one more than the entries kept so far: 1, 2, 4 fails at the third
        // record, where 3 is due. The insert fails when an earlier record has the same layer.
        if (number->second != static_cast<long long>(out.size()) + 1 || !layers.insert(layer->second).second) {
            fault = "the activities must be numbered 1, 2, 3, ... in order, each with a layer of its own";
            return {};
        }
        out.push_back({static_cast<int>(number->second), name->second, layer->second});
    }
    return out;
}

int ActivityOrder::numberOf(const std::string& layer) const {
    for (const ActivityEntry& e : entries_)
        if (e.layer == layer) return e.number;
    // 0 is free to mean "not listed" because numbering starts at 1.
    return 0;
}

// The size is also the last number. With four entries, 3 gives 4, while 4 and the unlisted 0 both
// give 0.
int ActivityOrder::after(int number) const {
    return number >= 1 && number < static_cast<int>(entries_.size()) ? number + 1 : 0;
}

}  // namespace game
