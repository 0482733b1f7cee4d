/*
 * Tests switching and unlocking against a fake progress service that counts saves. The fixture
 * writes events and game-loop entries into one journal, so a single comparison proves both that
 * they happened and in which order. Separate cases replace the record under the service and use it
 * before Initialize.
 */
#include "track/GameLocationService.h"

#include <gtest/gtest.h>

#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Data::LocationType;

class GameLocationServiceTest : public ::testing::Test {
protected:
    // Starts in SkyCity at level 14 with Port locked, and subscribes only after Initialize,
    // because the handlers ask the service for its current location.
    GameLocationServiceTest()
    {
        location().Current = LocationType::SkyCity;
        location().All = {{LocationType::SkyCity, 14}};
        service.Initialize();
        changed = service.Changed.Subscribe([this] { journal.push_back("changed:" + Name()); });
        unlocked = service.Unlocked.Subscribe([this] { journal.push_back("unlocked:" + Name()); });
    }

    Data::LocationProgress& location() { return progress.progress.Location; }
    // Read when the event fires, so a journal entry shows the location that subscribers see at
    // that moment.
    std::string Name() const { return std::string(Data::ToString(service.Current())); }

    Testing::FakeProgressService progress;
    std::vector<std::string> journal;
    // Declared after progress and journal, which its callback uses. The callback records the save
    // count on entry, which shows whether the save came first.
    GameLocationService service{
        progress, [this] { journal.push_back("loop:saves=" + std::to_string(progress.saves)); }};
    // The subscriptions are declared after the service, so they are released before it is
    // destroyed.
    Engine::Subscription changed;
    Engine::Subscription unlocked;
};

TEST_F(GameLocationServiceTest, SwitchingNeedsPortUnlocked)
{
    service.Switch();
    EXPECT_EQ(service.Current(), LocationType::SkyCity);
    EXPECT_FALSE(service.IsPortUnlocked());
    EXPECT_EQ(progress.saves, 0);
    EXPECT_TRUE(journal.empty()) << "nothing raised, the game state untouched";
}

TEST_F(GameLocationServiceTest, UnlockOpensPortOnceWithoutMovingThePlayer)
{
    service.UnlockPortLocation();
    EXPECT_TRUE(service.IsPortUnlocked());
    EXPECT_EQ(service.Current(), LocationType::SkyCity);
    EXPECT_EQ(location().All.back(), (Data::LocationLevel{LocationType::Port, 1}));
    EXPECT_EQ(progress.saves, 1);

    // A repeated unlock must be silent: still one save, two locations and one journal entry.
    service.UnlockPortLocation();
    EXPECT_EQ(progress.saves, 1);
    EXPECT_EQ(location().All.size(), 2u);
    EXPECT_EQ(journal, std::vector<std::string>{"unlocked:SkyCity"});
}

TEST_F(GameLocationServiceTest, SwitchSavesThenTellsThenRebuildsTheRace)
{
    service.UnlockPortLocation();
    journal.clear();
    service.Switch();
    // The unlock made save 1 and the switch save 2, so "saves=2" proves that the record was saved
    // before the loop was entered.
    EXPECT_EQ(journal, (std::vector<std::string>{"changed:Port", "loop:saves=2"}));
    service.Switch();
    EXPECT_EQ(service.Current(), LocationType::SkyCity);
    // Port was opened at level 1, so reading 14 after the return shows that the level follows the
    // current location.
    EXPECT_EQ(location().Level(), 14) << "each location keeps its level";
}

TEST_F(GameLocationServiceTest, SwitchFromNoLocationGoesToSkyCity)
{
    // Port is unlocked directly in the record, since Switch would otherwise return at its lock
    // check and leave Undefined in place.
    location().UnlockLocation(LocationType::Port, 1);
    location().Current = LocationType::Undefined;
    service.Switch();
    EXPECT_EQ(service.Current(), LocationType::SkyCity);
}

TEST(GameLocationServiceReloadTest, AReloadedPlayerRecordIsTheOneReadAndChanged)
{
    Testing::ReloadingProgressService progress(Testing::RecordAt(LocationType::SkyCity, 14));
    GameLocationService service(progress, {});
    service.Initialize();
    EXPECT_FALSE(service.IsPortUnlocked());

    // The record is loaded again (the old one is freed): the service answers
    // from the new record and changes it, not the one it replaced.
    progress.Reload(Testing::RecordAt(LocationType::Port, 2));
    EXPECT_TRUE(service.IsPortUnlocked());
    EXPECT_EQ(service.Current(), LocationType::Port);
    // Starting from Port, this must write SkyCity into the reloaded record, which the next line
    // reads through the progress service.
    service.Switch();
    EXPECT_EQ(progress.Progress().Location.Current, LocationType::SkyCity);
}

TEST(GameLocationServiceUseTest, UseBeforeInitializeIsAProgrammingError)
{
    Testing::FakeProgressService progress;
    // An empty callback is allowed; here the throw comes from the missing Initialize call.
    GameLocationService service(progress, {});
    EXPECT_THROW(service.Current(), std::logic_error);
}

} // namespace
} // namespace CodeBase::Logic::Track
