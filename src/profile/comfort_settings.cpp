/*
 * Holds the comfort choices in one process-wide array that the getters read, with the prefs as the
 * lasting copy. Set writes prefs, then array, then calls Apply; ApplyFromPrefs fills the array
 * from the prefs and applies each option. Apply takes its value from the array, so the array must
 * be up to date before it runs. Until one of the two has run, Get answers false.
 */
#include "profile/comfort_settings.h"

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"

namespace Qorbin {

namespace {

struct Entry {
    ComfortOption option;
    const char* key;
    const char* name;
};
// EntryOf and the values array index by the enum's number, so the rows must stay in the order of
// ComfortOption.
constexpr Entry kEntries[] = {
    {ComfortOption::ReduceMotion, "ReduceMotion", "reduceMotion"},
    {ComfortOption::LargerText, "LargerText", "largerText"},
    {ComfortOption::LeftHanded, "LeftHanded", "leftHanded"},
};

const Entry& EntryOf(ComfortOption option) { return kEntries[static_cast<std::size_t>(option)]; }

std::array<bool, 3>& Values() {
    static std::array<bool, 3> values{};
    return values;
}

struct Listeners {
    int next = 1;
    std::vector<std::pair<int, ComfortSettings::Listener>> list;
};
Listeners& TheListeners() {
    static Listeners listeners;
    return listeners;
}

}  // namespace

const char* ComfortSettings::KeyOf(ComfortOption option) { return EntryOf(option).key; }

const char* ComfortSettings::NameOf(ComfortOption option) { return EntryOf(option).name; }

std::optional<ComfortOption> ComfortSettings::FromName(std::string_view name) {
    for (const Entry& e : kEntries) {
        if (name == e.key || name == e.name) return e.option;
    }
    return std::nullopt;
}

bool ComfortSettings::Get(ComfortOption option) { return Values()[static_cast<std::size_t>(option)]; }

void ComfortSettings::Set(ComfortOption option, bool on) {
    engine::PlayerPrefs& prefs = engine::PlayerPrefs::Current();
    prefs.SetInt(KeyOf(option), on ? 1 : 0);
    prefs.Save();
    Values()[static_cast<std::size_t>(option)] = on;
    engine::Log::Info(std::string("Comfort: ") + KeyOf(option) + (on ? " on" : " off"));
    Apply(option);
}

void ComfortSettings::ApplyFromPrefs() {
    const engine::PlayerPrefs& prefs = engine::PlayerPrefs::Current();
    for (const Entry& e : kEntries) {
        // A missing key reads as 0, so it is off without a warning; a stored 2 is logged and also
        // taken as off.
        const int stored = prefs.GetInt(e.key, 0);
        if (stored != 0 && stored != 1)
            engine::Log::Warning(std::string("Comfort: ") + e.key + " holds " + std::to_string(stored) +
                                 ", not 0 or 1; taken as off");
        Values()[static_cast<std::size_t>(e.option)] = stored == 1;
        Apply(e.option);
    }
}

// Leaves the prefs as they are, so a later ApplyFromPrefs brings the player's choices back.
void ComfortSettings::Reset() {
    for (const Entry& e : kEntries) {
        Values()[static_cast<std::size_t>(e.option)] = false;
        Apply(e.option);
    }
}

void ComfortSettings::Apply(ComfortOption option) {
    switch (option) {
        case ComfortOption::ReduceMotion: engine::TweenManager::SetReducedMotion(ReduceMotion()); break;
        case ComfortOption::LargerText: engine::Text::SetReadingScale(LargerText() ? kLargerTextScale : 1); break;
        // No engine setting belongs to this option; it takes effect through the listeners below.
        case ComfortOption::LeftHanded: break;
    }
    // A listener may add or remove listeners: call a copy.
    auto listeners = TheListeners().list;
    // Because of the copy, a listener removed during this round is still called, and one added
    // waits for the next change.
    for (auto& [id, fn] : listeners) fn(option);
}

int ComfortSettings::AddListener(Listener listener) {
    Listeners& l = TheListeners();
    l.list.emplace_back(l.next, std::move(listener));
    // Ids rise from 1 and are not reused, so an old id cannot remove a later listener.
    return l.next++;
}

void ComfortSettings::RemoveListener(int id) {
    auto& list = TheListeners().list;
    std::erase_if(list, [id](const auto& p) { return p.first == id; });
}

}  // namespace Qorbin
