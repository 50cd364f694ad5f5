#include "engine/capture/PngFile.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/files/WholeFile.h"

namespace engine {

namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// One a thread, kept: screenshots are encoded on several threads side by side.
libdeflate_compressor* compressor() {
    thread_local std::unique_ptr<libdeflate_compressor, CompressorFree> held(libdeflate_alloc_compressor(2));
    return held.get();
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

// Appends a chunk whose data was written at `out[start + 8 ...]` after room for its length and
// type; fills those in and adds the checksum of type and data.
void closeChunk(std::vector<std::uint8_t>& out, std::size_t start, const char type[4]) {
    const std::size_t length = out.size() - start - 8;
    for (int i = 0; i < 4; ++i) out[start + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    std::memcpy(out.data() + start + 4, type, 4);
    putBigEndian(out, libdeflate_crc32(0, out.data() + start + 4, length + 4));
}

// Rows [first, last) of the image, each as its filter type ("sub") then each byte less the one
// a pixel to its left, into `to`.
void filterRows(const Image& image, std::size_t first, std::size_t last, std::uint8_t* to) {
    const std::size_t w = static_cast<std::size_t>(image.width), rowBytes = 1 + w * 4;
    for (std::size_t y = first; y < last; ++y, to += rowBytes) {
        const std::uint8_t* in = image.rgba.data() + y * w * 4;
        to[0] = 1;  // sub
        std::uint8_t* px = to + 1;
        std::memcpy(px, in, 4);
        for (std::size_t i = 4; i < w * 4; ++i) px[i] = static_cast<std::uint8_t>(in[i] - in[i - 4]);
    }
}

// One band of rows for deflateInParts: filtered, then deflated on its own. All but the last end
// on a byte with an empty stored block, so the bands follow one another as one stream.
struct Band {
    std::size_t first = 0, last = 0;
    bool final = false;
    std::uint32_t adler = 1;  // of the filtered rows
    std::vector<std::uint8_t>* packed = nullptr;
    bool ok = false;
};

// What a thread keeps from one band to the next: the deflater and its buffers are set up
// once (a fresh set costs more than a band's worth of deflating).
struct BandWorkspace {
    z_stream z{};
    bool ready = false;
    std::vector<std::uint8_t> filtered, packed;
    BandWorkspace() { ready = deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) == Z_OK; }
    ~BandWorkspace() {
        if (ready) deflateEnd(&z);
    }
};

void deflateBand(const Image& image, Band& band) {
    thread_local BandWorkspace space;
    if (!space.ready || deflateReset(&space.z) != Z_OK) return;
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(image.width) * 4;
    space.filtered.resize((band.last - band.first) * rowBytes);
    filterRows(image, band.first, band.last, space.filtered.data());
    band.adler = libdeflate_adler32(1, space.filtered.data(), space.filtered.size());
    z_stream& z = space.z;
    space.packed.resize(deflateBound(&z, static_cast<uLong>(space.filtered.size())) + 16);
    z.next_in = space.filtered.data();
    z.avail_in = static_cast<uInt>(space.filtered.size());
    z.next_out = space.packed.data();
    z.avail_out = static_cast<uInt>(space.packed.size());
    const int result = deflate(&z, band.final ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = (band.final ? result == Z_STREAM_END : result == Z_OK) && z.avail_in == 0;
    space.packed.resize(space.packed.size() - z.avail_out);
    band.packed = &space.packed;
}

// Threads kept for the bands (three: with the caller's, four bands side by side).
WorkerPool& bandWorkers() {
    static WorkerPool pool(3);
    return pool;
}

// The zlib stream of the filtered image, its bands of rows deflated side by side on `parts`
// threads (this one among them); empty when it could not be made.
std::vector<std::uint8_t> deflateInParts(const Image& image, int parts) {
    const std::size_t h = static_cast<std::size_t>(image.height);
    std::vector<Band> bands(static_cast<std::size_t>(parts));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        bands[i].first = h * i / bands.size();
        bands[i].last = h * (i + 1) / bands.size();
        bands[i].final = i + 1 == bands.size();
    }
    std::vector<std::uint8_t> stream = {0x78, 0x01};  // deflate, 32 KB window, fastest
    std::mutex mutex;
    std::condition_variable done;
    std::size_t finished = 0;
    // Each helper's band is copied out before it says it is done: its buffers are its own.
    std::vector<std::vector<std::uint8_t>> copies(bands.size());
    for (std::size_t i = 1; i < bands.size(); ++i)
        bandWorkers().run([&, i] {
            deflateBand(image, bands[i]);
            if (bands[i].packed) copies[i] = *bands[i].packed;
            std::lock_guard lock(mutex);
            ++finished;
            done.notify_all();
        });
    deflateBand(image, bands[0]);
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return finished + 1 == bands.size(); });
    }
    std::uint32_t adler = 1;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        if (!band.ok) return {};
        const std::vector<std::uint8_t>& packed = i == 0 ? *band.packed : copies[i];
        stream.insert(stream.end(), packed.begin(), packed.end());
        const std::size_t length = (band.last - band.first) * (1 + static_cast<std::size_t>(image.width) * 4);
        adler = static_cast<std::uint32_t>(adler32_combine(adler, band.adler, static_cast<z_off_t>(length)));
    }
    for (int s = 24; s >= 0; s -= 8) stream.push_back(static_cast<std::uint8_t>(adler >> s));
    return stream;
}

}  // namespace

