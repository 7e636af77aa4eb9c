/*
 * Walks a dotted path down a JSON tree and compares the value it reaches with an expected one.
 * EvaluateExpect resolves the path first, then hands the value to Compare, which fills in a reason
 * only when the types don't suit the operator. ResolveDumpPath takes one segment at a time through
 * Step, which returns a pointer into the tree, or into a scratch value for sizes. A missing
 * segment ends the walk at once.
 */
#include "app/dump_path.h"

#include <charconv>

namespace Qorbin::App {
namespace {

using nlohmann::json;

// The whole segment must be a number: "12x", "+1" and a value too big for long long all give
// nullopt, so on an array they are tried as names instead.
std::optional<long long> AsIndex(std::string_view s) {
    long long v = 0;
    if (s.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// One step down from `node`; null when missing.
const json* Step(const json& node, std::string_view segment, json& scratch) {
    if (node.is_object()) {
        auto it = node.find(segment);
        if (it != node.end()) return &*it;
    } else if (node.is_array()) {
        if (auto index = AsIndex(segment)) {
            // Negative counts from the end: with 3 elements, -1 becomes 2, while -4 becomes -1 and
            // is missing. A number never falls through to the name search.
            long long i = *index < 0 ? static_cast<long long>(node.size()) + *index : *index;
            if (i >= 0 && i < static_cast<long long>(node.size())) return &node[static_cast<std::size_t>(i)];
            return nullptr;
        }
        for (const json& element : node) {
            if (element.is_object()) {
                auto name = element.find("name");
                if (name != element.end() && name->is_string() && name->get_ref<const std::string&>() == segment)
                    return &element;
            }
        }
    }
    // Reached only after the key or name lookup failed, so a real "length" key wins. Strings count
    // bytes.
    if (segment == "length") {
        if (node.is_string()) return &(scratch = node.get_ref<const std::string&>().size());
        if (node.is_array() || node.is_object()) return &(scratch = node.size());
    }
    return nullptr;
}

bool Compare(const json& actual, ExpectOp op, const json& expected, std::string& why) {
    switch (op) {
        case ExpectOp::Equal: return actual == expected;
        case ExpectOp::NotEqual: return actual != expected;
        case ExpectOp::Less:
        case ExpectOp::Greater:
        case ExpectOp::LessEqual:
        case ExpectOp::GreaterEqual: {
            // nlohmann's own < also orders values of unlike types, by type, so mixed pairs are
            // turned away here instead of getting a meaningless answer.
            bool numbers = actual.is_number() && expected.is_number();
            bool strings = actual.is_string() && expected.is_string();
            if (!numbers && !strings) {
                why = "only two numbers or two strings can be ordered";
                return false;
            }
            if (op == ExpectOp::Less) return actual < expected;
            if (op == ExpectOp::Greater) return actual > expected;
            if (op == ExpectOp::LessEqual) return actual <= expected;
            return actual >= expected;
        }
        case ExpectOp::Contains:
            if (actual.is_string()) {
                if (!expected.is_string()) {
                    why = "a string can only contain a string";
                    return false;
                }
                return actual.get_ref<const std::string&>().find(expected.get_ref<const std::string&>()) !=
                       std::string::npos;
            }
            if (actual.is_array()) {
                // Whole elements are compared: "ab" is not found in ["abc"].
                for (const json& e : actual) {
                    if (e == expected) return true;
                }
                return false;
            }
            if (actual.is_object()) {
                if (!expected.is_string()) {
                    why = "an object contains keys, which are strings";
                    return false;
                }
                return actual.contains(expected.get_ref<const std::string&>());
            }
            why = "contains needs a string, an array or an object";
            return false;
    }
    return false;
}

}  // namespace

std::optional<json> ResolveDumpPath(const json& dump, std::string_view path) {
    const json* node = &dump;
    json scratch;
    std::size_t pos = 0;
    // The <= lets a trailing dot count: "a." gives "a" and then an empty segment, which is looked
    // up like any other. For "a", pos ends at 2, past the size of 1.
    while (!path.empty() && pos <= path.size()) {
        auto dot = path.find('.', pos);
        if (dot == std::string_view::npos) dot = path.size();
        std::string_view segment = path.substr(pos, dot - pos);
        // scratch holds a plain number, and Step finds nothing below a number, so it is never
        // overwritten while node still points at it.
        node = Step(*node, segment, scratch);
        if (!node) return std::nullopt;
        pos = dot + 1;
    }
    // Returns a copy, since node may point at the local scratch.
    return *node;
}

ExpectOutcome EvaluateExpect(const json& dump, std::string_view path, ExpectOp op, const json& expected) {
    ExpectOutcome out;
    std::string head = "expect " + std::string(path) + " " + ToString(op) + " " + expected.dump();
    auto actual = ResolveDumpPath(dump, path);
    if (!actual) {
        out.message = head + "\n  actual:   (missing: no value at " + std::string(path) + ")\n  expected: " +
                      expected.dump();
        return out;
    }
    std::string why;
    out.passed = Compare(*actual, op, expected, why);
    if (!out.passed) {
        out.message = head + "\n  actual:   " + actual->dump() + "\n  expected: " + ToString(op) + " " +
                      expected.dump();
        if (!why.empty()) out.message += "\n  (" + why + ")";
    }
    return out;
}

}  // namespace Qorbin::App
