#pragma once
// Picture decoding for sprites (SDL_image underneath; no SDL types here).

#include <cstdint>
#include <string>
#include <vector>

namespace engine::image {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows from the top
};

// True for SVG files (by extension).
bool IsVector(const std::string& fileName);
// The size the picture was authored at; false when it cannot be read.
bool NaturalSize(const std::string& fileName, int& width, int& height);
// Decodes the picture. An SVG is rasterized at `width` x `height` px keeping its
// aspect (give one and 0 for the other; both 0: natural size); other formats
// ignore the size. False (with `error`) when it cannot be read.
bool Decode(const std::string& fileName, int width, int height, Pixels& out, std::string& error);

}  // namespace engine::image
