#include "engine/textures/JpegDecode.h"

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <csetjmp>

#include "engine/textures/ImageProbe.h"

namespace engine {

namespace {

struct Failure {
    jpeg_error_mgr manager;  // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void failDecode(j_common_ptr info) {
    auto* failure = reinterpret_cast<Failure*>(info->err);
    info->err->format_message(info, failure->message);
    std::longjmp(failure->jump, 1);
}

// Warnings (data cut short, a stray marker) are not failures: the picture shows as far as it
// decoded.
void ignoreMessage(j_common_ptr, int) {}

// Holds nothing across the setjmp that the longjmp of an error would skip: `out` is sized
// before it, and the rows are written into it.
bool runDecoder(jpeg_decompress_struct* info, Failure* failure, std::span<const std::uint8_t> bytes,
                DecodedPicture* out) {
    if (setjmp(failure->jump) != 0) return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(info, TRUE);
    if (info->image_width == 0 || info->image_height == 0 || info->image_width > unsigned(kMaxImageSide) ||
        info->image_height > unsigned(kMaxImageSide) ||
        std::int64_t(info->image_width) * info->image_height > kMaxImagePixels) {
        std::snprintf(failure->message, sizeof failure->message, "picture too large");
        return false;
    }
    // Four-channel pictures are Adobe's inverted CMYK; everything else comes out as RGBA.
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(info);
    out->width = static_cast<int>(info->output_width);
    out->height = static_cast<int>(info->output_height);
    out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
    const std::size_t stride = static_cast<std::size_t>(out->width) * 4;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = out->rgba.data() + info->output_scanline * stride;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    if (cmyk) {
        for (std::size_t i = 0; i < out->rgba.size(); i += 4) {
            std::uint8_t* p = &out->rgba[i];
            const unsigned k = p[3];
            p[0] = static_cast<std::uint8_t>(p[0] * k / 255);
            p[1] = static_cast<std::uint8_t>(p[1] * k / 255);
            p[2] = static_cast<std::uint8_t>(p[2] * k / 255);
            p[3] = 255;
        }
    }
    return true;
}

}  // namespace

std::optional<DecodedPicture> decodeJpeg(std::span<const std::uint8_t> bytes, std::string& error,
                                         std::vector<std::uint8_t> into) {
    jpeg_decompress_struct info{};
    Failure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = failDecode;
    failure.manager.emit_message = ignoreMessage;
    DecodedPicture out{0, 0, std::move(into)};
    out.rgba.clear();
    const bool ok = runDecoder(&info, &failure, bytes, &out);
    jpeg_destroy_decompress(&info);
    if (ok) return out;
    error = failure.message[0] ? failure.message : "cannot decode";
    return std::nullopt;
}

}  // namespace engine
