/*
 * Exercises the Platform singleton: choosing the culture, opening URLs headless, describing the
 * app, passing lifecycle events to a scene and setting the frame rate. Tests configure it first
 * and then read it back or watch its effect on a scene, clock or log. The singleton and the
 * environment variables are shared by the whole process, so the fixture restores both.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

TEST(CultureTest, NormalizesLocaleNames) {
    struct Case {
        const char* raw;
        const char* culture;
    };
    // The encoding after the dot and the modifier after @ are cut, underscores become hyphens and
    // a two-letter region is upper-cased, so sr_RS@latin gives sr-RS. Names with no usable
    // language, such as C, POSIX or 1234, fall back to en-US.
    const Case cases[] = {
        {"en_US.UTF-8", "en-US"}, {"th_TH", "th-TH"},       {"C", "en-US"},
        {"C.UTF-8", "en-US"},     {"POSIX", "en-US"},       {"", "en-US"},
        {"pt-br", "pt-BR"},       {"de", "de"},             {"sr_RS@latin", "sr-RS"},
        {"zh_Hans_CN", "zh-Hans-CN"}, {"es_419", "es-419"}, {"1234", "en-US"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::NormalizeCulture(c.raw), c.culture) << '"' << c.raw << '"';
    }
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Get().Reset(); }
    void TearDown() override {
        Platform::Get().Reset();
        // Environment variables outlive the test, and a leftover LC_ALL would change the culture
        // seen by later ones.
        unsetenv("LC_ALL");
        unsetenv("LANG");
    }
};

TEST_F(PlatformTest, LocaleOptionWinsOverTheEnvironment) {
    setenv("LC_ALL", "", 1);  // empty values are skipped
    setenv("LANG", "th_TH.UTF-8", 1);
    EXPECT_EQ(Platform::CultureFromEnvironment(), "th-TH");
    // Once it has a value, LC_ALL beats LANG, which still says th_TH.
    setenv("LC_ALL", "fr_FR", 1);
    EXPECT_EQ(Platform::CultureFromEnvironment(), "fr-FR");

    Platform::Get().Configure({});
    EXPECT_EQ(Platform::Get().deviceCulture(), "fr-FR");
    PlatformSettings s;
    s.locale = "en_GB";
    // LC_ALL is still fr_FR at this point, so en-GB can come only from the option.
    Platform::Get().Configure(s);
    EXPECT_EQ(Platform::Get().deviceCulture(), "en-GB");
}

TEST_F(PlatformTest, HeadlessOpenUrlOnlyLogsTheUrl) {
    PlatformSettings s;
    s.headless = true;
    Platform::Get().Configure(s);
    const std::string url = "mailto:help@example.com?subject=Feedback";
    EXPECT_TRUE(Platform::Get().OpenURL(url));
    EXPECT_EQ(Platform::Get().lastOpenedUrl(), url);
    // An assertion rather than an expectation, because calling back() on an empty container is
    // undefined.
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_EQ(Log::Recent().back().text, "Open URL: " + url);
}

TEST_F(PlatformTest, DescribesTheApp) {
    EXPECT_EQ(Platform::version(), CRUMBELLE_VERSION);
    EXPECT_FALSE(Platform::Get().platformName().empty());
    EXPECT_FALSE(Platform::Get().operatingSystem().empty());
    // Nothing in this test sets a screen size, so this is the default portrait size.
    EXPECT_EQ(Platform::Get().screenSize(), Vec2(1080, 2340));
}

// Records the lifecycle callbacks as words in the order they arrive, so one comparison checks
// order, count and direction.
class LifecycleProbe : public Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(PlatformTest, DeliversLifecycleChangesToTheSceneOnce) {
    Clock clock;
    Scene scene(clock);
    auto* probe = scene.CreateObject("probe")->AddBehaviour<LifecycleProbe>();
    scene.Step();
    PlatformEvents events;
    // Minimizing sends hidden, minimized and background together: one pause.
    events.lifecycle = {AppEvent::FocusLost, AppEvent::Pause, AppEvent::Pause, AppEvent::Resume,
                        AppEvent::FocusGained, AppEvent::FocusGained, AppEvent::Quit};
    events.quitRequested = true;
    Platform::Get().Deliver(events, scene);
    Platform::Get().NotifyQuit(scene);  // the loop's exit does not repeat it
    // Seven events become five calls: the second Pause and the second FocusGained change nothing
    // and are dropped. The state starts as focused and running, otherwise the first blur would not
    // be reported.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_TRUE(Platform::Get().quitting());
}

TEST_F(PlatformTest, TargetFrameRateReachesTheClock) {
    Clock clock;
    Scene scene(clock);
    // The clock is not passed in; the rate reaches it through the scene built on it, so that scene
    // must exist before the call.
    Platform::Get().SetTargetFrameRate(30);
    EXPECT_EQ(clock.targetFrameRate(), 30);
    EXPECT_EQ(Platform::Get().targetFrameRate(), 30);
}

}  // namespace
}  // namespace engine
