#pragma once
// The editor's level number field: a tap focuses it, typed digits are appended
// and Backspace removes the last one. It holds digits only, at most kMaxDigits,
// so a file name built from it always stays in the level folder; anything else
// typed or set is refused with a log line and leaves the field as it was.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

namespace Qorbin {

class LevelNumberField : public engine::Behaviour {
public:
    static constexpr std::size_t kMaxDigits = 5;

    engine::Text* label = nullptr;  // shows the digits (or a hint while empty)
    bool focused = false;

    const std::string& text() const { return text_; }
    // Replaces the field with `digits`; false (logged, field unchanged) unless it is
    // empty or 1 to kMaxDigits digits.
    bool SetText(std::string_view digits);
    // The level number the field names (leading zeros dropped), or nullopt when it is
    // empty or 0.
    std::optional<int> Number() const;
    void SetFocused(bool on);

    // True when `text` is 1 to kMaxDigits ASCII digits.
    static bool IsLevelNumberText(std::string_view text);

protected:
    void Start() override { Show(); }
    void Update() override;

private:
    void Show();
    std::string text_;
};

}  // namespace Qorbin
