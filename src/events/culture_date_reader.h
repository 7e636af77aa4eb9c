#pragma once
// A culture's general date reader (ICU): the culture's own short, medium, long
// and full date forms in its own calendar ("ar-SA" Umm al-Qura, "th-TH"
// Buddhist era), alone or followed by a time of the culture's forms or a plain
// 24-hour or 12-hour time, with ICU's lenient parsing (blanks, partial literals,
// numeric months, one or two digits for every numeric field). The whole text must be read. Texts carry no zone; a time-zone
// mark in one converts to UTC. Results outside the years 1-9999 are refused.

#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Qorbin {

class CultureDateReader {
public:
    // `culture` as language-REGION ("en-US", "ar-SA"). False when nothing reads `text`.
    static bool Read(std::string_view text, const std::string& culture, engine::DateTime& result);
};

}  // namespace Qorbin
