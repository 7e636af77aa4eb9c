#pragma once
// Fixed configuration of the game: save-file names, prices, preference keys and
// resource paths. Save-file names are appended to the private storage directory:
//   engine::Storage::Current().Exists(Constants::InStorage(Constants::PlayerDataPath))

#include <string>
#include <string_view>

#include "engine/storage/storage.h"

namespace Qorbin {

struct Constants {
    // ---- files in private storage (appended to the storage directory) ----
    static constexpr const char* PlayerDataPath = "/PlayerData.json";    // the profile
    static constexpr const char* SavedGameDataPath = "/SavedGame.json";  // the level in progress
    static constexpr const char* EventPath = "/Events/";                 // folder of event definitions
    static constexpr const char* SavedEventPath = "/SavedEvent";         // prefix of saved event files

    // The full path of a storage file: the current storage directory + `suffix`
    // (e.g. PlayerDataPath). Read anew on each call, so a test's storage is honoured.
    static std::string InStorage(std::string_view suffix) {
        return engine::Storage::Current().Directory() + std::string(suffix);
    }

    // ---- prices, in coins, of three boosters of a kind ----
    static constexpr int hintPrice = 1900;
    static constexpr int targettedHintPrice = 3900;
    static constexpr int rocketPrice = 2900;

    // ---- preference keys ----
    struct PrefKeys {
        static constexpr const char* RatePopupShownDate = "RateShownDate";  // text date
        static constexpr const char* RateStatus = "RateStatus";             // int, 0 when missing
    };

    // ---- bakery resources, in this order ----
    struct BakeryAdresses {
        static constexpr const char* ProductItem = "Bakery/BakeryProductItem";
        static constexpr const char* ProductSprites = "Bakery/BakeryProductSprites/";
        static constexpr const char* OrderPromptItem = "Bakery/BakeryOrderPromptItem";
        static constexpr const char* CustomerObject = "Bakery/CustomerObject";
        static constexpr const char* CustomerPortraits = "Bakery/CustomerPortraits/";
    };

    // ---- analytics ----
    // The attribution service's token of the level-complete event (account setting).
    static constexpr const char* AttributionEvent_Level_Complete = "crmb01";
};

}  // namespace Qorbin
