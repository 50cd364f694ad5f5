/*
 * Hands the folders of kSearchPaths to FileUtils one by one, in array order.
 */
#include "game/app/SearchPaths.h"

#include "engine/files/FileUtils.h"

namespace game {

void appendSearchPaths(engine::FileUtils& files) {
    for (const char* path : kSearchPaths) files.addSearchPath(path);
}

}  // namespace game
