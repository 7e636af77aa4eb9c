/*
 * Edits a short digit string from the keyboard and reads it as a level number. While focused,
 * Update removes or appends characters; SetText checks new text with IsLevelNumberText, so text_
 * is always empty or valid, and Show redraws the label after each change.
 */
#include "tools/level_number_field.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "ui/palette.h"

namespace Qorbin {

bool LevelNumberField::IsLevelNumberText(std::string_view text) {
    return !text.empty() && text.size() <= kMaxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool LevelNumberField::SetText(std::string_view digits) {
    if (!digits.empty() && !IsLevelNumberText(digits)) {
        engine::Log::Warning("Editor: the level number takes 1 to " + std::to_string(kMaxDigits) +
                             " digits; \"" + std::string(digits) + "\" refused");
        return false;
    }
    text_ = std::string(digits);
    Show();
    return true;
}

std::optional<int> LevelNumberField::Number() const {
    if (!IsLevelNumberText(text_)) return std::nullopt;
    // At most five digits get here, so std::stoi cannot throw; "00012" gives 12.
    const int n = std::stoi(text_);
    if (n <= 0) return std::nullopt;
    return n;
}

void LevelNumberField::SetFocused(bool on) {
    focused = on;
    Show();
}

void LevelNumberField::Update() {
    if (!focused) return;
    const engine::Input& input = engine::Input::Get();
    if (input.GetKeyDown(engine::Key::Backspace)) {
        if (!text_.empty()) text_.pop_back();
        Show();
        // Backspace wins over characters typed in the same frame, which are dropped.
        return;
    }
    const std::string& typed = input.inputString();
    if (typed.empty()) return;
    // Digits join the number; anything else typed with them is left out.
    std::string digits;
    for (char c : typed)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.size() != typed.size())
        engine::Log::Warning("Editor: the level number takes digits only; \"" + typed + "\" typed");
    // Taken whole or not at all: "1234" plus "56" makes six digits, so the field stays "1234".
    if (!digits.empty()) SetText(text_ + digits);
}

void LevelNumberField::Show() {
    if (!label) return;
    if (text_.empty()) {
        label->SetText(focused ? "|" : "number");
        label->SetColor(Palette::kChocolate.WithAlpha(0.45f));
    } else {
        label->SetText(focused ? text_ + "|" : text_);
        label->SetColor(Palette::kChocolate);
    }
}

}  // namespace Qorbin
