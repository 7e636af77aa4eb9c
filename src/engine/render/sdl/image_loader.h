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

}  // namespace engine::image
