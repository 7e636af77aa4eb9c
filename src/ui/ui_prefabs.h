#pragma once
// Resource paths of the dialogs and of the dialog canvas. Every path is the
// common folder `prefix` followed directly by the entry's name; the joins are
// made at compile time, so the table can be read from anywhere, even during
// static start-up.
//
//   UILoader::Instance()->PushDialog(std::string(UIPrefabs::boosterPopup));

#include <array>
#include <cstddef>
#include <string_view>

namespace Qorbin {

namespace ui_prefabs_detail {
// `A` followed by `B`, as one string_view over static storage.
template <const std::string_view& A, const std::string_view& B>
struct Join {
    static constexpr auto chars = [] {
        std::array<char, A.size() + B.size() + 1> out{};
        std::size_t n = 0;
        for (char c : A) out[n++] = c;
        for (char c : B) out[n++] = c;
        return out;
    }();
    static constexpr std::string_view value{chars.data(), A.size() + B.size()};
};
inline constexpr std::string_view kPrefix = "UIPrefabs/";
inline constexpr std::string_view kCanvasDialogs = "CanvasDialogs";
inline constexpr std::string_view kPanelInfo = "PanelInfo";
inline constexpr std::string_view kBoosterPopup = "BoosterPopup";
inline constexpr std::string_view kDeliciousWeek = "Events/DeliciousWeek";
inline constexpr std::string_view kWonderfulWeekend = "Events/WonderfulWeekend";
inline constexpr std::string_view kContestantSlot = "Events/ContestantSlot";
inline constexpr std::string_view kPlayerSlot = "Events/PlayerSlot";
inline constexpr std::string_view kChefsCup = "Events/Chef'sCupCombinedPopup";
inline constexpr std::string_view kRatePopup = "RatePopup";
inline constexpr std::string_view kSettings = "Settings";
}  // namespace ui_prefabs_detail

struct UIPrefabs {
    // The common folder of every dialog resource.
    static constexpr std::string_view prefix = ui_prefabs_detail::kPrefix;
    // The dialog canvas with its UILoader.
    static constexpr std::string_view canvasDialogs =
        ui_prefabs_detail::Join<ui_prefabs_detail::kPrefix, ui_prefabs_detail::kCanvasDialogs>::value;
    // The information panel (DialogInfo).
    static constexpr std::string_view panelInfo =
        ui_prefabs_detail::Join<ui_prefabs_detail::kPrefix, ui_prefabs_detail::kPanelInfo>::value;
    static constexpr std::string_view boosterPopup =
        ui_prefabs_detail::Join<ui_prefabs_detail::kPrefix, ui_prefabs_detail::kBoosterPopup>::value;
    static constexpr std::string_view deliciousWeekPopup =
        ui_prefabs_detail::Join<ui_prefabs_detail::kPrefix, ui_prefabs_detail::kDeliciousWeek>::value;
    static constexpr std::string_view wonderfulWeekendPopup =
        ui_prefabs_detail::Join<ui_prefabs_detail::kPrefix, ui_prefabs_detail::kWonderfulWeekend>::value;
    // One leaderboard row of a simulated contestant / the player's row.
    static constexpr std::string_view chefsCupContestantSlot =
        ui_prefabs_detail::Join<ui_prefabs_detail::kPrefix, ui_prefabs_detail::kContestantSlot>::value;
    static constexpr std::string_view chefsCupPlayerSlot =
        ui_prefabs_detail::Join<ui_prefabs_detail::kPrefix, ui_prefabs_detail::kPlayerSlot>::value;
    static constexpr std::string_view chefsCupDialog =
        ui_prefabs_detail::Join<ui_prefabs_detail::kPrefix, ui_prefabs_detail::kChefsCup>::value;
    static constexpr std::string_view ratePopup =
        ui_prefabs_detail::Join<ui_prefabs_detail::kPrefix, ui_prefabs_detail::kRatePopup>::value;
    // The settings menu: in the same folder, but not a Dialog (the HUD opens it).
    static constexpr std::string_view settings =
        ui_prefabs_detail::Join<ui_prefabs_detail::kPrefix, ui_prefabs_detail::kSettings>::value;
};

}  // namespace Qorbin
