#pragma once
// The player's comfort choices: reduce motion, larger text and left-handed
// play, each an int 0 or 1 in the prefs file (0 when missing). Set() stores the
// choice and applies it at once: the tween engine's reduced motion, the texts'
// reading scale, and the listeners (the HUD mirrors its side columns).

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace Qorbin {

enum class ComfortOption { ReduceMotion, LargerText, LeftHanded };

class ComfortSettings {
public:
    static constexpr float kLargerTextScale = 1.3f;
    static constexpr std::array<ComfortOption, 3> kAll = {ComfortOption::ReduceMotion, ComfortOption::LargerText,
                                                         ComfortOption::LeftHanded};

    // The prefs key ("ReduceMotion", "LargerText", "LeftHanded").
    static const char* KeyOf(ComfortOption option);
    // The option a key or a dump name names ("ReduceMotion" or "reduceMotion").
    static std::optional<ComfortOption> FromName(std::string_view name);
    // The dump's name of the option ("reduceMotion", ...).
    static const char* NameOf(ComfortOption option);

    static bool Get(ComfortOption option);
    static bool ReduceMotion() { return Get(ComfortOption::ReduceMotion); }
    static bool LargerText() { return Get(ComfortOption::LargerText); }
    static bool LeftHanded() { return Get(ComfortOption::LeftHanded); }

    // Stores the choice in the prefs (saved now) and applies it.
    static void Set(ComfortOption option, bool on);
    // Reads every choice from the current prefs and applies them (at start).
    static void ApplyFromPrefs();
    // Back to every choice off, applied (the app's shutdown, tests).
    static void Reset();

    // Called after any choice changed or was applied, with the option concerned.
    using Listener = std::function<void(ComfortOption)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

private:
    static void Apply(ComfortOption option);
};

}  // namespace Qorbin
