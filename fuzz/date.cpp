// The date readers: the culture's lenient reader (the first byte picks the culture) and the
// game date format. Whatever they accept lies in the years 1-9999.
#include "engine/core/date_time.h"
#include "events/culture_date_reader.h"
#include "fuzz/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::World::Get();
    static const char* cultures[] = {"en-US", "en-GB", "de-DE", "fr-FR", "ja-JP", "ar-SA",
                                     "th-TH", "ru-RU", "he-IL", "fa-IR", "zh-CN", "xx-YY"};
    const std::string culture = cultures[data[0] % (sizeof cultures / sizeof cultures[0])];
    const std::string text = fuzz::Text(data + 1, size - 1);
    engine::DateTime read;
    if (Qorbin::CultureDateReader::Read(text, culture, read)) {
        const int year = read.ToCivil().year;
        fuzz::Check(year >= 1 && year <= 9999, "a culture date outside the years 1-9999");
    }
    for (auto parsed : {engine::DateTime::ParseGameString(text), engine::DateTime::ParseGameStringOr24Hour(text)}) {
        if (!parsed) continue;
        const int year = parsed->ToCivil().year;
        fuzz::Check(year >= 1 && year <= 9999, "a game date outside the years 1-9999");
        fuzz::Check(engine::DateTime::ParseGameString(parsed->ToGameString()) == parsed, "a game date reads back otherwise");
    }
    return 0;
}
