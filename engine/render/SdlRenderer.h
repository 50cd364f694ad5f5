#pragma once
// Draws the director's scene with SDL2's 2D renderer. No GPU is needed: an offscreen target
// is a plain surface with SDL's software renderer, and a window target takes whatever
// renderer the window has. Both run the same drawing code. Design space (960 x 640, origin
// bottom-left) is stretched to the output exactly (see ExactFit).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/ExactFit.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/FrameSource.h"
#include "engine/render/PicturesAhead.h"
#include "engine/render/PreparedCopies.h"
#include "engine/render/QuadShapes.h"
#include "engine/render/RenderContext.h"
#include "engine/render/StillLayer.h"
#include "engine/render/TextureUploads.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Node;
class PictureDecoder;

// Trackable: the pictures uploaded to it hold handles and free their copies only while it lives.
class SdlRenderer final : public RenderContext, public FrameRenderer, public FrameSource, public Trackable {
public:
    // Draws into a surface of its own, `width` x `height` pixels. nullptr (and a log line)
    // when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> createOffscreen(Director& director, int width = 960, int height = 640);
    // Draws into `target` (a window's renderer). Not owned: it must outlive this object.
    static std::unique_ptr<SdlRenderer> createForTarget(Director& director, SDL_Renderer* target);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the running scene (during a fade: the outgoing scene in the first half, the
    // incoming one in the second, under a black veil), then the statistics when they are on.
    // A window target shows it on the next present.
    void drawFrame() override;

    // The frame drawn last. An offscreen target gives its own pixels (drawing once if it has
    // not yet); a window target draws the current state again offscreen at 960 x 640, but
    // for a software window of that size whose last frame showed every picture: its pixels.
    bool readFrame(Image& out) override;

    // Draws the current state offscreen (at the offscreen size; 960 x 640 for a window
    // target) and writes it as a PNG file, atomically:
    // on failure no file is left behind, a line is logged and the result is false.
    bool saveScreenshot(const std::string& path);
    // Its first half: the frame drawn and read into `out`; `path` only names it in log lines.
    bool drawScreenshot(const std::string& path, Image& out);

    // Inside drawFrame the triangles are kept until the frame is complete; outside it they
    // are drawn at once.
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count) override;

    Size outputSize() const { return fit_.output; }
    bool isOffscreen() const { return surface_ != nullptr; }
    // Frames drawn so far (the window presents only after a new one).
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // How many batches at the bottom of the last frame were copied back as the previous
    // frames had left them (software renderers; see StillLayer).
    std::size_t batchesCopiedBack() const { return copiedBack_; }
    // Whether a frame waits for a picture still being decoded on a worker (PictureDecoder.h)
    // or leaves it out until it is ready. Offscreen targets wait (a screenshot shows it all);
    // a window's does not: no frame is held up by a decode.
    void setWaitsForPictures(bool on) { waitsForPictures_ = on; }
    // Frame rate shown by the statistics overlay; the engine never reads the clock, so the
    // host passes what it measured. Until then the nominal rate is shown.
    void setMeasuredFps(double fps) { measuredFps_ = fps; }

private:
    SdlRenderer(Director& director, SDL_Renderer* renderer, SDL_Surface* ownedSurface);
    void drawTree(Node& root);
    void drawStats();
    void uploadAhead(int frames);  // `frames` left before they show
    // A frame that waits for its pictures has those not yet decoded decoded side by side on
    // workers, while the game's thread uploads the first ones.
    void decodeSideBySide();
    void clearOutput();
    // Clears the output and draws the bottom of the frame from batch `first` (or copies it
    // back when it repeats the last frame's); gives the batch to go on from.
    std::size_t drawBottom(std::size_t first);
    std::uint64_t serialOf(const FrameRecording::Batch& batch);
    double outputArea(const FrameRecording::Batch& batch) const;  // of its bounding box, in pixels
    void submit(const Texture* texture, const Vertex* vertices, int count);
    std::size_t firstSeenBatch();
    bool hidesWhatIsBelow(const FrameRecording::Batch& batch);
    Vec2 toOutput(Vec2 design) const;
    Upload textureFor(const Texture& texture);
    const Upload* knownUpload(const Texture& texture);  // nullptr: not uploaded here yet
    // A picture of one colour (a dimming veil) drawn upright as a fill of that colour, which
    // SDL's software renderer does several times faster than stretching the picture.
    bool fillOfOneColour(Color4B colour, const Vertex* vertices);
    // Six vertices of one colour over an upright rectangle, filled; false for another shape.
    bool fillRectangle(Color4B colour, const Vertex* vertices);
    // An upright picture through a prepared copy when SDL's own path would be slow (software).
    bool drawPrepared(const Upload& upload, const Texture& texture, const Vertex* vertices);
    // The whole picture drawn upright and unmirrored in whole output pixels, told from two of
    // its corners (most sprites); false for anything else.
    bool wholeUprightPicture(const Texture& texture, const Vertex* vertices, UprightCopy& out) const;
    bool drawUprightCopy(const Upload& upload, const UprightCopy& copy);
    // A tinted or faded picture with see-through pixels at its size, blended by us into our
    // own surface (SDL's blitter works through every see-through pixel of a text).
    bool blendAtSize(const Upload& upload, const TexelRect& src, const TexelRect& dst, Color4B colour);
    // A picture at its size with wide see-through parts: only the parts that show.
    bool copyShowingParts(const Upload& upload, const UprightCopy& copy);
    void drawGeometry(SDL_Texture* texture, int first, int count);  // a run of vertices_
    void reportDrawFailure();
    bool readPixels(Image& out);
    SdlRenderer* offscreenTwin();

    Director& director_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned, offscreen targets only
    bool software_ = false;
    ExactFit fit_;
    Vec2 scale_{1.f, 1.f};  // fit_'s, from the last frame's output size
    DrawList drawList_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> safeVertices_;  // software renderers: what drawGeometry draws instead
    std::vector<std::uint32_t> uploadScratch_;
    std::unique_ptr<PreparedCopies> prepared_;  // software renderers only
    std::unique_ptr<StillLayer> still_;         // software renderers only
    std::vector<std::uint64_t> serials_;        // scratch: the upload of each batch's picture
    PicturesAhead ahead_;
    FrameRecording recording_;
    bool recordingFrame_ = false;  // drawTriangles keeps what it is given
    bool inFrame_ = false;         // inside drawFrame: pictures met are alive until its end
    const Texture* lastTexture_ = nullptr;  // within a frame: the picture last looked up, and its upload
    Upload lastUpload_;
    std::size_t nodesDrawn_ = 0;
    std::size_t copiedBack_ = 0;
    std::uint64_t framesDrawn_ = 0;
    double measuredFps_ = 0.0;
    bool reportedDrawFailure_ = false;
    bool waitsForPictures_ = true;
    bool leftOut_ = false;  // the last frame left out a picture still decoding (or over budget)
    // Pixels a window's frame uploads at most (about 1.5 ms with the software renderer), but
    // always one picture: the pictures a scene change brings are spread over its fade, and
    // those that come at once (a panel opened) over the frames after.
    static constexpr long kUploadsPerFrame = 1l << 19;
    long uploadBudget_ = kUploadsPerFrame;
    std::unique_ptr<SdlRenderer> twin_;  // window targets: for screenshots and captures
    std::unique_ptr<PictureDecoder> decoder_;  // started for the first frame that needs it
};

}  // namespace engine
