// Notifications: order, removal by id, and listeners that change the list while it runs.

#include "services/event.h"

#include <gtest/gtest.h>

#include <string>

namespace Qorbin::Util {
namespace {

TEST(EventTest, ListenersRunInOrderAndLeaveByTheirId) {
    Event e;
    std::string calls;
    Event::Id a = e.Add([&] { calls += 'a'; });
    e.Add([&] { calls += 'b'; });
    Event::Id c = e.Add([&] { calls += 'c'; });
    e.Invoke();
    e.Remove(a);
    e.Remove(a);     // twice: nothing
    e.Remove(9999);  // unknown: nothing
    e();
    e.Remove(c);
    e.Invoke();
    EXPECT_EQ(calls, "abcbcb");
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, ChangesDuringAnInvokeAreSafe) {
    Event e;
    std::string calls;
    Event::Id second = 0;
    Event::Id self = 0;
    // The first listener removes itself and the second, and adds a new one.
    self = e.Add([&] {
        calls += '1';
        e.Remove(self);
        e.Remove(second);
        e.Add([&] { calls += 'n'; });
    });
    second = e.Add([&] { calls += '2'; });
    e.Add([&] { calls += '3'; });
    e.Invoke();
    EXPECT_EQ(calls, "13") << "a listener removed meanwhile is skipped; a new one waits";
    e.Invoke();
    EXPECT_EQ(calls, "133n");
}

}  // namespace
}  // namespace Qorbin::Util
