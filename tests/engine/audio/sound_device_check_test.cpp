/*
 * Checks the choice between opening a sound device and staying silent, which is made from plain
 * values, so the tests need no audio hardware. A second test covers reading the text that lists
 * the sound cards.
 */
#include "engine/audio/sound_device_check.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SoundDeviceCheck, SilenceWithoutACardOrServerAndTheUsersDriverTried) {
    struct Case {
        SoundEnvironment env;
        bool forceSilent;
        bool open;
        const char* reason;
    };
    // The order of the rows' environment is driver, card, server. A forced silence or the dummy
    // driver wins even with both card and server present, while a named real driver is tried with
    // neither.
    const Case cases[] = {
        {{"", false, false}, false, false, "no sound device"},
        {{"", true, false}, false, true, ""},
        {{"", false, true}, false, true, ""},
        {{"dummy", true, true}, false, false, "SDL_AUDIODRIVER is dummy"},
        {{"alsa", false, false}, false, true, ""},
        {{"", true, true}, true, false, "headless"},
    };
    for (const Case& c : cases) {
        SoundChoice choice = ChooseSound(c.env, c.forceSilent);
        EXPECT_EQ(choice.openDevice, c.open) << c.env.audioDriver << " card " << c.env.soundCard << " server "
                                             << c.env.soundServer << " forced " << c.forceSilent;
        EXPECT_EQ(choice.silentReason, c.reason);
    }
}

TEST(SoundDeviceCheck, CardsFileWithAndWithoutCards) {
    EXPECT_FALSE(CardsFileListsACard(""));
    EXPECT_FALSE(CardsFileListsACard("--- no soundcards ---\n"));
    EXPECT_TRUE(CardsFileListsACard(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                                    "                      HDA Intel PCH at 0xf7f10000 irq 33\n"));
}

}  // namespace
}  // namespace engine
