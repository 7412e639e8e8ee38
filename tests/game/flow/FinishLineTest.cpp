/*
 * Drives a finish line by hand: each racer's collider is passed straight to OnTriggerEnter, with
 * no physics step in between. The fixture builds one player and three bots, and its event
 * subscriptions write into `places` and `botEvents`, which the tests then read. The parameterised
 * test replays an order of crossings written as a string, while the last test repeats entries to
 * show that a racer counts once.
 */
#include "game/flow/FinishLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "game/penguin/BotPenguin.h"
#include "game/penguin/PlayerPenguin.h"

namespace {

// A finish line and racers whose tagged colliders sit on a child of the penguin.
class FinishFixture {
 public:
  // Both subscriptions are in place before the scene starts and before any crossing, so no event
  // can be missed. The lambdas hold `this`, so a fixture must stay where it was built and not be
  // copied.
  FinishFixture() {
    scene.GetLog().SetEcho(false);
    line = &scene.CreateObject("Finish").AddComponent<FinishLine>();
    player = Racer<PlayerPenguin>("Player", playerCollider);
    for (int i = 0; i < 3; ++i) bots.push_back(Racer<BotPenguin>("Bot", botColliders[i]));
    line->PlayerReachedFinishEvent.Subscribe([this](int place) { places.push_back(place); });
    line->BotReachedFinishEvent.Subscribe([this](BotPenguin*) { ++botEvents; });
    scene.Start();
  }

  // The collider pointer comes back through the reference, since the tests need it for
  // OnTriggerEnter while the return value is the penguin. The tag goes on the child that holds the
  // collider as well as naming the root.
  template <class T>
  T* Racer(const char* tag, engine::Collider*& collider) {
    engine::SceneObject& root = scene.CreateObject(tag);
    T* penguin = &root.AddComponent<T>();
    engine::SceneObject& child = scene.CreateObject("Collider", &root.GetTransform());
    child.SetTag(tag);
    collider = &child.AddComponent<engine::SphereCollider>();
    return penguin;
  }

  engine::Scene scene;
  FinishLine* line = nullptr;
  PlayerPenguin* player = nullptr;
  engine::Collider* playerCollider = nullptr;
  std::vector<BotPenguin*> bots;
  engine::Collider* botColliders[3] = {};
  std::vector<int> places;
  int botEvents = 0;
};

struct CrossingCase {
  const char* name;
  // The order of crossings: 'P' the player, '0'..'2' a bot.
  std::string order;
  // One more than the number of bots in before the player: "01P2" has two bots ahead, so the place
  // is 3.
  int place;
  // Whether each crossing was told it finished first, in crossing order.
  std::vector<bool> first;
};

class FinishLineOrder : public testing::TestWithParam<CrossingCase> {};

TEST_P(FinishLineOrder, ThePlaceAndTheFirstFlagsFollowTheCrossingOrder) {
  const CrossingCase& c = GetParam();
  FinishFixture race;
  std::vector<bool> toldFirst;
  for (char who : c.order) {
    if (who == 'P') {
      // Read before the crossing is reported, because the crossing itself changes the answer for
      // whoever comes next.
      const bool first = race.line->HasPlayerFinishedFirst();
      race.line->OnTriggerEnter(*race.playerCollider);
      toldFirst.push_back(first);
    } else {
      const bool first = race.line->HasBotFinishedFirst();
      race.line->OnTriggerEnter(*race.botColliders[who - '0']);
      toldFirst.push_back(first);
    }
  }
  // One entry means the player's event fired exactly once, and it makes reading places[0] valid.
  ASSERT_EQ(race.places.size(), 1u);
  EXPECT_EQ(race.places[0], c.place);
  EXPECT_EQ(toldFirst, c.first);
}

INSTANTIATE_TEST_SUITE_P(Crossings, FinishLineOrder,
                         testing::Values(CrossingCase{"PlayerFirst", "P012", 1, {true, false, false, false}},
                                         CrossingCase{"TwoBotsBefore", "01P2", 3, {true, false, false, false}},
                                         CrossingCase{"AllBotsBefore", "201P", 4, {true, false, false, false}},
                                         CrossingCase{"BotAfterPlayerIsNeverFirst", "P0", 1, {true, false}}),
                         [](const testing::TestParamInfo<CrossingCase>& info) { return std::string(info.param.name); });

TEST(FinishLine, ABotEnteringTwiceIsCountedAndToldOnceAndThePlayersLaterEntriesAreIgnored) {
  FinishFixture race;
  race.line->OnTriggerEnter(*race.botColliders[0]);
  race.line->OnTriggerEnter(*race.botColliders[0]);
  EXPECT_EQ(race.botEvents, 1);
  EXPECT_EQ(race.line->FinishedBotCount(), 1);
  // Bot 0 counts once despite its two entries, so the player's place is 1 + 1 = 2. The second
  // player entry must add nothing to `places`.
  race.line->OnTriggerEnter(*race.playerCollider);
  race.line->OnTriggerEnter(*race.playerCollider);
  EXPECT_EQ(race.places, std::vector<int>{2});
  EXPECT_TRUE(race.player->IsInRace());
}

}  // namespace
