/*
 * Cuts text into units by checking the lead byte, then the bytes it calls for, and falling back to
 * a single byte when a check fails. Split and Count both advance by UnitLength, which returns at
 * least 1 inside the text, so their loops end and agree on the number of units.
 */
#include "engine/core/utf8.h"

namespace engine::Utf8 {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t UnitLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t len = 0;
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 1;  // a continuation byte, C0/C1 or F5..FF: never a lead
    }
    // This must come before byte(1) is read. A text ending in E2 82 yields two one-byte units.
    if (at + len > text.size()) return 1;
    if (byte(1) < lo || byte(1) > hi) return 1;
    // Starts at 2 because the second byte has already passed its narrower range.
    for (std::size_t k = 2; k < len; ++k) {
        if (!IsContinuation(byte(k))) return 1;
    }
    return len;
}

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> units;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t len = UnitLength(text, at);
        units.emplace_back(text.substr(at, len));
        at += len;
    }
    return units;
}

int Count(std::string_view text) {
    int n = 0;
    for (std::size_t at = 0; at < text.size(); at += UnitLength(text, at)) ++n;
    return n;
}

}  // namespace engine::Utf8
