// The managers' accessors, the generic singleton base and the small shared
// utilities.

#include "services/singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "events/event_manager.h"
#include "profile/player_data.h"
#include "profile/sound_manager.h"
#include "progression/area_manager.h"
#include "progression/reward_manager.h"
#include "puzzle/game_manager.h"
#include "services/device_id.h"
#include "services/utility.h"
#include "ui/ui_manager.h"

namespace Qorbin::testing {
namespace {

// The last error line an accessor wrote in a scene without its manager.
template <class Fn>
std::string NotFoundLine(Fn access) {
    // Clearing first means that an error found below was written by this access, not by the
    // accessor tried before it.
    engine::Log::ClearRecent();
    EXPECT_EQ(access(), nullptr);
    // Reading backwards picks the newest error. With no error logged the result is an empty
    // string, which then fails the stack trace check in the test below.
    for (auto it = engine::Log::Recent().rbegin(); it != engine::Log::Recent().rend(); ++it) {
        if (it->level == engine::LogLevel::Error) return it->text;
    }
    return {};
}

TEST(ManagerAccessor, AMissingManagerLogsItsNameOrOnlyTheTrace) {
    engine::Clock clock;
    engine::Scene scene(clock);
    struct Case {
        const char* manager;
        std::string line;
        bool named;
    };
    // The accessors run here, while the table is being filled. The last column says whether the
    // manager's name must open the logged line.
    const Case cases[] = {
        {"AreaManager", NotFoundLine([] { return AreaManager::instance(); }), true},
        {"RewardManager", NotFoundLine([] { return RewardManager::instance(); }), true},
        {"PlayerData", NotFoundLine([] { return PlayerData::instance(); }), true},
        {"EventManager", NotFoundLine([] { return EventManager::instance(); }), true},
        {"GameManager", NotFoundLine([] { return GameManager::instance(); }), false},
        {"UIManager", NotFoundLine([] { return UIManager::instance(); }), false},
        {"SoundManager", NotFoundLine([] { return SoundManager::instance(); }), false},
    };
    for (const Case& c : cases) {
        const std::string prefix = std::string(c.manager) + " not found ";
        // rfind with position 0 can match at the very start and nowhere else, so this is a
        // starts-with test. Comparing it with the flag checks both ways: rows marked true must
        // have the prefix, the others must lack it.
        EXPECT_EQ(c.line.rfind(prefix, 0) == 0, c.named) << c.manager << ": " << c.line;
        EXPECT_EQ(c.line.find(" not found ") != std::string::npos, c.named) << c.manager << ": " << c.line;
        EXPECT_NE(c.line.find("  at "), std::string::npos) << c.manager << ": a stack trace follows";
    }
}

class Jar : public Util::SingletonScript<Jar> {};

TEST(SingletonScript, TheFirstInstanceStaysAndTheAccessorMakesOneWhenMissing) {
    engine::Clock clock;
    engine::Scene scene(clock);
    Jar* made = Jar::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Jar");
    EXPECT_EQ(Jar::Instance(), made);

    engine::GameObject* second = scene.CreateObject("anotherJar");
    second->AddBehaviour<Jar>();
    scene.Step();
    EXPECT_EQ(scene.Find("anotherJar"), nullptr) << "a later instance destroys its object";
    EXPECT_EQ(Jar::Instance(), made);

    scene.Destroy(&made->gameObject());
    scene.Step();
    Jar* again = Jar::Instance();
    // The new pointer is not compared with the old one: that object was destroyed, and a new one
    // could land at the same address.
    ASSERT_NE(again, nullptr);
    EXPECT_NE(scene.Find("Jar"), nullptr);
    scene.Clear();
}

TEST(Utility, TheAspectRatioIsHeightOverWidth) {
    struct Case {
        float w, h, ratio;
    };
    // 2340 / 1080 is about 2.1667 and 2048 / 1536 about 1.3333. A width of zero has to give 0, not
    // the infinity of a plain float division.
    for (const Case& c : {Case{1080, 2340, 2.1667f}, Case{1536, 2048, 1.3333f}, Case{0, 2340, 0.0f}}) {
        EXPECT_NEAR(Utility::GetAspectRatio({c.w, c.h}), c.ratio, 1e-3f) << c.w << "x" << c.h;
    }
}

TEST(MLog, FormatsPassStraightToTheEngineLogAtTheirLevel) {
    engine::Log::ClearRecent();
    MLog::LogFormat("level {0} of {1}", 3, 300);
    // Placeholders go by index, not by position: {1} takes "a" and {0} takes "b". {2} has no
    // argument and must stay in the text as written.
    MLog::LogWarningFormat("{1} before {0}, {2} kept", "b", "a");
    MLog::LogError("plain");
    const auto& lines = engine::Log::Recent();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "level 3 of 300");
    EXPECT_EQ(lines[0].level, engine::LogLevel::Log);
    EXPECT_EQ(lines[1].text, "a before b, {2} kept");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
}

TEST(DeviceID, OffThePhonesTheEnginesIdentifierIsKeptQuietly) {
    engine::Log::ClearRecent();
    // A false result does not mean that there is no identifier: custom_id must still be filled,
    // and with the engine's own value.
    EXPECT_FALSE(Util::DeviceID::GetDeviceId(true));
    EXPECT_FALSE(Util::DeviceID::custom_id.empty());
    EXPECT_EQ(Util::DeviceID::custom_id, Util::DeviceID::DeviceUniqueIdentifier()) << "stable across calls";
    EXPECT_TRUE(Util::DeviceID::android_id.empty());
    EXPECT_TRUE(engine::Log::Recent().empty()) << "silent";
}

}  // namespace
}  // namespace Qorbin::testing
