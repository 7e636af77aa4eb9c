#pragma once
// JSON records: plain structs that declare their fields once and get compact
// writing and tolerant reading.
//
//   struct CellData { char letter = 'a'; int x = 0; int y = 0; Tile::States savedState{}; };
//   CRUMBELLE_RECORD(CellData, letter, x, y, savedState)
//
//   std::string text = engine::ToJson(cell);          // {"letter":"a","x":0,"y":0,"savedState":0}
//   CellData back;
//   if (!engine::FromJson(text, back, "SavedGame.json")) { /* fall back */ }
//
// The macro goes at namespace scope, in the namespace of the struct (it is found
// by argument-dependent lookup), after the struct; for a struct nested in a class
// write CRUMBELLE_RECORD(Outer::Inner, ...) after the class. CRUMBELLE_RECORD_FRIEND
// is the same thing for use inside the struct body (private fields, templates).
// The key of a field is its member name. A field's default is its member
// initializer: reading starts from a value-initialized T.
//
// Writing: one object per record, keys in declaration order, no spaces. Keep the
// order stable and only append fields: old files stay readable and new files
// stay readable by old versions (unknown keys are ignored).
//   bool -> true/false; integers and enums -> JSON integers (enums by value);
//   float/double -> shortest text that reads back to the same value ("0.1", "1",
//   "1e-07"); NaN and infinities -> null; char -> a one-character string ('\0' -> "");
//   std::string -> string (invalid UTF-8 bytes become U+FFFD);
//   std::vector<E> -> array; std::map<std::string, V> -> object (keys sorted);
//   std::optional<V> -> the value, or null when empty; a nested record -> object.
//
// Reading (FromJson) is all-or-nothing:
//   - missing keys keep the defaults, unknown keys are ignored, a null value keeps
//     the default (for a list element: a value-initialized element);
//   - an integer field takes a JSON integer or an integral number in range ("3.0");
//     a float field takes any number; a char takes a string of at most one byte or
//     an integer code 0..255; an enum takes an integer;
//   - text that is not JSON, or a value of the wrong kind anywhere (a string where
//     an int belongs, an out-of-range integer, an object where a list belongs),
//     fails the whole read: `out` is left unchanged, the result carries the message
//     and one error line is logged, e.g.
//       "SavedGame.json: wordList[2].cells[0].x: expected an integer, got string"
//     The caller decides the fallback (defaults, keeping the file aside, ...).
//   No exception leaves these functions.
//
// Lenient reading (FromJsonLenient, records only) goes key by key instead: a key
// whose value cannot be read keeps the record's default and logs one warning
// naming the file and the key ("PlayerData.json: coinAmount: expected an integer,
// got string; keeping the default"); every other key is read as usual. Only text
// that is not JSON, or JSON that is not an object, fails the whole read. The result
// also says which keys were bad and how many of the record's keys the text held,
// so the caller can tell a damaged file from a foreign one.
//
// Other types: specialize engine::JsonCodec<T> with
//   static void Write(std::string& out, const T& value);
//   static bool Read(const nlohmann::json& j, T& value, engine::JsonReader& reader);
// (Read reports problems through reader.Fail and returns false.)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

// The outcome of a read: ok, or the message that was logged.
struct JsonResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

// The outcome of a lenient read: ok when the text is a JSON object.
struct JsonLenientResult {
    bool ok = true;
    std::string error;                 // why not, when !ok (also logged)
    std::vector<std::string> badKeys;  // keys whose value was unusable; they kept their defaults
    std::size_t knownKeys = 0;         // keys of the record present in the text, bad ones included
    explicit operator bool() const { return ok; }
};

// One declared field of record T: its key and its member.
template <class T, class M>
struct RecordField {
    const char* name;
    M T::*member;
};

// Extension point for types that are neither records nor built in.
template <class T, class = void>
struct JsonCodec;

// Carries the JSON path of the value being read, for error messages.
class JsonReader {
public:
    explicit JsonReader(std::string_view source) : source_(source) {}
    // Records the first failure ("expected an integer") at the current path; returns false.
    bool Fail(std::string_view what);
    // Fails with "expected <kind>, got <actual kind of j>".
    bool Expected(std::string_view kind, const nlohmann::json& j);
    const std::string& Error() const { return error_; }
    bool Failed() const { return failed_; }

