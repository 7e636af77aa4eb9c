/*
 * Reads picture files through SDL_image as RGBA pixels, treating .svg files apart because they can
 * be rasterized at a requested size. Sizes come from the SVG's root tag where it is plain, and
 * from a full decode otherwise. A scaled SVG can also be produced in horizontal bands: the root
 * tag is parsed, rewritten to show one strip of the view box, and the changed text is rasterized
 * from memory. Banding works only if the size computed here equals the rasterizer's, so unusual
 * root tags are refused. No state is kept between calls.
 */
#include "engine/render/sdl/image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/resources/sdl/asset_rwops.h"

namespace engine::image {

namespace {

// The suffix must be given in lower case, since only the characters of `s` are lowered.
bool EndsWithNoCase(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        // The cast matters: tolower is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    }
    return true;
}

// The caller frees the surface. The requested size affects only vector files; a raster picture
// comes back at its stored size.
SDL_Surface* Load(const std::string& fileName, int w, int h, std::string& error) {
    SDL_RWops* rw = OpenAsset(fileName);
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* s = nullptr;
    if (IsVector(fileName)) {
        // One of the two may be 0, and SDL_image then works it out from the other, keeping the
        // proportions.
        s = (w || h) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
        // The SVG loaders leave the stream open, whereas IMG_Load_RW closes it when passed 1, so
        // each branch closes it exactly once.
        SDL_RWclose(rw);
    } else {
        s = IMG_Load_RW(rw, 1);
    }
    if (!s) error = IMG_GetError();
    return s;
}

}  // namespace

// Goes by the extension alone; the contents are not looked at.
bool IsVector(const std::string& fileName) { return EndsWithNoCase(fileName, ".svg"); }

// Reads the size without rasterizing. The text may be just the head of a file: if the tag is cut
// off before its '>', the answer is false.
bool SvgHeaderSize(const std::string& text, int& width, int& height) {
    std::size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    std::size_t end = text.find('>', start);
    if (end == std::string::npos) return false;
    const std::string tag = text.substr(start, end - start);
    auto attribute = [&](const char* name, int& out) {
        // ` name="..."` (or single quotes); a longer name ending the same (stroke-width) is not it.
        const std::string key = std::string(name) + "=";
        for (std::size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
            if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
            std::size_t q = at + key.size();
            if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return false;
            std::size_t close = tag.find(tag[q], q + 1);
            if (close == std::string::npos) return false;
            std::string value = tag.substr(q + 1, close - q - 1);
            // "120px" becomes "120". A bare "px" is left as it is and refused by the character
            // test that follows.
            if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
            // Refuses "100%", "10em", "-5" and also "1e3", which strtod by itself would accept.
            if (value.empty() || value.find_first_not_of("0123456789.") != std::string::npos) return false;
            char* rest = nullptr;
            double v = std::strtod(value.c_str(), &rest);
            // "1.2.3" passes the character test but strtod stops at the second dot, so the
            // leftover text refuses it. The upper bound keeps the conversion to int in range.
            if (!rest || *rest != '\0' || !(v > 0) || v > 65536) return false;
            // A size of 99.5 gives 100. Rounding to float first drops tiny excesses: 100.000001
            // becomes 100, where a ceil on the double would give 101.
            out = int(std::ceil(float(v)));
            return true;
        }
        return false;
    };
    // Read into locals, so the caller's values stay untouched when only one of the two attributes
    // is usable.
    int w = 0, h = 0;
    if (!attribute("width", w) || !attribute("height", h)) return false;
    width = w;
    height = h;
    return true;
}

bool NaturalSize(const std::string& fileName, int& width, int& height) {
    if (IsVector(fileName)) {
        // The root element sits in the first few hundred bytes.
        if (SDL_RWops* rw = OpenAsset(fileName)) {
            std::string head(4096, '\0');
            // Shrinks the buffer to what was really read, so a short file leaves no zero bytes
            // behind its text.
            head.resize(SDL_RWread(rw, head.data(), 1, head.size()));
            SDL_RWclose(rw);
            if (SvgHeaderSize(head, width, height)) return true;
        }
    }
    // Reached by raster files and by SVGs whose root gives no plain size; the whole picture is
    // decoded just to measure it.
    std::string error;
    SDL_Surface* s = Load(fileName, 0, 0, error);
    if (!s) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return true;
}

// `out` is emptied first, so after a failure it holds no earlier picture. Width and height of 0
// ask for the natural size.
bool Decode(const std::string& fileName, int width, int height, Pixels& out, std::string& error) {
    out.reset();
    SDL_Surface* s = Load(fileName, width, height, error);
    if (!s) return false;
    // The SVG rasterizer already writes RGBA32 rows without padding: used as it is.
    if (s->format->format != SDL_PIXELFORMAT_RGBA32 || s->pitch != s->w * 4 || SDL_MUSTLOCK(s)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) {
            error = SDL_GetError();
            return false;
        }
        s = rgba;
        // Checked again after the conversion because `out` is given no pitch: its reader has to
        // take each row as exactly width * 4 bytes.
        if (s->pitch != s->w * 4 || SDL_MUSTLOCK(s)) {
            SDL_FreeSurface(s);
            error = "unexpected row padding";
            return false;
        }
    }
    out.width = s->w;
    out.height = s->h;
    // Points into the surface, not to a copy. The pixels stay valid only while `owner` or a copy
    // of it is held, as its deleter frees the surface.
    out.rgba = static_cast<const uint8_t*>(s->pixels);
    out.owner = std::shared_ptr<void>(s, [](void* p) { SDL_FreeSurface(static_cast<SDL_Surface*>(p)); });
    return true;
}

