// Local notifications: what is scheduled is kept in the prefs folder across a
// restart, an id scheduled again replaces the earlier one, what fell due while
// the game was closed counts as delivered, and clearing keeps tomorrow's reminders.
#include "services/notifications/NotificationsWrapper.h"

#include "ServicesFixture.h"

namespace services_test {
namespace {

// Schedules and clears reminders through NotificationsWrapper and reads the outcome from the lists
// of NotificationsStandIn. Time is the second argument of StartGame, in seconds, so a test moves
// the clock by starting the game again with a later value and never waits. Such a start on the
// prefs folder reads the kept file back, and entries whose time has passed then turn up as
// delivered.
constexpr double kStart = 1.7e9;

class NotificationsTest : public ServicesTest {
protected:
    sdk::NotificationsStandIn& Plugin() { return Sdks().notifications(); }
    // Keeps the order of the list, so the tests can check the order of firing too.
    std::vector<int> Ids(const std::vector<sdk::LocalNotification>& list) {
        std::vector<int> ids;
        for (auto& n : list) ids.push_back(n.id);
        return ids;
    }
};

TEST_F(NotificationsTest, ScheduledNotificationsAreKeptAcrossARestart) {
    StartGame(true, kStart);
    EXPECT_EQ(NotificationsWrapper::ScheduleLocalNotification(1, "Grumbold", "Your daily bonus is ready. Get it!", 86400,
                                                              true, true),
              1);
    EXPECT_EQ(NotificationsWrapper::ScheduleLocalNotification(3, "Test Local", "Test local notification", 10, true, false),
              3);
    // Copied by value, so the earlier list can still be compared once the game has been started
    // again.
    const auto before = Plugin().scheduled();

    // Five seconds on, before the nearer of the two falls due at 10, so both are still scheduled.
    StartGame(true, kStart + 5);
    const auto& after = Plugin().scheduled();
    ASSERT_EQ(Ids(after), (std::vector<int>{3, 1}));  // by the time they fire
    EXPECT_TRUE(after == before) << "every field reads back as written";
    // The delay becomes an absolute time when scheduling; the start five seconds later does not
    // shift it.
    EXPECT_EQ(after[1].fireAt, static_cast<std::int64_t>(kStart) + 86400);
    EXPECT_EQ(after[1].message, "Your daily bonus is ready. Get it!");
    EXPECT_EQ(after[1].channel, "default");
    EXPECT_EQ(after[1].color, (std::array<int, 4>{255, 68, 68, 255}));
    EXPECT_TRUE(after[1].vibrate);
    EXPECT_FALSE(after[1].lights);
}

TEST_F(NotificationsTest, AnIdScheduledAgainReplacesTheEarlierOneAndBadgesChangeNothing) {
    StartGame(true, kStart);
    NotificationsWrapper::ScheduleLocalNotification(1, "Grumbold", "first", 86400, true, true);
    auto withBadge = Plugin().scheduled().at(0);
    // Only the last argument differs from the first call, and the stored entry comes out equal.
    NotificationsWrapper::ScheduleLocalNotification(1, "Grumbold", "first", 86400, true, false);
    ASSERT_EQ(Plugin().scheduled().size(), 1u);
    EXPECT_EQ(Plugin().scheduled()[0], withBadge);
    EXPECT_EQ(Plugin().calls(), (std::vector<std::string>{"Schedule 1 86400", "Schedule 1 86400"}));
}

TEST_F(NotificationsTest, WhatFellDueWhileTheGameWasClosedIsDelivered) {
    StartGame(true, kStart);
    NotificationsWrapper::ScheduleLocalNotification(3, "Test Local", "Test local notification", 10, true, false);
    NotificationsWrapper::ScheduleLocalNotification(1, "Grumbold", "bonus", 86400, true, true);

    // An hour on is past the 10 seconds of id 3 but short of the 86400 of id 1.
    StartGame(true, kStart + 3600);
    EXPECT_EQ(Ids(Plugin().scheduled()), std::vector<int>{1});
    EXPECT_EQ(Ids(Plugin().delivered()), std::vector<int>{3});

    // Resuming clears the tray; the reminder set for tomorrow stays.
    NotificationsWrapper::ClearAll();
    StartGame(true, kStart + 3601);
    EXPECT_TRUE(Plugin().delivered().empty());
    EXPECT_EQ(Ids(Plugin().scheduled()), std::vector<int>{1});
}

TEST_F(NotificationsTest, ClearWithdrawsOneScheduledNotification) {
    StartGame(true, kStart);
    NotificationsWrapper::ScheduleLocalNotification(1, "Grumbold", "bonus", 86400, true, true);
    NotificationsWrapper::ScheduleLocalNotification(2, "Grumbold", "fuel", 600, true, false);
    NotificationsWrapper::Clear(2);
    // Nothing was scheduled under 7; clearing it must leave the others alone.
    NotificationsWrapper::Clear(7);
    // One second after id 2 would have fired: had it survived Clear, it would now be listed as
    // delivered.
    StartGame(true, kStart + 601);
    EXPECT_EQ(Ids(Plugin().scheduled()), std::vector<int>{1});
    EXPECT_TRUE(Plugin().delivered().empty());
}

TEST_F(NotificationsTest, AnUnreadableFileStartsEmptyAndIsReplacedByTheNextSchedule) {
    // JSON cut off in the middle of an entry.
    WriteText(Folder() / sdk::NotificationsStandIn::kFileName, "{\"scheduled\": [ {\"id\": 1");
    StartGame(true, kStart);
    EXPECT_TRUE(Plugin().scheduled().empty());
    ASSERT_EQ(warnings.size(), 1u);
    NotificationsWrapper::ScheduleLocalNotification(1, "Grumbold", "bonus", 86400, true, true);
    StartGame(true, kStart);
    EXPECT_EQ(Ids(Plugin().scheduled()), std::vector<int>{1});
    // Still the one warning from the first start, so the rewritten file was read without
    // complaint.
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace services_test