    // Path bookkeeping: push a key or an index, pop by restoring the returned length.
    std::size_t PushKey(std::string_view key);
    std::size_t PushIndex(std::size_t index);
    void Pop(std::size_t length) { path_.resize(length); }

private:
    std::string source_;
    std::string path_;
    std::string error_;
    bool failed_ = false;
};

namespace json_detail {

void WriteString(std::string& out, std::string_view s);
void WriteDouble(std::string& out, double v);
void WriteFloat(std::string& out, float v);
void WriteInt(std::string& out, long long v);
void WriteUInt(std::string& out, unsigned long long v);
// Parses the whole text; on failure fills `reader` and returns false. Never throws.
bool Parse(std::string_view text, nlohmann::json& out, JsonReader& reader);
void LogFailure(const JsonReader& reader);
// The warning of a lenient read for one unusable key.
void LogBadKey(const JsonReader& reader);
bool ReadInteger(const nlohmann::json& j, long long lo, unsigned long long hi, long long& asSigned,
                 unsigned long long& asUnsigned, JsonReader& reader);

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

template <class T>
concept Record = requires(const T* p) { CrumbelleRecordFields(p); };
template <class T>
concept HasCodec = requires { sizeof(JsonCodec<T>); };

template <class T>
void Write(std::string& out, const T& v);
template <class T>
bool Read(const nlohmann::json& j, T& v, JsonReader& reader);

template <class T>
void WriteRecord(std::string& out, const T& v) {
    out.push_back('{');
    bool first = true;
    std::apply(
        [&](const auto&... field) {
            ((out.append(first ? "\"" : ",\""), first = false, out.append(field.name), out.append("\":"),
              Write(out, v.*(field.member))),
             ...);
        },
        CrumbelleRecordFields(static_cast<const T*>(nullptr)));
    out.push_back('}');
}

template <class T>
bool ReadRecord(const nlohmann::json& j, T& v, JsonReader& reader) {
    if (!j.is_object()) return reader.Expected("an object", j);
    bool ok = true;
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                if (!ok) return;
                auto it = j.find(f.name);
                if (it == j.end()) return;
                std::size_t mark = reader.PushKey(f.name);
                ok = Read(*it, v.*(f.member), reader);
                reader.Pop(mark);
            };
            (one(field), ...);
        },
        CrumbelleRecordFields(static_cast<const T*>(nullptr)));
    return ok;
}

