#pragma once
// Picture decoding for sprites (SDL_image underneath; no SDL types here).

#include <cstdint>
#include <memory>
#include <string>

namespace engine::image {

// Decoded pixels, held in the decoder's own buffer (a full-screen picture is
// 10 MB: it is not copied on its way to the texture).
struct Pixels {
    int width = 0, height = 0;
    const uint8_t* rgba = nullptr;  // straight alpha, rows from the top, width * 4 bytes a row
    std::shared_ptr<void> owner;    // keeps `rgba` alive; reset() frees it
    void reset() { *this = Pixels{}; }
};

// True for SVG files (by extension).
bool IsVector(const std::string& fileName);
// The size the picture was authored at; false when it cannot be read. An SVG
// whose root element gives width and height in plain pixels is sized from that
// text alone (rasterizing a full-screen picture only to learn its size cost
// start-up tens of milliseconds); any other SVG is rasterized once to measure it.
bool NaturalSize(const std::string& fileName, int& width, int& height);
// The root <svg> element's width and height when both are plain numbers (an
// optional "px"), rounded up as the rasterizer sizes them; false otherwise.
bool SvgHeaderSize(const std::string& text, int& width, int& height);
// Decodes the picture. An SVG is rasterized at `width` x `height` px keeping its
// aspect (give one and 0 for the other; both 0: natural size); other formats
// ignore the size. False (with `error`) when it cannot be read.
bool Decode(const std::string& fileName, int width, int height, Pixels& out, std::string& error);

// The size Decode(fileName, width, height) gives an SVG, worked out from its root
// element alone (as the rasterizer scales it); false when the root gives no plain size.
bool SvgDecodedSize(const std::string& fileName, int width, int height, int& outWidth, int& outHeight);
// Rows [top, top + rows) of the picture Decode(fileName, width, height) makes, at the
// same scale, written into `rgba` (rows of `pitch` bytes; the top row at `rgba`), so
// worker threads can each rasterize a band of one big picture. Needs a root with a
// plain size and a view box of the same shape (or none) and no preserveAspectRatio;
// false otherwise, or when the band does not come out the picture's width (the caller
// then decodes the picture whole).
bool DecodeSvgRows(const std::string& fileName, int width, int height, int top, int rows, uint8_t* rgba,
                   std::size_t pitch, std::string& error);

}  // namespace engine::image
