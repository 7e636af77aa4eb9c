/*
 * Holds the non-template half of the record code: error reporting with a JSON path, the writers
 * for strings and numbers, and the checked integer read. The templates in the header walk a value,
 * pushing a key or index onto the reader before descending and popping it afterwards. A failure
 * below is thus recorded with the full path, and false travels back up to the function that logs
 * it. The writers only append to the caller's string, so a whole record builds up in one buffer.
 */
#include "engine/storage/json_record.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

// Words for error messages. Both integer types share one name because the signed or unsigned split
// is the library's storage detail, not something visible in the file.
const char* KindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "object";
        case nlohmann::json::value_t::array: return "list";
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::boolean: return "boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "integer";
        case nlohmann::json::value_t::number_float: return "number";
        default: return "other";
    }
}

bool IsPlainAscii(std::string_view s) {
    // Iterating as unsigned char matters: where plain char is signed, bytes from 0x80 up would be
    // negative and pass the test.
    for (unsigned char c : s) {
        if (c >= 0x80) return false;
    }
    return true;
}

}  // namespace

bool JsonReader::Fail(std::string_view what) {
    // The first failure wins; later calls keep its message and path. The result is false in either
    // case, so callers can write "return reader.Fail(...)".
    if (failed_) return false;
    failed_ = true;
    error_.clear();
    error_.append(source_.empty() ? "JSON" : source_);
    error_.append(": ");
    if (!path_.empty()) {
        error_.append(path_);
        error_.append(": ");
    }
    error_.append(what);
    return false;
}

bool JsonReader::Expected(std::string_view kind, const nlohmann::json& j) {
    std::string what = "expected ";
    what.append(kind);
    what.append(", got ");
    what.append(KindName(j));
    return Fail(what);
}

// Returns the length before the push, which Pop needs to undo it. With "list[2]" the mark is 7 and
// the path becomes "list[2].x"; Pop(7) restores it.
std::size_t JsonReader::PushKey(std::string_view key) {
    std::size_t mark = path_.size();
    if (!path_.empty()) path_.push_back('.');
    path_.append(key);
    return mark;
}

std::size_t JsonReader::PushIndex(std::size_t index) {
    std::size_t mark = path_.size();
    path_.push_back('[');
    path_.append(std::to_string(index));
    path_.push_back(']');
    return mark;
}

namespace json_detail {

void WriteString(std::string& out, std::string_view s) {
    if (!IsPlainAscii(s)) {
        // Let the library validate UTF-8; a broken sequence becomes U+FFFD rather than a file nobody can read.
        out.append(nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return;
    }
    // Plain ASCII needs no UTF-8 check, so it is escaped here without building a library value.
    out.push_back('"');
    for (char c : s) {
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out.append("\\u00");
                    out.push_back(hex[(c >> 4) & 0xf]);
                    out.push_back(hex[c & 0xf]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

template <class F>
static void WriteFloating(std::string& out, F v) {
    // JSON has no NaN or infinity. On reading, null keeps the default, so such a value does not
    // survive a round trip.
    if (!std::isfinite(v)) {
        out.append("null");
        return;
    }
    char buf[64];
    // to_chars without a precision gives the shortest text that reads back equal for type F.
    // Floats must stay floats here: 0.1f gives "0.1", but widened to double it would give
    // "0.10000000149011612".
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

void WriteFloat(std::string& out, float v) { WriteFloating(out, v); }
void WriteDouble(std::string& out, double v) { WriteFloating(out, v); }

void WriteInt(std::string& out, long long v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

void WriteUInt(std::string& out, unsigned long long v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

// Turns the library's exception into a reader failure, so bad syntax and bad values are reported
// the same way.
bool Parse(std::string_view text, nlohmann::json& out, JsonReader& reader) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // The library's message carries the line and column; drop its "[json.exception...] " tag.
        std::string_view what = e.what();
        if (auto pos = what.find("] "); pos != std::string_view::npos) what.remove_prefix(pos + 2);
        std::string message = "not valid JSON: ";
        message.append(what);
        return reader.Fail(message);
    }
}

void LogFailure(const JsonReader& reader) { Log::Error(reader.Error()); }

void LogBadKey(const JsonReader& reader) { Log::Warning(reader.Error() + "; keeping the default"); }

// Accepts an integer within lo..hi and fills both outputs with the same bits; the caller picks the
// one matching its field's signedness. On false neither output is written.
bool ReadInteger(const nlohmann::json& j, long long lo, unsigned long long hi, long long& asSigned,
                 unsigned long long& asUnsigned, JsonReader& reader) {
    // Must come first, because is_number_integer is also true for unsigned values. The parser
    // stores non-negative integers as unsigned, so lo, which is at most 0 for the header's
    // callers, needs no check.
    if (j.is_number_unsigned()) {
        unsigned long long u = j.get<unsigned long long>();
        if (u > hi) return reader.Fail("integer out of range");
        asUnsigned = u;
        asSigned = static_cast<long long>(u);
        return true;
    }
    if (j.is_number_integer()) {
        long long s = j.get<long long>();
        // The sign test guards the cast: -1 as unsigned would be huge and fail against hi even
        // where lo allows it.
        if (s < lo || (s > 0 && static_cast<unsigned long long>(s) > hi)) return reader.Fail("integer out of range");
        asSigned = s;
        asUnsigned = static_cast<unsigned long long>(s);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // 3.0 goes on as an integer, 3.5 is refused as the wrong kind.
        if (!std::isfinite(d) || d != std::floor(d)) return reader.Expected("an integer", j);
        // Past 2^63 a double cannot say which integer it meant.
        if (std::fabs(d) >= 9.2233720368547758e18 || d < static_cast<double>(lo) || d > static_cast<double>(hi))
            return reader.Fail("integer out of range");
        // Converting a negative double straight to unsigned is undefined, so it goes through the
        // signed type: -3.0 gives -3, then 2^64 - 3.
        if (d < 0) {
            asSigned = static_cast<long long>(d);
            asUnsigned = static_cast<unsigned long long>(asSigned);
        } else {
            asUnsigned = static_cast<unsigned long long>(d);
            asSigned = static_cast<long long>(asUnsigned);
        }
        return true;
    }
    return reader.Expected("an integer", j);
}

}  // namespace json_detail
}  // namespace engine
