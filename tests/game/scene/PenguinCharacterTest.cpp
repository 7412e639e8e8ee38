/*
 * Feeds hand-built collisions and stuns straight to a penguin in a running race, then steps frames
 * and reads its speed, drag, stun, input and place on the road. A contact goes in through
 * OnCollisionEnter, so no test waits for the physics to bring two bodies together. Effects that
 * come at once are checked before the next frame, timed ones after a counted number of frames at
 * 60 a second. Each case builds its own fixture, because a stun or a bump cooldown left from an
 * earlier contact would change the answer.
 */
#include "game/penguin/PenguinCharacter.h"

#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/Spline.h"
#include "game/flow/LevelEnvironment.h"
#include "game/input/AbstractInputController.h"
#include "game/penguin/PenguinMovementController.h"

namespace {

// A started race with one bot, and a tagged static object to bump into.
class ContactFixture : public RaceFixture {
 public:
  ContactFixture() : RaceFixture(1) {
    Frames(31);
    Press();
    // Past two seconds of game time: the bump cooldown counts from the start of the game.
    Frames(100);
    // The tag tells the two kinds of contact apart: the rock needs a hard enough impulse, the bank
    // crashes the penguin even with none. Both are made once the race is running.
    obstacle = &scene.CreateObject("Rock");
    obstacle->SetTag("Obstacle");
    obstacleCollider = &obstacle->AddComponent<engine::BoxCollider>();
    snow = &scene.CreateObject("Bank");
    snow->SetTag("SnowGround");
    snowCollider = &snow->AddComponent<engine::BoxCollider>();
  }
  PenguinCharacter& Player() { return *built.characters[0]; }
  PenguinCharacter& Bot() { return *built.characters[1]; }

  // A null body stands for a static object. The one contact point lies at the player's own
  // position, and contactCount must be 1 for it to count.
  engine::Collision With(engine::SceneObject& object, engine::Collider& collider, engine::RigidBody* body,
                         engine::vec3 impulse = engine::vec3(0.0f)) {
    engine::Collision c;
    c.sceneObject = &object;
    c.collider = &collider;
    c.rigidBody = body;
    c.impulse = impulse;
    c.contactCount = 1;
    c.contacts[0].point = Player().GetTransform().GetPosition();
    return c;
  }
  // The impulse stays zero, so in these tests the outcome of a bot contact turns on where PlaceBot
  // put the bot and on the time since the last one.
  engine::Collision WithBot() {
    engine::Collider* collider = Bot().GetSceneObject().GetComponentInChildren<engine::Collider>();
    return With(Bot().GetSceneObject(), *collider, Bot().GetRigidbody().Get());
  }
  // Puts the bot `along` units ahead on the road and `aside` units to the right of the player.
  void PlaceBot(float along, float aside) {
    // The offsets follow the road's own axes, so ahead means ahead on a bend too. Transform and
    // body are both moved, so they agree without a physics step in between.
    const PenguinMovementController& m = *Player().GetMovementController();
    const engine::vec3 at = Player().GetTransform().GetPosition() + m.RoadForward() * along + m.RoadRight() * aside;
    Bot().GetTransform().SetPosition(at);
    Bot().GetRigidbody()->SetPosition(at);
  }
  bool InputOn(PenguinCharacter& penguin) { return penguin.GetInputController()->IsEnabled(); }

