/*
 * Decodes PNG bytes to RGBA pixels with stb_image under a memory cap. The file's layout is read
 * first and sets the budget; a thread-local pointer carries that budget to the allocation
 * functions stb_image is built to call. A request beyond it returns null, the decode fails, and
 * the failure becomes a refusal phrase. The loaders add file reading and the warning on top.
 */
#include "platform/common/PngDecoder.h"

#include "engine/resources/FileUtils.h"
#include "platform/common/PngLayout.h"
#include "platform/common/PngSize.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// What the decoder may still allocate, on the thread decoding now.
struct Allocations {
    // `held` counts the bytes asked for, without block headers, and stays within `limit`, so
    // Allowed can subtract the two without wrapping.
    std::size_t limit = 0, held = 0, peak = 0;
    bool refused = false;
};
// Null outside a decode: allocations then pass unlimited and uncounted.
thread_local Allocations* t_allocations = nullptr;

// Each block starts with its size, so that freeing it gives back its share.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

bool Allowed(std::size_t more) {
    Allocations* a = t_allocations;
    if (a == nullptr) return true;
    if (more > a->limit - a->held) {
        // Remembered so that DecodePng can tell a spent budget from broken data.
        a->refused = true;
        return false;
    }
    return true;
}

void Count(std::size_t before, std::size_t after) {
    if (Allocations* a = t_allocations) {
        // A block grown from 100 to 300 bytes adds 200; a new one has 0 before, a freed one 0
        // after.
        a->held = a->held - before + after;
        a->peak = std::max(a->peak, a->held);
    }
}

std::size_t SizeOf(void* p) {
    std::size_t size = 0;
    std::memcpy(&size, static_cast<unsigned char*>(p) - kBlockHeader, sizeof size);
    return size;
}

void* Allocate(std::size_t size) {
    if (!Allowed(size) || size > SIZE_MAX - kBlockHeader) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
    if (block == nullptr) return nullptr;
    std::memcpy(block, &size, sizeof size);
    Count(0, size);
    // The header is as long as the strictest ordinary alignment, so the pointer past it stays
    // aligned as malloc's.
    return block + kBlockHeader;
}

void Free(void* p) {
    if (p == nullptr) return;
    Count(SizeOf(p), 0);
    std::free(static_cast<unsigned char*>(p) - kBlockHeader);
}

void* Reallocate(void* p, std::size_t size) {
    if (p == nullptr) return Allocate(size);
    const std::size_t old = SizeOf(p);
    // Growth alone needs budget. On refusal or failure the old block stays valid and counted, as
    // realloc's callers expect.
    if ((size > old && !Allowed(size - old)) || size > SIZE_MAX - kBlockHeader) return nullptr;
    auto* block =
        static_cast<unsigned char*>(std::realloc(static_cast<unsigned char*>(p) - kBlockHeader, size + kBlockHeader));
    if (block == nullptr) return nullptr;
    std::memcpy(block, &size, sizeof size);
    Count(old, size);
    return block + kBlockHeader;
}

} // namespace

} // namespace platform

// The decoder is a header of someone else's style: its warnings are not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 4096
// These must be defined before the include. It sits at global scope, hence the qualified names,
// which also reach into the unnamed namespace.
#define STBI_MALLOC(size) platform::Allocate(size)
#define STBI_REALLOC(p, size) platform::Reallocate(p, size)
#define STBI_FREE(p) platform::Free(p)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

static_assert(STBI_MAX_DIMENSIONS == kMaxPictureSide, "the decoder's own limit is the backends' limit");

namespace {
// The decoder's reason can quote the file's bytes (a chunk's type): shown as '?' unless printable.
std::string Printable(const char* text) {
    std::string line = text != nullptr ? text : "";
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    }
    return line;
}
} // namespace

std::size_t DecodingBudget(std::size_t inflatedBytes, int width, int height) {
    // The inflated rows and the compressed data they come from, then the
    // pixels at up to 16 bits a sample and their conversion to RGBA: each
    // held at most twice at once, and a little for the decoder's own tables.
    const std::size_t rgba = std::size_t(width) * std::size_t(height) * 4;
    // 100 x 100 pixels of 8-bit RGBA inflate to 40100 bytes, so the budget is 4 * (40100 + 40000)
    // + 262144 = 582544.
    return 4 * (inflatedBytes + rgba) + 256 * 1024;
}

DecodedPng DecodePng(const unsigned char* bytes, std::size_t length) {
    DecodedPng result;
    const std::optional<PngLayout> layout = ReadPngLayout(bytes, length, result.refusal);
    if (!layout) return result;
    // stb_image takes the length as an int.
    if (length > std::size_t(INT_MAX)) {
        result.refusal = "the file is too large";
        return result;
    }
    Allocations allocations;
    allocations.limit = DecodingBudget(layout->inflatedBytes, layout->width, layout->height);
    t_allocations = &allocations;
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(bytes, int(length), &width, &height, &channels, 4);
    // `allocations` is local, so the pointer must not outlive it. The decoded block is freed
    // later, uncounted.
    t_allocations = nullptr;
    result.peakBytes = allocations.peak;
    if (rgba == nullptr) {
        result.refusal = allocations.refused
                             ? "decoding it would take more memory than its size allows"
                             : "its pixels cannot be decoded (" + Printable(stbi_failure_reason()) + ")";
        return result;
    }
    result.picture.width = width;
    result.picture.height = height;
    // Copied so the picture owns its bytes; the copy is outside the budget and `peakBytes`.
    result.picture.rgba.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(rgba);
    // From the layout, not the pixels: an RGBA file that is wholly opaque still gives true.
    result.alpha = layout->alpha();
    return result;
}

std::optional<DecodedPng> LoadPng(const std::string& name, const unsigned char* bytes, std::size_t length) {
    DecodedPng decoded = DecodePng(bytes, length);
    if (!decoded.refusal.empty()) {
        WarnPictureNotLoaded(name, decoded.refusal);
        return std::nullopt;
    }
    return decoded;
}

std::optional<DecodedPng> LoadPngFile(const std::string& path) {
    const std::optional<std::string> bytes = engine::ReadFileBytes(path);
    if (!bytes) {
        WarnPictureNotLoaded(path, "the file cannot be read");
        return std::nullopt;
    }
    return LoadPng(path, *bytes);
}

bool LoadPngPixels(const std::string& path, Picture& out) {
    std::optional<DecodedPng> png = LoadPngFile(path);
    // `out` is left as it was when loading fails.
    if (png) out = std::move(png->picture);
    return png.has_value();
}

} // namespace platform
