#include "engine/render/SoftwareGeometry.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/QuadShapes.h"

namespace engine {

namespace {

// Half of where SDL's texel arithmetic was seen to overflow (texel coordinate x doubled area).
constexpr double kMostTexelArea = double(1 << 28);
// Split pieces wholly off the output are dropped at once, so even this many costs little; a
// triangle that would need more (millions of pixels wide) is not drawn.
constexpr int kDeepestSplit = 16;

// A vertex with its attributes in doubles: cutting far-off geometry needs the precision.
struct Corner {
    double x, y, u, v, r, g, b, a;
};

Corner cornerOf(const SDL_Vertex& s) {
    return {s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y,
            double(s.color.r), double(s.color.g), double(s.color.b), double(s.color.a)};
}

Uint8 channel(double c) { return static_cast<Uint8>(std::clamp(std::lround(c), 0l, 255l)); }

// SDL refuses a whole batch with a coordinate outside 0..1; moving a corner to a whole pixel
// can take one a little past the picture's edge.
SDL_Vertex vertexOf(const Corner& c) {
    return {{static_cast<float>(c.x), static_cast<float>(c.y)},
            {channel(c.r), channel(c.g), channel(c.b), channel(c.a)},
            {static_cast<float>(std::clamp(c.u, 0.0, 1.0)), static_cast<float>(std::clamp(c.v, 0.0, 1.0))}};
}

Corner lerp(const Corner& p, const Corner& q, double t) {
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(p.x, q.x), mix(p.y, q.y), mix(p.u, q.u), mix(p.v, q.v),
            mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
}

// The attributes at (x, y) of the plane through three corners (not in a line).
Corner atPoint(const Corner& p, const Corner& q, const Corner& s, double x, double y) {
    const double d = (q.y - s.y) * (p.x - s.x) + (s.x - q.x) * (p.y - s.y);
    const double wp = ((q.y - s.y) * (x - s.x) + (s.x - q.x) * (y - s.y)) / d;
    const double wq = ((s.y - p.y) * (x - s.x) + (p.x - s.x) * (y - s.y)) / d;
    const double ws = 1.0 - wp - wq;
    auto mix = [&](double Corner::*m) { return p.*m * wp + q.*m * wq + s.*m * ws; };
    return {x, y, mix(&Corner::u), mix(&Corner::v), mix(&Corner::r), mix(&Corner::g), mix(&Corner::b),
            mix(&Corner::a)};
}

// A new corner moved to the nearest whole pixel, its attributes taken from the plane of
// (p, q, s) there: SDL's software renderer leaves gaps between triangles that meet at
// fractions of a pixel. (Pieces are hundreds of pixels wide: moving a corner half a pixel
// does not change their shape.)
Corner onPixel(const Corner& c, const Corner& p, const Corner& q, const Corner& s) {
    return atPoint(p, q, s, std::round(c.x), std::round(c.y));
}

double doubledArea(const Corner& p, const Corner& q, const Corner& s) {
    return std::fabs((q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x));
}

struct Box {
    double minX, minY, maxX, maxY;
};

Box boxOf(const SDL_Vertex* v, int n) {
    Box b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
    for (int i = 1; i < n; ++i) {
        b = {std::min<double>(b.minX, v[i].position.x), std::min<double>(b.minY, v[i].position.y),
             std::max<double>(b.maxX, v[i].position.x), std::max<double>(b.maxY, v[i].position.y)};
    }
    return b;
}

bool finite(const Box& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}

bool offOutput(const Box& b, Size o) { return b.maxX <= 0 || b.maxY <= 0 || b.minX >= o.width || b.minY >= o.height; }

// Past a margin of one output size on each side, what SDL scales in full gets costly.
bool farPastOutput(const Box& b, Size o) {
    return b.minX < -o.width || b.minY < -o.height || b.maxX > 2.0 * o.width || b.maxY > 2.0 * o.height;
}

struct Triangle {
    Corner p, q, s;
};

class Builder {
public:
    Builder(int textureWidth, int textureHeight, Size output, std::vector<SDL_Vertex>& out)
        : width_(textureWidth), height_(textureHeight), output_(output), out_(out) {}

    // How many times a triangle must be halved on each side before SDL can find its texels
    // safely (each time quarters its area); 0 when it can now.
    int splitsNeeded(const Triangle& t) const {
        if (width_ <= 0 || height_ <= 0) return 0;  // fills have no texels to find
        double reach = 1.0;
        for (const Corner* c : {&t.p, &t.q, &t.s})
            reach = std::max({reach, std::fabs(c->u) * width_, std::fabs(c->v) * height_});
        int splits = 0;
        for (double load = reach * doubledArea(t.p, t.q, t.s); load > kMostTexelArea && splits <= kDeepestSplit;
             load /= 4.0)
            ++splits;
        return splits;
    }

    // Whether the triangles of one shape (a triangle, or a quad of two over one diagonal) must
    // be split before SDL gets them.
    bool needsWork(const SDL_Vertex* v, int n) {
        pieces_.clear();
        for (int i = 0; i < n; i += 3) pieces_.push_back({cornerOf(v[i]), cornerOf(v[i + 1]), cornerOf(v[i + 2])});
        // Every piece of the shape is split as often as the one that needs it most: neighbours
        // split differently would leave gaps where their edges meet.
        splits_ = 0;
        for (const Triangle& t : pieces_) splits_ = std::max(splits_, splitsNeeded(t));
        return splits_ > 0;
    }

    void addPieces() {
        if (splits_ > kDeepestSplit) return;  // cannot be drawn safely: nothing
        for (const Triangle& t : pieces_) split(t, splits_);
    }

