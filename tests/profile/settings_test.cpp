/*
 * Checks the text of the feedback mail link first, then the settings panel in a live scene. A
 * panel test opens the dialog, presses a switch, steps the scene frame by frame so the knob can
 * travel, and reads the result back from the knob, the profile and the audio engine. Audio,
 * Platform, Input, Canvas and Resources are shared by the whole process, so the fixture sets them
 * up before each panel test and puts them back after it. After a Restart() the panel's
 * surroundings must be made again with MakeScene() before Open().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/video.h"
#include "engine/resources/resources.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pass.h"
#include "profile/feedback_mail.h"
#include "profile/settings.h"
#include "profile/sound_manager.h"
#include "profile_fixture.h"
#include "ui/ui_loader.h"
#include "ui/ui_manager.h"
#include "ui/ui_prefabs.h"

namespace Qorbin::testing {
namespace {

// ---- the feedback mail ----

TEST(FeedbackMailTest, EscapingKeepsOnlyTheSafeCharactersAndSendsSpacesAsPercent20) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Escaping works byte by byte, so a character of several UTF-8 bytes gives one escape per
    // byte: è is C3 A8 and becomes %C3%A8. Both bytes of "\r\n" are kept. The set left alone is
    // not that of RFC 3986: the star stays and the tilde is escaped.
    const Case cases[] = {
        {"", ""},
        {"Crumbelle-1.0_b*", "Crumbelle-1.0_b*"},
        {"My Feedback", "My%20Feedback"},
        {"a  b", "a%20%20b"},
        {"1+1", "1%2B1"},  // a real plus stays a plus, not a space
        {"a&b", "a%26b"},
        {"why?", "why%3F"},
        {"k=v", "k%3Dv"},
        {"v:1\nD:Linux", "v%3A1%0AD%3ALinux"},
        {"\r\n", "%0D%0A"},
        {"~/%#", "%7E%2F%25%23"},
        {"cr\xC3\xA8me", "cr%C3%A8me"},             // è
        {"\xE0\xB8\x82", "%E0%B8%82"},               // Thai ข
        {"\xF0\x9F\x8D\xA9", "%F0%9F%8D%A9"},        // a donut emoji
    };
    for (const Case& c : cases) EXPECT_EQ(FeedbackMail::MyEscapeURL(c.text), c.escaped) << '"' << c.text << '"';
}

TEST(FeedbackMailTest, LinkJoinsAddressSubjectAndBody) {
    // Only subject and body are escaped. The @ of the address stays as it is, while the colon in
    // "v:1.2" becomes %3A.
    EXPECT_EQ(FeedbackMail::MailLink("help@x.example", "Hi there", "v:1.2\nD:Linux 6.1 x86_64"),
              "mailto:help@x.example?subject=Hi%20there&body=v%3A1.2%0AD%3ALinux%206.1%20x86_64");
    // The rate-us feedback body: two line breaks, a space, 21 dashes, a line break.
    EXPECT_EQ(FeedbackMail::MailLink("a@b.example", "My FeedBack About Crumbelle",
                                     "\n\n ---------------------\nv. 0.1.0"),
              "mailto:a@b.example?subject=My%20FeedBack%20About%20Crumbelle"
              "&body=%0A%0A%20---------------------%0Av.%200.1.0");
    // The body comes back with a real line break, because MailLink does the escaping. Text escaped
    // beforehand would be escaped twice, with %0A turning into %250A.
    EXPECT_EQ(FeedbackMail::SupportBody("0.3.1", "Android 14"), "v:0.3.1\nD:Android 14");
}

// ---- the panel ----

class SettingsTest : public ProfileTest {
protected:
    // The base constructor has already built the scene and the profile, so MakeScene() can add to
    // them.
    SettingsTest() {
        engine::Resources::SetCurrent(&resources);
        engine::Canvas::SetScreenSize({1080, 2340});
        engine::PlatformSettings platform;
        platform.headless = true;
        engine::Platform::Get().Configure(platform);
        engine::Audio::Get().SetMasterVolume(1);
        MakeScene();
    }
    // Runs before the base class ends the run, so the scene still exists here. The current
    // Resources pointer is cleared because the member it points to dies right after this body.
    ~SettingsTest() override {
        engine::Audio::Get().StopMusic();
        engine::Audio::Get().SetMasterVolume(1);
        engine::Platform::Get().Reset();
        engine::Input::Get().Reset();
        engine::Canvas::SetScreenSize({0, 0});
        engine::Resources::SetCurrent(nullptr);
    }

    // Restart() builds a new scene that holds only the profile and its managers, so this has to
    // run again after it. It also renews `ui`, which would otherwise point into the destroyed
    // scene.
    void MakeScene() {
        engine::Input::Get().Reset();
        scene->CreateObject("EventSystem")->AddBehaviour<engine::EventSystem>();
        ui = scene->CreateObject("UIManager")->AddBehaviour<UIManager>();
        scene->CreateObject("SoundManager")->AddBehaviour<SoundManager>();
        UILoader::RegisterTemplate(*scene);
        Settings::RegisterTemplate(*scene);
    }
    // Opens the panel the way the HUD does (on the dialog canvas), and lets its first frame pass.
    Settings* Open() {
        // EXPECT_NE records a failure without stopping the test, so each pointer is checked before
        // use and a failed opening returns null.
        UILoader* loader = UILoader::Instance();
        engine::GameObject* object = loader ? loader->PushDialog(UIPrefabs::settings) : nullptr;
        EXPECT_NE(object, nullptr);
        Settings* settings = object ? object->GetBehaviour<Settings>() : nullptr;
        if (settings) settings->AppearAnim();
        scene->Step();
        return settings;
    }
    void Run(float seconds) {
        // Steps are 1/60 s, and the half rounds to the nearest frame so that a product just under
        // a whole number loses none. 0.1 s gives 6 frames and 0.15 s gives 9, together the 15
        // frames of 0.25 s.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) scene->Step();
    }
    // A finger down and up on the centre of `object` within one frame.
    void Tap(engine::GameObject* object) {
        // The centre is read at the moment of the tap, so a moving knob is hit where it is now.
        // Each tap also costs one frame of scene time.
        engine::Vec2 centre = object->GetBehaviour<engine::RectTransform>()->GetScreenRect().center();
        engine::Input::Get().PointerDown(centre);
        engine::Input::Get().PointerUp();
        scene->Step();
        engine::Input::Get().EndFrame();
    }
    // The button belongs to the knob's parent; the knob is only the part that slides.
    static engine::Button* ButtonOf(engine::GameObject* knob) { return knob->parent()->GetBehaviour<engine::Button>(); }
    static float X(engine::GameObject* knob) { return knob->transform().localPosition().x; }

    engine::Resources resources{{CRUMBELLE_ASSETS_DIR}};
    UIManager* ui = nullptr;
};

TEST_F(SettingsTest, OpensWithTheVersionAndTheKnobsOnTheSideOfTheStoredRates) {
    Profile().SetSoundRate(0);
    Settings* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->txtVersion->text(), "v: " + engine::Platform::version());
    EXPECT_FLOAT_EQ(s->soundRate, 0);
    EXPECT_FLOAT_EQ(s->musicRate, 1);
    // The music knob, left on, gives the reference position. The two sides mirror each other
    // around x = 0, so no pixel value is fixed here.
    const float on = X(s->musicSwitch.Get());
    EXPECT_GT(on, 0);
    EXPECT_FLOAT_EQ(X(s->soundSwitch.Get()), -on);
    EXPECT_FLOAT_EQ(s->soundSwitch->transform().localPosition().y, s->musicSwitch->transform().localPosition().y);
    EXPECT_EQ(s->soundIcon->sprite(), "Sprites/Icons/sound_off");
    EXPECT_EQ(s->musicIcon->sprite(), "Sprites/Icons/music_on");

    Run(Settings::kAppearSeconds);
    EXPECT_FLOAT_EQ(s->bg->transform().localScale().x, 1);
}

TEST_F(SettingsTest, SoundSwitchMutesWhenTheKnobArrivesAndIgnoresASecondTapMeanwhile) {
    Settings* s = Open();
    engine::GameObject* knob = s->soundSwitch.Get();
    engine::Button* button = ButtonOf(knob);
    const float on = X(knob);

    button->Press();
    Run(0.1f);
    EXPECT_FALSE(button->interactable());
    EXPECT_FLOAT_EQ(engine::Audio::Get().masterVolume(), 1) << "the volume changes when the knob arrives";
    button->Press();  // the second tap
    // This call goes around the button, so a disabled button is not enough: the switch itself must
    // ignore a request while the knob moves.
    s->SwitchSound(true);
    Run(0.15f);
    EXPECT_TRUE(button->interactable());
    EXPECT_FLOAT_EQ(X(knob), -on) << "one move to the mirror, not back again";
    EXPECT_FLOAT_EQ(s->soundRate, 0);
    EXPECT_FLOAT_EQ(Profile().GetSoundRate(), 0);
    EXPECT_FLOAT_EQ(engine::Audio::Get().masterVolume(), 0);
    EXPECT_FLOAT_EQ(X(s->musicSwitch.Get()), on) << "the other switch stays";

    button->Press();
    Run(0.25f);
    EXPECT_FLOAT_EQ(X(knob), on);
    EXPECT_FLOAT_EQ(engine::Audio::Get().masterVolume(), 1);
    EXPECT_FLOAT_EQ(Profile().GetSoundRate(), 1);
}

TEST_F(SettingsTest, FingerTapsOnAKnobReachItsSwitchOnceWhileItMoves) {
    Settings* s = Open();
    Run(Settings::kAppearSeconds);
    engine::GameObject* knob = s->soundSwitch.Get();
    const float on = X(knob);
    // The tap lands on the knob but has to reach the button on its parent. By the second tap 4
    // frames have passed, too few for the knob to arrive; if that tap counted, the knob would not
    // end at -on.
    Tap(knob);
    Run(0.05f);
    Tap(knob);  // the knob is still on its way
    Run(0.25f);
    EXPECT_FLOAT_EQ(X(knob), -on);
    EXPECT_FLOAT_EQ(engine::Audio::Get().masterVolume(), 0);
    Tap(knob);
    Run(0.25f);
    EXPECT_FLOAT_EQ(X(knob), on);
    EXPECT_FLOAT_EQ(engine::Audio::Get().masterVolume(), 1);
}

TEST_F(SettingsTest, MusicSwitchFlipsTheStoredMusicRateOnly) {
    // Creating the manager in MakeScene() is not relied on to start the loop; Initialize() reads
    // the profile and does it.
    SoundManager::instance()->Initialize();
    EXPECT_TRUE(engine::Audio::Get().music().playing);
    Settings* s = Open();
    ButtonOf(s->musicSwitch.Get())->Press();
    Run(0.1f);
    EXPECT_TRUE(engine::Audio::Get().music().playing) << "the music stops when the knob arrives";
    Run(0.15f);
    EXPECT_FLOAT_EQ(Profile().GetMusicRate(), 0);
    EXPECT_FALSE(engine::Audio::Get().music().playing);
    EXPECT_FLOAT_EQ(engine::Audio::Get().masterVolume(), 1);
    EXPECT_EQ(s->musicIcon->sprite(), "Sprites/Icons/music_off");

    // Switched on again, the loop plays again.
    ButtonOf(s->musicSwitch.Get())->Press();
    Run(0.25f);
    EXPECT_TRUE(engine::Audio::Get().music().playing);
    // Leaves the rate at 0 (1, 0, 1, 0 over the three presses). A new profile starts at 1, so only
    // a stored 0 proves that the rate was loaded.
    ButtonOf(s->musicSwitch.Get())->Press();
    Run(0.25f);

    // The panel opened again after a restart shows the stored music rate.
    Profile().SavePlayerData();
    // Restart() does not save, hence the explicit save before it. It also destroys the scene, so
    // `s` must not be used from here on.
    Restart();
    MakeScene();
    Settings* again = Open();
    EXPECT_FLOAT_EQ(again->musicRate, 0);
    EXPECT_LT(X(again->musicSwitch.Get()), 0);
}

TEST_F(SettingsTest, SupportButtonOpensTheFeedbackMailToTheConfiguredAddress) {
    // settings() hands out the shared settings by reference, so this copy is what restores them.
    // The checks in between are EXPECTs, which let the test run on to the restore.
    FeedbackSettings saved = FeedbackMail::settings();
    FeedbackMail::settings().supportMail = "team@bakery.example";
    Settings* s = Open();
    s->SupportOnClick();
    const std::string body = "v:" + engine::Platform::version() + "\nD:" + engine::Platform::Get().operatingSystem();
    EXPECT_EQ(engine::Platform::Get().lastOpenedUrl(),
              "mailto:team@bakery.example?subject=My%20Feedback%20About%20Crumbelle&body=" +
                  FeedbackMail::MyEscapeURL(body));
    // In a mailto link a plus is a literal plus, so form-style escaping would show "My+Feedback"
    // to the reader.
    EXPECT_EQ(engine::Platform::Get().lastOpenedUrl().find('+'), std::string::npos);
    EXPECT_EQ(engine::Platform::Get().lastOpenedUrl().find(' '), std::string::npos);
    FeedbackMail::settings() = saved;
    EXPECT_EQ(FeedbackMail::settings().supportMail, "support@crumbelle.example");
}

TEST_F(SettingsTest, CloseBlocksClicksUntilTheBodyHasShrunkThenThePanelGoes) {
    Settings* s = Open();
    Run(Settings::kAppearSeconds);
    // `s` dangles once the panel is destroyed. The handle turns null instead, so it can still be
    // asked at the end.
    engine::Handle<engine::GameObject> root(&s->gameObject());
    s->CloseMenu();
    // A second close during the shrink must not leave the click block on after the panel has gone.
    s->CloseMenu();
    EXPECT_TRUE(ui->clickBlockActive);
    Run(0.1f);
    EXPECT_TRUE(ui->clickBlockActive);
    // The plain ease-out: most of the shrink in the first 0.1 s.
    EXPECT_LT(s->bg->transform().localScale().x, 0.5f);
    Run(0.2f);
    EXPECT_FALSE(ui->clickBlockActive);
    EXPECT_EQ(root.Get(), nullptr);
}

// Renders the open panel on the headless backend; set CRUMBELLE_SHOT_DIR to keep the picture.
TEST_F(SettingsTest, OpenPanelDrawsItsBodyOverTheDimmedScreen) {
    auto video = engine::Video::CreateHeadless({.width = 540, .height = 1170});
    ASSERT_TRUE(video);
    // Half of the fixture's 1080 x 2340 in both directions, so the proportions stay the same. It
    // is set before Open() so that the panel is laid out for the size being drawn.
    engine::Canvas::SetScreenSize(video->size());
    engine::UiPass pass(*scene);
    Profile().SetMusicRate(0);  // one switch of each kind
    Settings* s = Open();
    Run(Settings::kAppearSeconds);
    ASSERT_NE(s, nullptr);
    engine::RenderPipeline::Get().Render(video->renderer());
    if (const char* dir = std::getenv("CRUMBELLE_SHOT_DIR")) {
        EXPECT_TRUE(video->Screenshot(std::string(dir) + "/settings_panel.png"));
    }

    // The limits are sums of three channels: below 0.9 means under 0.3 on average, above 2.4 means
    // over 0.8. The corner lies outside the body, and x = 270 is the middle of the 540 wide
    // picture.
    const engine::Color corner = video->ReadPixel(10, 10);
    const engine::Color body = video->ReadPixel(270, 450);  // between the support button and the version
    EXPECT_LT(corner.r + corner.g + corner.b, 0.9f) << "the backdrop dims the screen";
    EXPECT_GT(body.r + body.g + body.b, 2.4f) << "the cream body is drawn in the middle";
}

}  // namespace
}  // namespace Qorbin::testing
