#pragma once
// Resource paths of the dialogs and of the dialog canvas: the common folder
// `prefix` followed by the entry's name.
//
//   UILoader::Instance()->PushDialog(std::string(UIPrefabs::boosterPopup));

#include <string_view>

namespace Qorbin {

struct UIPrefabs {
    // The common folder of every dialog resource.
    static constexpr std::string_view prefix = "UIPrefabs/";
    // The dialog canvas with its UILoader.
    static constexpr std::string_view canvasDialogs = "UIPrefabs/CanvasDialogs";
    // The information panel (DialogInfo).
    static constexpr std::string_view panelInfo = "UIPrefabs/PanelInfo";
    static constexpr std::string_view boosterPopup = "UIPrefabs/BoosterPopup";
    static constexpr std::string_view deliciousWeekPopup = "UIPrefabs/Events/DeliciousWeek";
    static constexpr std::string_view wonderfulWeekendPopup = "UIPrefabs/Events/WonderfulWeekend";
    // One leaderboard row of a simulated contestant / the player's row.
    static constexpr std::string_view chefsCupContestantSlot = "UIPrefabs/Events/ContestantSlot";
    static constexpr std::string_view chefsCupPlayerSlot = "UIPrefabs/Events/PlayerSlot";
    static constexpr std::string_view chefsCupDialog = "UIPrefabs/Events/Chef'sCupCombinedPopup";
    static constexpr std::string_view ratePopup = "UIPrefabs/RatePopup";
    // The settings menu: in the same folder, but not a Dialog (the HUD opens it).
    static constexpr std::string_view settings = "UIPrefabs/Settings";
};

}  // namespace Qorbin
