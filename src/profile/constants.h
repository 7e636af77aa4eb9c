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

    // ---- the outside services' accounts ----
    // Placeholders: the release build supplies the real values. They identify the
    // game to the services and are never written to a log or an events file.
    // The attribution service: the app token (12 lowercase letters and digits), the
    // app secret (its id and four numbers) and the level-complete event's token (6).
    static constexpr const char* AttributionAppToken = "crmbplace000";
    static constexpr long AttributionSecretId = 1;
    static constexpr long AttributionSecretInfo1 = 1904732561;
    static constexpr long AttributionSecretInfo2 = 1376402915;
    static constexpr long AttributionSecretInfo3 = 1582907346;
    static constexpr long AttributionSecretInfo4 = 1049271638;
    static constexpr const char* AttributionEvent_Level_Complete = "crmb01";
    // The game-analytics service's game key and secret key.
    static constexpr const char* GameAnalyticsGameKey = "crumbelle-placeholder-game-key";
    static constexpr const char* GameAnalyticsSecretKey = "crumbelle-placeholder-secret-key";
    // The social network SDK's app id and client token.
    static constexpr const char* SocialAppId = "104242000042421";
    static constexpr const char* SocialClientToken = "crumbelle-placeholder-client-token";
};

}  // namespace Qorbin