bool encodePng(const Image& image, std::vector<std::uint8_t>& out, std::string& fault, int parts) {
    const std::size_t w = image.width > 0 ? static_cast<std::size_t>(image.width) : 0;
    const std::size_t h = image.height > 0 ? static_cast<std::size_t>(image.height) : 0;
    if (w == 0 || h == 0 || image.rgba.size() < w * h * 4) {
        fault = "nothing to encode";
        return false;
    }
    // Rows of 64 and more a band: fewer would pack too poorly for what they save.
    parts = static_cast<int>(std::clamp<std::size_t>(h / 64, 1, static_cast<std::size_t>(std::max(parts, 1))));
    thread_local std::vector<std::uint8_t> deflated;
    std::size_t packed = 0;
    if (parts > 1) {
        deflated = deflateInParts(image, parts);
        packed = deflated.size();
        if (packed == 0) {
            fault = "cannot encode: out of memory";
            return false;
        }
    } else {
        libdeflate_compressor* deflater = compressor();
        if (!deflater) {
            fault = "cannot encode: out of memory";
            return false;
        }
        const std::size_t rowBytes = 1 + w * 4;
        thread_local std::vector<std::uint8_t> filtered;
        filtered.resize(rowBytes * h);
        filterRows(image, 0, h, filtered.data());
        const std::size_t bound = libdeflate_zlib_compress_bound(deflater, filtered.size());
        if (deflated.size() < bound) deflated.resize(bound);
        packed = libdeflate_zlib_compress(deflater, filtered.data(), filtered.size(), deflated.data(), bound);
    }
    if (packed == 0 || packed > 0x7fffffffu) {
        fault = "cannot encode: the compressed picture did not fit";
        return false;
    }

    out.clear();
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    std::size_t start = out.size();
    out.resize(start + 8);
    putBigEndian(out, static_cast<std::uint32_t>(w));
    putBigEndian(out, static_cast<std::uint32_t>(h));
    const std::uint8_t header[5] = {8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    out.insert(out.end(), header, header + 5);
    closeChunk(out, start, "IHDR");

    start = out.size();
    out.resize(start + 8);
    out.insert(out.end(), deflated.data(), deflated.data() + packed);
    closeChunk(out, start, "IDAT");

    start = out.size();
    out.resize(start + 8);
    closeChunk(out, start, "IEND");
    return true;
}

std::optional<std::vector<std::uint8_t>> encodePng(const Image& image, std::string* fault) {
    std::vector<std::uint8_t> out;
    std::string why;
    if (encodePng(image, out, why)) return out;
    if (fault) *fault = why;
    else logWarning("png: %s", why.c_str());
    return std::nullopt;
}

bool writePngFile(const std::string& path, const Image& image, Durability durability) {
    std::string fault;
    if (writePngFileQuietly(path, image, fault, durability)) return true;
    logWarning("png: %s", fault.c_str());
    return false;
}

bool writePngFileQuietly(const std::string& path, const Image& image, std::string& fault, Durability durability) {
    thread_local std::vector<std::uint8_t> bytes;  // the encoded file, its memory kept
    if (!encodePng(image, bytes, fault)) return false;
    const FileFault written =
        writeFileWhole(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), durability);
    if (written) fault = written.describe(path);
    return !written;
}

}  // namespace engine