  engine::SceneObject* obstacle = nullptr;
  engine::Collider* obstacleCollider = nullptr;
  engine::SceneObject* snow = nullptr;
  engine::Collider* snowCollider = nullptr;
};

// The limit itself does not count: 10.0 leaves the speed, 10.01 takes it all. The first check on
// speed matters, since a penguin already at rest would pass the last one for nothing.
TEST(PenguinContacts, AnObstacleStopsThePenguinOnlyAboveAnImpulseOfTen) {
  ContactFixture race;
  ASSERT_GT(glm::length(race.Player().GetRigidbody()->GetVelocity()), 1.0f);
  race.Player().OnCollisionEnter(race.With(*race.obstacle, *race.obstacleCollider, nullptr, {0.0f, 0.0f, 10.0f}));
  EXPECT_GT(glm::length(race.Player().GetRigidbody()->GetVelocity()), 1.0f);
  race.Player().OnCollisionEnter(race.With(*race.obstacle, *race.obstacleCollider, nullptr, {0.0f, 0.0f, 10.01f}));
  EXPECT_FLOAT_EQ(glm::length(race.Player().GetRigidbody()->GetVelocity()), 0.0f);
  EXPECT_FALSE(race.Player().IsInStun());
}

TEST(PenguinContacts, ABotInLineAheadStunsBothAndOneOffToTheSideBouncesThemApart) {
  {
    ContactFixture race;
    race.PlaceBot(1.6f, 0.0f);
    race.Player().OnCollisionEnter(race.WithBot());
    EXPECT_TRUE(race.Player().IsInStun());
    EXPECT_TRUE(race.Bot().IsInStun());
    EXPECT_FLOAT_EQ(race.Player().GetRigidbody()->GetDrag(), PenguinCharacter::StunDrag);
    EXPECT_FALSE(race.InputOn(race.Player()));
    // 61 frames are 1.02 s, just past the one second a stun lasts.
    race.Frames(61);
    EXPECT_FALSE(race.Player().IsInStun());
    EXPECT_FLOAT_EQ(race.Bot().GetRigidbody()->GetDrag(), 0.0f);
    EXPECT_TRUE(race.InputOn(race.Bot()));
  }
  {
    ContactFixture race;
    // 1.6 ahead and 1.2 aside is 2 units away at about 37 degrees off the road's direction, enough
    // to bounce instead of stun.
    race.PlaceBot(1.6f, 1.2f);
    const float before = race.Player().GetRigidbody()->GetVelocity().y;
    race.Player().OnCollisionEnter(race.WithBot());
    race.Frames(1);
    EXPECT_FALSE(race.Player().IsInStun());
    EXPECT_FALSE(race.Bot().IsInStun());
    EXPECT_GT(race.Player().GetRigidbody()->GetVelocity().y, before + 5.0f);
  }
}

// The two seconds count from the contact that stunned, not from the stun's end: 66 + 48 = 114
// frames are 1.9 s, 12 more make 2.1 s. The ignored contact must not restart the count, or the
// last one, only 0.2 s after it, would be ignored too. The bot is put back each time because both
// move on between contacts.
TEST(PenguinContacts, ASecondBotContactWithinTwoSecondsIsIgnored) {
  ContactFixture race;
  race.PlaceBot(1.6f, 0.0f);
  race.Player().OnCollisionEnter(race.WithBot());
  race.Frames(66);  // 1.1 s: the stun is over
  ASSERT_FALSE(race.Player().IsInStun());
  race.Frames(48);  // 1.9 s after the first contact
  race.PlaceBot(1.6f, 0.0f);
  race.Player().OnCollisionEnter(race.WithBot());
  EXPECT_FALSE(race.Player().IsInStun());
  race.Frames(12);  // 2.1 s
  race.PlaceBot(1.6f, 0.0f);
  race.Player().OnCollisionEnter(race.WithBot());
  EXPECT_TRUE(race.Player().IsInStun());
}

// The check comes 61 frames after the first stun but only 31, about half a second, after the
// second. Had the second restarted the clock, the penguin would still be stunned.
TEST(PenguinContacts, AStunDuringAStunChangesNothingAndTheFirstEndsOneSecondAfterItBegan) {
  ContactFixture race;
  race.Player().ApplyStun(engine::vec3(0.0f), true);
  race.Frames(30);
  race.Player().ApplyStun(engine::vec3(0.0f), false);
  race.Frames(31);
  EXPECT_FALSE(race.Player().IsInStun());
}

TEST(PenguinContacts, AResetEndsAStunAtOnceEvenWhenAnObstacleHitReplacedItsTween) {
  ContactFixture race;
  race.Player().ApplyStun(engine::vec3(0.0f), true);
  // An impulse of 50 is well over the limit of ten, so the hit does stop the penguin in the middle
  // of its stun.
  race.Player().OnCollisionEnter(race.With(*race.obstacle, *race.obstacleCollider, nullptr, {0.0f, 0.0f, 50.0f}));
  race.built.levelManager->LoadCurrentLevel();
  EXPECT_FALSE(race.Player().IsInStun());
  EXPECT_FLOAT_EQ(race.Player().GetRigidbody()->GetDrag(), 0.0f);
  EXPECT_TRUE(race.InputOn(race.Player()));
  // It can be stunned again in the next race.
  race.Player().ApplyStun(engine::vec3(0.0f), true);
  EXPECT_TRUE(race.Player().IsInStun());
}

TEST(PenguinContacts, ASnowGroundCrashPutsThePenguinBackOnTheRoadASecondLaterBehindAndAbove) {
  ContactFixture race;
  const engine::Spline& road = *race.Player().GetMovementController()->GetRoadSpline();
  const double before = road.Project(race.Player().GetTransform().GetPosition()).percent;
  race.Player().OnCollisionEnter(race.With(*race.snow, *race.snowCollider, nullptr));
  EXPECT_FALSE(race.Player().GetMovementController()->IsEnabled());
  // 62 frames are 1.03 s, just past the delay. The tolerance of 0.02 is a share of the whole road,
  // and the height is measured along the road's up direction, not the world's.
  race.Frames(62);
  EXPECT_TRUE(race.Player().GetMovementController()->IsEnabled());
  const engine::SplineSample back = road.Project(race.Player().GetTransform().GetPosition());
  EXPECT_NEAR(back.percent, before - PenguinMovementController::ResetBackPercent, 0.02);
  EXPECT_GT(glm::dot(race.Player().GetTransform().GetPosition() - back.position, back.up), 3.0f);
}

TEST(PenguinContacts, ACrashRunningWhenTheLevelReloadsDoesNotMoveThePenguinOffItsNewStart) {
  ContactFixture race;
  race.Player().OnCollisionEnter(race.With(*race.snow, *race.snowCollider, nullptr));
  race.Frames(10);
  race.built.levelManager->LoadCurrentLevel();
  // 10 + 90 frames are 1.67 s after the crash, so a put-back still pending from before the reload
  // would have fired by now and moved the penguin.
  race.Frames(90);
  const engine::vec3 start =
      race.built.levelManager->GetLevelEnvironment()->GetPenguinPositions()[0]->GetTransform().GetPosition();
  EXPECT_LT(glm::length(race.Player().GetTransform().GetPosition() - start), 1.0f);
  EXPECT_TRUE(race.Player().GetMovementController()->IsEnabled());
}

}  // namespace