    // An upright rectangle as SDL copies it: split over its diagonal from the top-left to the
    // bottom-right corner (over the other one SDL draws two triangles, which may overflow).
    void addRectangle(const SDL_Vertex* v) {
        if (copiedWhole(v)) out_.insert(out_.end(), v, v + 6);
        else out_.insert(out_.end(), {v[1], v[2], v[5], v[1], v[5], v[0]});
    }

    // An upright rectangle reaching far past the output, cut to it: as four triangles around
    // its middle, which SDL draws as they are (a copy would take a whole picture for a part
    // of a texel of a picture stretched that far).
    void cutRectangle(const SDL_Vertex* v) {
        const Corner p = cornerOf(v[0]), q = cornerOf(v[1]), s = cornerOf(v[2]);
        Corner corner[4];
        const SDL_Vertex* from[4] = {&v[0], &v[1], &v[2], &v[5]};
        for (int i = 0; i < 4; ++i)
            corner[i] = atPoint(p, q, s, std::clamp<double>(from[i]->position.x, 0.0, output_.width),
                                std::clamp<double>(from[i]->position.y, 0.0, output_.height));
        const Corner middle =
            atPoint(p, q, s, (corner[0].x + corner[2].x) * 0.5, (corner[0].y + corner[2].y) * 0.5);
        pieces_.clear();
        for (int i = 0; i < 4; ++i) pieces_.push_back({middle, corner[i], corner[(i + 1) % 4]});
        splits_ = 0;
        for (const Triangle& t : pieces_) splits_ = std::max(splits_, splitsNeeded(t));
        addPieces();
    }

    static bool copiedWhole(const SDL_Vertex* v) {
        return (v[0].position.x < v[2].position.x) == (v[0].position.y < v[2].position.y);
    }

private:
    void split(const Triangle& t, int splits) {
        const auto [p, q, s] = t;
        const double minX = std::min({p.x, q.x, s.x}), maxX = std::max({p.x, q.x, s.x});
        const double minY = std::min({p.y, q.y, s.y}), maxY = std::max({p.y, q.y, s.y});
        if (offOutput({minX, minY, maxX, maxY}, output_) || doubledArea(p, q, s) <= 0.0) return;
        if (splits == 0) {
            out_.insert(out_.end(), {vertexOf(p), vertexOf(q), vertexOf(s)});
            return;
        }
        const Corner pq = onPixel(lerp(p, q, 0.5), p, q, s), qs = onPixel(lerp(q, s, 0.5), p, q, s);
        const Corner sp = onPixel(lerp(s, p, 0.5), p, q, s);
        for (const Triangle& child : {Triangle{p, pq, sp}, Triangle{pq, q, qs}, Triangle{sp, qs, s}, Triangle{pq, qs, sp}})
            split(child, splits - 1);
    }

    int width_, height_;
    Size output_;
    std::vector<SDL_Vertex>& out_;
    std::vector<Triangle> pieces_;
    int splits_ = 0;
};

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Six vertices over an upright rectangle, one colour, with texture coordinates that follow
// the positions across both halves: what SDL's software renderer copies as a rectangle.
bool uprightPair(const SDL_Vertex* v) {
    Vec2 corners[6];
    for (int i = 0; i < 6; ++i) corners[i] = {v[i].position.x, v[i].position.y};
    Rect r;
    if (!uprightRectangle(corners, r)) return false;
    for (int i : {1, 2, 5})
        if (std::memcmp(&v[i].color, &v[0].color, sizeof v[0].color) != 0) return false;
    // The fourth corner's coordinates are where the first three put them.
    const float u = v[0].tex_coord.x + v[2].tex_coord.x - v[1].tex_coord.x;
    const float w = v[0].tex_coord.y + v[2].tex_coord.y - v[1].tex_coord.y;
    return std::fabs(u - v[5].tex_coord.x) < 1e-4f && std::fabs(w - v[5].tex_coord.y) < 1e-4f;
}

// Two triangles over one shared diagonal (a b c, a c d).
bool quad(const SDL_Vertex* v) { return sameVertex(v[3], v[0]) && sameVertex(v[4], v[2]); }

}  // namespace

bool softwareSafeGeometry(const SDL_Vertex* vertices, int count, int textureWidth, int textureHeight, Size output,
                          std::vector<SDL_Vertex>& out) {
    out.clear();
    Builder builder(textureWidth, textureHeight, output, out);
    bool changed = false;
    // Until the first change nothing is copied: most batches pass as they are.
    auto change = [&](int upTo) {
        if (!changed) out.assign(vertices, vertices + upTo);
        changed = true;
    };
    for (int i = 0; i + 3 <= count;) {
        const SDL_Vertex* v = vertices + i;
        const bool shared = i + 6 <= count && quad(v);
        const bool upright = shared && uprightPair(v);
        const int n = shared ? 6 : 3;
        const Box box = boxOf(v, n);
        if (!finite(box) || offOutput(box, output)) {
            change(i);
        } else if (upright) {
            if (farPastOutput(box, output)) {
                change(i);
                builder.cutRectangle(v);
            } else if (!Builder::copiedWhole(v) && builder.needsWork(v, n)) {
                change(i);
                builder.addRectangle(v);
            } else if (changed) {
                out.insert(out.end(), v, v + n);
            }
        } else if (builder.needsWork(v, n)) {
            change(i);
            builder.addPieces();
        } else if (changed) {
            out.insert(out.end(), v, v + n);
        }
        i += n;
    }
    return changed;
}

bool softwareCopyFits(const Rect& dst, Size output) {
    const double reach = 0.5 * std::hypot(dst.size.width, dst.size.height);
    const double cx = dst.midX(), cy = dst.midY();
    const Box turned{cx - reach, cy - reach, cx + reach, cy + reach};
    return finite(turned) && !farPastOutput(turned, output);
}

}  // namespace engine
