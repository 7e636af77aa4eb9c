/*
 * Fills numbered placeholders in log texts and supplies the canvas's screen size to the
 * aspect-ratio calculation.
 */
#include "services/utility.h"

#include <cctype>

#include "engine/ui/canvas.h"

namespace Qorbin {

float Utility::GetAspectRatio() { return GetAspectRatio(engine::Canvas::screenSize()); }

std::string MLog::Substitute(std::string_view format, const std::vector<std::string>& texts) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
                index = index * 10 + std::size_t(format[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < format.size() && format[j] == '}' && index < texts.size()) {
                // With the texts "3" and "300", "{1}" becomes "300". Scanning resumes after the
                // '}', so braces inside an inserted text are not expanded again.
                out += texts[index];
                i = j;
                continue;
            }
        }
        // "{}", "{x}" and an index past the last text end up here and are copied as written.
        out += format[i];
    }
    return out;
}

}  // namespace Qorbin
