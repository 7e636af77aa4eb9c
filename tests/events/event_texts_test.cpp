// The collection events' description names the event's own collectible, as
// many as the count says, whatever picture the calendar gives it.

#include <gtest/gtest.h>

#include <string>

#include "events/delicious_week_dialog.h"
#include "events/timed_event.h"

namespace Qorbin {
namespace {

TEST(CollectibleName, ComesFromThePictureInTheCountsNumber) {
    struct Case {
        const char* sprite;
        int count;
        const char* expected;
    } cases[] = {
        {"Sprites/Events/macaron", 1, "macaron"},
        {"Sprites/Events/macaron", 3, "macarons"},
        {"Sprites/Events/cupcake", 2, "cupcakes"},
        {"Sprites/Events/cupcake", 0, "cupcakes"},
        {"Sprites/Events/Peach_Tart", 2, "peach tarts"},
        {"Sprites/Events/box", 2, "boxes"},
        {"Sprites/Events/peach", 4, "peaches"},
        {"defaultCollectibleSprite", 2, "items"},  // a calendar that names no picture
        {"", 1, "item"},
        {"Sprites/Events/", 1, "item"},
        {"Sprites/Events/cup2", 2, "items"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollectibleName(c.sprite, c.count), c.expected) << c.sprite << " x" << c.count;
    }
}

TEST(EventDescription, AsksForTheEventsOwnCollectible) {
    TimedEvent event;
    event.collectibleSprite = "Sprites/Events/macaron";
    event.eventStepData = {EventStepData{3, {}}, EventStepData{6, {}}};
    event.progress = 2;
    EXPECT_EQ(EventDescription(event), "Collect 1 more macaron to win the next reward!");
    event.progress = 0;
    EXPECT_EQ(EventDescription(event), "Collect 3 more macarons to win the next reward!");
}

}  // namespace
}  // namespace Qorbin