template <class T>
void Write(std::string& out, const T& v) {
    if constexpr (HasCodec<T>) {
        JsonCodec<T>::Write(out, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        out.append(v ? "true" : "false");
    } else if constexpr (std::is_same_v<T, char>) {
        char s[1] = {v};
        WriteString(out, std::string_view(s, v == '\0' ? 0 : 1));
    } else if constexpr (std::is_enum_v<T>) {
        Write(out, static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        WriteInt(out, static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
        WriteUInt(out, static_cast<unsigned long long>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        WriteFloat(out, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteDouble(out, static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        WriteString(out, v);
    } else if constexpr (IsVector<T>::value) {
        out.push_back('[');
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out.push_back(',');
            Write(out, static_cast<const typename T::value_type&>(v[i]));
        }
        out.push_back(']');
    } else if constexpr (IsStringMap<T>::value) {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, value] : v) {
            if (!first) out.push_back(',');
            first = false;
            WriteString(out, key);
            out.push_back(':');
            Write(out, value);
        }
        out.push_back('}');
    } else if constexpr (IsOptional<T>::value) {
        if (v) Write(out, *v);
        else out.append("null");
    } else if constexpr (Record<T>) {
        WriteRecord(out, v);
    } else {
        static_assert(sizeof(T) == 0, "not a JSON record: add CRUMBELLE_RECORD or a JsonCodec");
    }
}

template <class T>
bool Read(const nlohmann::json& j, T& v, JsonReader& reader) {
    if (j.is_null()) {
        if constexpr (IsOptional<T>::value) v.reset();
        return true;  // null keeps the default
    }
    if constexpr (HasCodec<T>) {
        return JsonCodec<T>::Read(j, v, reader);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return reader.Expected("true or false", j);
        v = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, char>) {
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s.size() > 1) return reader.Fail("expected a one-character string");
            v = s.empty() ? '\0' : s[0];
            return true;
        }
        long long s = 0;
        unsigned long long u = 0;
        if (!ReadInteger(j, 0, 255, s, u, reader)) return false;
        v = static_cast<char>(static_cast<unsigned char>(u));
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Read(j, raw, reader)) return false;
        v = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        long long s = 0;
        unsigned long long u = 0;
        const long long lo = std::is_signed_v<T> ? static_cast<long long>(std::numeric_limits<T>::min()) : 0;
        if (!ReadInteger(j, lo, static_cast<unsigned long long>(std::numeric_limits<T>::max()), s, u, reader))
            return false;
        v = std::is_signed_v<T> ? static_cast<T>(s) : static_cast<T>(u);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return reader.Expected("a number", j);
        double d = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Converting a double beyond float's range is undefined, not infinite. Up to half a
            // step past the largest float the text still meant that float ("3.4028235e+38").
            constexpr double kMax = std::numeric_limits<float>::max();
            const double roundsToInfinity = kMax + std::ldexp(1.0, 127 - 24);
            if (std::fabs(d) >= roundsToInfinity) return reader.Fail("number out of range");
            d = std::clamp(d, -kMax, kMax);
        }
        v = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return reader.Expected("a string", j);
        v = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return reader.Expected("a list", j);
        T list;
        list.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::size_t mark = reader.PushIndex(i);
            typename T::value_type element{};
            if (!Read(j[i], element, reader)) return false;
            list[i] = std::move(element);
            reader.Pop(mark);
        }
        v = std::move(list);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) return reader.Expected("an object", j);
        T map;
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::size_t mark = reader.PushKey(it.key());
            typename T::mapped_type value{};
            if (!Read(it.value(), value, reader)) return false;
            map.emplace(it.key(), std::move(value));
            reader.Pop(mark);
        }
        v = std::move(map);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type value{};
        if (!Read(j, value, reader)) return false;
        v = std::move(value);
        return true;
    } else if constexpr (Record<T>) {
        return ReadRecord(j, v, reader);
    } else {
        static_assert(sizeof(T) == 0, "not a JSON record: add CRUMBELLE_RECORD or a JsonCodec");
    }
}

// Parses `text` into `value` (the caller's starting point) and moves it into
// `out` only when all of it read; otherwise logs the one error and leaves `out`.
template <class T>
JsonResult ReadText(std::string_view text, T value, T& out, std::string_view source) {
    JsonReader reader(source);
    nlohmann::json j;
    if (!Parse(text, j, reader) || !Read(j, value, reader)) {
        LogFailure(reader);
        return {false, reader.Error()};
    }
    out = std::move(value);
    return {};
}

template <class T>
JsonLenientResult ReadLenient(std::string_view text, T& out, std::string_view source) {
    JsonLenientResult result;
    JsonReader reader(source);
    nlohmann::json j;
    if (!Parse(text, j, reader) || (!j.is_object() && !reader.Expected("an object", j))) {
        LogFailure(reader);
        result.ok = false;
        result.error = reader.Error();
        return result;
    }
    T value{};
    std::apply(
        [&](const auto&... field) {
            auto one = [&](const auto& f) {
                auto it = j.find(f.name);
                if (it == j.end()) return;
                ++result.knownKeys;
                JsonReader fieldReader(source);
                fieldReader.PushKey(f.name);
                // Read into a copy: a value that fails half way must not leave half of itself behind.
                auto member = value.*(f.member);
                if (Read(*it, member, fieldReader)) {
                    value.*(f.member) = std::move(member);
                    return;
                }
                result.badKeys.emplace_back(f.name);
                LogBadKey(fieldReader);
            };
            (one(field), ...);
        },
        CrumbelleRecordFields(static_cast<const T*>(nullptr)));
    out = std::move(value);
    return result;
}

}  // namespace json_detail

// Compact JSON of `value` (a record, or any supported type).
template <class T>
std::string ToJson(const T& value) {
    std::string out;
    json_detail::Write(out, value);
    return out;
}

