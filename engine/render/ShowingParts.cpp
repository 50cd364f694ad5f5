#include "engine/render/ShowingParts.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kTile = 32;
constexpr long kSmallest = 256 * 256;  // smaller pictures are drawn whole
}  // namespace

std::shared_ptr<const ShowingParts> findShowingParts(const std::uint32_t* argb, int width, int height) {
    if (!argb || width <= 0 || height <= 0 || static_cast<long>(width) * height < kSmallest) return nullptr;
    const int columns = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    std::vector<std::uint8_t> shows(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = argb + static_cast<std::ptrdiff_t>(y) * width;
        std::uint8_t* flags = shows.data() + static_cast<std::ptrdiff_t>(y / kTile) * columns;
        for (int c = 0; c < columns; ++c) {
            if (flags[c]) continue;
            const int end = std::min(width, (c + 1) * kTile);
            for (int x = c * kTile; x < end; ++x)
                if (row[x] >= 0x01000000u) {
                    flags[c] = 1;
                    break;
                }
        }
    }
    // Runs of showing tiles in each row of tiles; a run the row above ends with the same
    // columns grows downwards instead.
    auto parts = std::make_shared<ShowingParts>();
    std::vector<std::size_t> above;  // parts that ended in the previous row of tiles
    long area = 0;
    for (int r = 0; r < rows; ++r) {
        std::vector<std::size_t> here;
        const int top = r * kTile, h = std::min(height, top + kTile) - top;
        for (int c = 0; c < columns;) {
            if (!shows[static_cast<std::size_t>(r) * columns + c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && shows[static_cast<std::size_t>(r) * columns + end]) ++end;
            const TexelRect run{c * kTile, top, std::min(width, end * kTile) - c * kTile, h};
            const auto grows = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
                const TexelRect& p = (*parts)[i];
                return p.x == run.x && p.w == run.w;
            });
            if (grows != above.end()) {
                (*parts)[*grows].h += h;
                here.push_back(*grows);
            } else {
                here.push_back(parts->size());
                parts->push_back(run);
            }
            area += static_cast<long>(run.w) * run.h;
            c = end;
        }
        above = std::move(here);
    }
    // Worth it only when a good part of the picture is left out.
    if (area * 4 > static_cast<long>(width) * height * 3) return nullptr;
    return parts;
}

}  // namespace engine