namespace {

// The root <svg ...> tag of `text`: [start, end) with end at its '>'.
bool RootTag(const std::string& text, std::size_t& start, std::size_t& end) {
    start = text.find("<svg");
    if (start == std::string::npos) return false;
    end = text.find('>', start);
    return end != std::string::npos;
}

// The value of attribute `name` in `tag` (quoted), with where it stands (from the
// blank before the name to after the closing quote).
bool Attribute(const std::string& tag, const std::string& name, std::string& value, std::size_t& from,
               std::size_t& to) {
    const std::string key = name + "=";
    for (std::size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
        // Requires a blank before the name, so a search for "width" passes over "stroke-width".
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        const std::size_t q = at + key.size();
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return false;
        const std::size_t close = tag.find(tag[q], q + 1);
        if (close == std::string::npos) return false;
        value = tag.substr(q + 1, close - q - 1);
        // Starting at the blank lets a caller erase the attribute whole: `<svg width="10"
        // height="5"` without its width is `<svg height="5"`.
        from = at - 1;
        to = close + 1;
        return true;
    }
    return false;
}

// What a band needs of the root: the plain size and the view box.
struct SvgRoot {
    std::string text;
    std::size_t tagStart = 0, tagEnd = 0;
    float width = 0, height = 0;                // the root's size, as the rasterizer reads it
    float vx = 0, vy = 0, vw = 0, vh = 0;       // the view box (the size when there is none)
};

// False means that the picture cannot be banded, which covers readable files with an unusual root
// as well as unreadable ones.
bool ReadRoot(const std::string& fileName, SvgRoot& root) {
    SDL_RWops* rw = SDL_RWFromFile(fileName.c_str(), "rb");
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    // Also catches the -1 that SDL gives for an unknown size. The upper limit of 64 MiB bounds the
    // text held in memory.
    if (size <= 0 || size > (Sint64(64) << 20)) {
        SDL_RWclose(rw);
        return false;
    }
    root.text.resize(std::size_t(size));
    root.text.resize(SDL_RWread(rw, root.text.data(), 1, root.text.size()));
    SDL_RWclose(rw);
    if (!RootTag(root.text, root.tagStart, root.tagEnd)) return false;
    const std::string tag = root.text.substr(root.tagStart, root.tagEnd - root.tagStart);
    std::string value;
    std::size_t from, to;
    // This attribute changes how the view box is fitted into the size, which the band arithmetic
    // does not model.
    if (Attribute(tag, "preserveAspectRatio", value, from, to)) return false;
    int w = 0, h = 0;
    // Used as a strict filter for units and exponents; its rounded sizes are dropped and the exact
    // floats are read below. The '>' is added back because `tag` ends just before it.
    if (!SvgHeaderSize(tag + ">", w, h)) return false;
    auto number = [](const std::string& v, float& out) {
        std::string t = v;
        if (t.size() > 2 && t.compare(t.size() - 2, 2, "px") == 0) t.resize(t.size() - 2);
        char* rest = nullptr;
        out = float(std::strtod(t.c_str(), &rest));
        return rest && *rest == '\0' && out > 0;
    };
    if (!Attribute(tag, "width", value, from, to) || !number(value, root.width)) return false;
    if (!Attribute(tag, "height", value, from, to) || !number(value, root.height)) return false;
    // Without a viewBox one user unit is one pixel at natural size, so the box is the size itself,
    // starting at 0,0.
    root.vw = root.width;
    root.vh = root.height;
    if (Attribute(tag, "viewBox", value, from, to)) {
        // strtod skips blanks but not commas, so "0,0,24,24" has to become "0 0 24 24".
        for (char& c : value) {
            if (c == ',') c = ' ';
        }
        char* p = value.data();
        float box[4];
        for (float& b : box) {
            char* next = nullptr;
            b = float(std::strtod(p, &next));
            // No progress means that fewer than four numbers were found.
            if (next == p) return false;
            p = next;
        }
        root.vx = box[0], root.vy = box[1], root.vw = box[2], root.vh = box[3];
        // Written as a negated test so that a NaN is refused too.
        if (!(root.vw > 0) || !(root.vh > 0)) return false;
        // A box of another shape would be centred in the size: not worth banding.
        if (std::fabs(root.width / root.vw - root.height / root.vh) > 1e-4f * (root.width / root.vw)) return false;
    }
    return true;
}

// The rasterizer's scale for a requested size (0: not given), as it works it out.
float DecodeScale(const SvgRoot& root, int width, int height) {
    // The smaller ratio wins, so the picture fits inside the request: 100 x 50 asked for at 300 x
    // 100 scales by 2 to 200 x 100.
    if (width > 0 && height > 0) return std::min(float(width) / root.width, float(height) / root.height);
    if (width > 0) return float(width) / root.width;
    if (height > 0) return float(height) / root.height;
    return 1.0f;
}

}  // namespace

