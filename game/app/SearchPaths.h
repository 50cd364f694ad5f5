#pragma once

namespace engine {
class FileUtils;
}

namespace game {

// The resource folders looked in after the default path, in this order.
inline constexpr const char* kSearchPaths[] = {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"};

void appendSearchPaths(engine::FileUtils& files);

}  // namespace game