// Reads `text` into `out` (see the header comment). `source` names the file in
// the error message; on failure `out` is unchanged and one error line is logged.
template <class T>
JsonResult FromJson(std::string_view text, T& out, std::string_view source = "") {
    return json_detail::ReadText(text, T{}, out, source);
}

// Same as FromJson, starting from the current content of `out` instead of a
// value-initialized T: keys missing from the text keep what `out` holds.
template <class T>
JsonResult FromJsonOverwrite(std::string_view text, T& out, std::string_view source = "") {
    return json_detail::ReadText(text, T(out), out, source);
}

// Reads the record key by key (see the header comment): unusable keys keep their
// defaults with a warning each. Fails, leaving `out` unchanged with one error line,
// only when the text is not JSON or not an object.
template <class T>
    requires json_detail::Record<T>
JsonLenientResult FromJsonLenient(std::string_view text, T& out, std::string_view source = "") {
    return json_detail::ReadLenient(text, out, source);
}

// Reads from an already parsed value (for callers that walk generic JSON).
template <class T>
JsonResult FromJsonValue(const nlohmann::json& j, T& out, std::string_view source = "") {
    JsonReader reader(source);
    T value{};
    if (!json_detail::Read(j, value, reader)) {
        json_detail::LogFailure(reader);
        return {false, reader.Error()};
    }
    out = std::move(value);
    return {};
}

}  // namespace engine

// ---- the field-list macros ---------------------------------------------------

#define CRUMBELLE_JSON_PARENS ()
#define CRUMBELLE_JSON_EXPAND(...) \
    CRUMBELLE_JSON_EXPAND3(CRUMBELLE_JSON_EXPAND3(CRUMBELLE_JSON_EXPAND3(CRUMBELLE_JSON_EXPAND3(__VA_ARGS__))))
#define CRUMBELLE_JSON_EXPAND3(...) \
    CRUMBELLE_JSON_EXPAND2(CRUMBELLE_JSON_EXPAND2(CRUMBELLE_JSON_EXPAND2(CRUMBELLE_JSON_EXPAND2(__VA_ARGS__))))
#define CRUMBELLE_JSON_EXPAND2(...) \
    CRUMBELLE_JSON_EXPAND1(CRUMBELLE_JSON_EXPAND1(CRUMBELLE_JSON_EXPAND1(CRUMBELLE_JSON_EXPAND1(__VA_ARGS__))))
#define CRUMBELLE_JSON_EXPAND1(...) __VA_ARGS__
#define CRUMBELLE_JSON_FOR_EACH(T, ...) \
    __VA_OPT__(CRUMBELLE_JSON_EXPAND(CRUMBELLE_JSON_FOR_EACH_HELPER(T, __VA_ARGS__)))
#define CRUMBELLE_JSON_FOR_EACH_HELPER(T, m, ...) \
    ::engine::RecordField<T, decltype(T::m)>{#m, &T::m} __VA_OPT__(, CRUMBELLE_JSON_FOR_EACH_AGAIN CRUMBELLE_JSON_PARENS(T, __VA_ARGS__))
#define CRUMBELLE_JSON_FOR_EACH_AGAIN() CRUMBELLE_JSON_FOR_EACH_HELPER

// Declares the fields of record `Type`, in file order. Use at namespace scope, in the
// namespace of Type, after its definition.
#define CRUMBELLE_RECORD(Type, ...)                                                \
    [[maybe_unused]] inline auto CrumbelleRecordFields(const Type*) {              \
        return std::make_tuple(CRUMBELLE_JSON_FOR_EACH(Type, __VA_ARGS__));        \
    }

// The same, written inside the body of `Type`.
#define CRUMBELLE_RECORD_FRIEND(Type, ...)                                         \
    friend auto CrumbelleRecordFields(const Type*) {                               \
        return std::make_tuple(CRUMBELLE_JSON_FOR_EACH(Type, __VA_ARGS__));        \
    }

// The engine's own value types are records too: {"x":1,"y":2}, {"r":1,"g":1,"b":1,"a":1}.
namespace engine {
CRUMBELLE_RECORD(Vec2, x, y)
CRUMBELLE_RECORD(Vec3, x, y, z)
CRUMBELLE_RECORD(Color, r, g, b, a)
}  // namespace engine