// Gives the size of the scaled picture without rasterizing it. It uses the same scale and rounding
// as DecodeSvgRows, so bands planned from it fit that function's range check.
bool SvgDecodedSize(const std::string& fileName, int width, int height, int& outWidth, int& outHeight) {
    SvgRoot root;
    if (!IsVector(fileName) || !ReadRoot(fileName, root)) return false;
    const float scale = DecodeScale(root, width, height);
    outWidth = int(std::ceil(root.width * scale));
    outHeight = int(std::ceil(root.height * scale));
    return outWidth > 0 && outHeight > 0;
}

// Writes `rows` rows, starting `top` rows below the top of the scaled picture, to `rgba`. The
// buffer must hold them at `pitch` bytes apart, with pitch at least the full width * 4. Nothing is
// written on failure.
bool DecodeSvgRows(const std::string& fileName, int width, int height, int top, int rows, uint8_t* rgba,
                   std::size_t pitch, std::string& error) {
    SvgRoot root;
    if (!IsVector(fileName) || !ReadRoot(fileName, root)) {
        error = "no plain size and view box to band";
        return false;
    }
    const float scale = DecodeScale(root, width, height);
    const int fullWidth = int(std::ceil(root.width * scale));
    const int fullHeight = int(std::ceil(root.height * scale));
    if (top < 0 || rows <= 0 || top + rows > fullHeight) {
        error = "band outside the picture";
        return false;
    }
    // The band as a picture of its own at scale 1: the picture's width in pixels, one row
    // more than the band (the last row is cut off), and the strip of the view box they show.
    const double pixelWidth = double(root.width) * double(scale);
    // For a 100 x 100 root with viewBox "0 0 50 50" at scale 2, the width is 200 px and a pixel is
    // 0.25 units. A band with top 40 and 20 rows then has height 21 and viewBox "0 10 50 5.25".
    const double userPerPixel = double(root.vw) / pixelWidth;
    const double bandRows = rows + 1;
    char attributes[256];
    // Nine significant digits are enough to carry a float through text unchanged.
    std::snprintf(attributes, sizeof attributes, " width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\"",
                  pixelWidth, bandRows, double(root.vx), double(root.vy) + top * userPerPixel, double(root.vw),
                  bandRows * userPerPixel);
    std::string tag = root.text.substr(root.tagStart, root.tagEnd - root.tagStart);
    // The old attributes go before the new ones are inserted: afterwards the search would find and
    // remove the new ones, and leaving both would give the tag duplicates.
    for (const char* name : {"width", "height", "viewBox"}) {
        std::string value;
        std::size_t from, to;
        if (Attribute(tag, name, value, from, to)) tag.erase(from, to - from);
    }
    tag.insert(4, attributes);  // after "<svg"
    const std::string band = root.text.substr(0, root.tagStart) + tag + root.text.substr(root.tagEnd);
    // The stream reads `band` in place, so the string has to live until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(band.data(), int(band.size()));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!s) {
        error = IMG_GetError();
        return false;
    }
    // The width must match exactly, since the copy takes fullWidth pixels from every row. More
    // height than asked is expected, because of the extra row.
    bool ok = s->w == fullWidth && s->h >= rows && s->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(s);
    if (ok) {
        for (int y = 0; y < rows; ++y) {
            std::memcpy(rgba + std::size_t(y) * pitch, static_cast<const uint8_t*>(s->pixels) + std::size_t(y) * s->pitch,
                        std::size_t(fullWidth) * 4);
        }
    } else {
        error = "the band came out " + std::to_string(s->w) + " px wide, not " + std::to_string(fullWidth);
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine::image
