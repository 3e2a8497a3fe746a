/*
 * Checks a static table that maps a tag to one object, filled by lookups, by explicit sets, by a
 * pre-caching call and by the CachedTag component. Every test gets a new World with a fixed set of
 * defined tags and creates its own tagged objects. GetObject may search the world and store what
 * it finds, while cachedObjects() shows the stored entries directly. The checks for an empty table
 * hold only if no entry carries over from an earlier test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/utilities/cached_tag.h"
#include "framework/utilities/cached_unique_tag_object_map.h"

namespace {

using engine::GameObject;
using engine::TagStatus;
using engine::World;
using game::CachedUniqueTagObjectMap;

struct CachedUniqueTagObjectMapTest : testing::Test {
  CachedUniqueTagObjectMapTest() {
    game::RegisterGameTypes();
    // "NoSuchTag" must stay out of this list, because two tests rely on it being undefined.
    // "Untagged" is the tag a new object starts with.
    world.SetDefinedTags({"Untagged", "Player", "MainCamera", "ScoreCounter"});
  }

  GameObject* Tagged(const char* name, const char* tag) {
    GameObject* object = world.CreateGameObject(name);
    object->SetTag(tag);
    return object;
  }

  World world;
};

TEST_F(CachedUniqueTagObjectMapTest, AnEmptyTagYieldsNoneAndAddsNoEntry) {
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject(""), nullptr);
  // The object is real and carries a valid tag, so it is the empty key alone that keeps the entry
  // out.
  CachedUniqueTagObjectMap::SetCachedObject("", Tagged("Hero", "Player"));
  EXPECT_TRUE(CachedUniqueTagObjectMap::cachedObjects().empty());
}

TEST_F(CachedUniqueTagObjectMapTest, AMissIsSearchedStoredAndThenAnsweredFromTheTable) {
  GameObject* hero = Tagged("Hero", "Player");
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject("Player"), hero);
  // Another object with the tag created later does not displace the stored answer.
  Tagged("Impostor", "Player");
  // From here a new search for "Player" could only find Impostor. Getting hero back therefore
  // proves that the answer came from the table and that a stored object's tag is not checked
  // again.
  hero->SetTag("Untagged");
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject("Player"), hero);
}

TEST_F(CachedUniqueTagObjectMapTest, AnInactiveObjectIsNotFoundAndTheNextLookupSearchesAgain) {
  GameObject* camera = Tagged("Camera", "MainCamera");
  camera->SetActive(false);
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject("MainCamera"), nullptr);
  ASSERT_TRUE(CachedUniqueTagObjectMap::cachedObjects().contains("MainCamera")) << "the empty answer is stored";
  // No set or reset of the table is needed: a stored empty answer does not count as a hit, so the
  // next lookup searches the world again.
  camera->SetActive(true);
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject("MainCamera"), camera);
}

TEST_F(CachedUniqueTagObjectMapTest, ADestroyedObjectIsGoneAndSearchedForAgain) {
  GameObject* first = Tagged("First", "ScoreCounter");
  ASSERT_EQ(CachedUniqueTagObjectMap::GetObject("ScoreCounter"), first);
  GameObject* second = Tagged("Second", "ScoreCounter");
  // Destruction is only marked here and the world has not stepped yet, but the lookup must already
  // pass over the first object, both as stored entry and as search result.
  world.Destroy(first);
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject("ScoreCounter"), second) << "marked for destruction counts as gone";
  world.Step(0.02f);
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject("ScoreCounter"), second);
}

TEST_F(CachedUniqueTagObjectMapTest, AnUndefinedTagIsReportedToTheCallerAndNothingIsStored) {
  // Starts at a value that neither call should report, so each check proves that the status was
  // written.
  TagStatus status = TagStatus::Found;
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject("NoSuchTag", &status), nullptr);
  EXPECT_EQ(status, TagStatus::UndefinedTag);
  EXPECT_FALSE(CachedUniqueTagObjectMap::cachedObjects().contains("NoSuchTag"));
  // A defined tag that no object carries gives NotFound, which lets a caller tell a missing object
  // from a misspelt tag, though both return null.
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject("Player", &status), nullptr);
  EXPECT_EQ(status, TagStatus::NotFound);
}

TEST_F(CachedUniqueTagObjectMapTest, ASecondSetReplacesTheFirstAndIsLoggedOnlyInDebug) {
  GameObject* a = Tagged("A", "Player");
  GameObject* b = Tagged("B", "Player");
  GameObject* c = Tagged("C", "Player");
  engine::LogCapture log;
  CachedUniqueTagObjectMap::SetCachedObject("Player", a);
  CachedUniqueTagObjectMap::SetCachedObject("Player", b);
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject("Player"), b);
  // The second set has already replaced a with b at this point, so an empty log shows that
  // overriding is silent while debug is off.
  EXPECT_TRUE(log.Lines().empty());
  CachedUniqueTagObjectMap::SetDebug(true);
  CachedUniqueTagObjectMap::SetCachedObject("Player", c);
  EXPECT_EQ(CachedUniqueTagObjectMap::GetObject("Player"), c);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                           "CachedUniqueTagObjectMap.SetCachedObject() : Cached object overridden. tag: Player"));
}

TEST_F(CachedUniqueTagObjectMapTest, OnlyTheFirstAcquisitionPreCachesLaterOnesRefreshGoneEntries) {
  GameObject* hero = Tagged("Hero", "Player");
  // One usable tag, one empty and one undefined: the bad entries must not stop the call or keep
  // "Player" from being cached.
  const std::vector<std::string> first = {"Player", "", "NoSuchTag"};
  engine::LogCapture log;
  CachedUniqueTagObjectMap::AquireCachedObjects(first);
  EXPECT_TRUE(CachedUniqueTagObjectMap::preCached());
  EXPECT_EQ(CachedUniqueTagObjectMap::cachedObjects().at("Player").Get(), hero);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "CachedUniqueTagObjectMap.AquireCachedObjects(): the tag \"NoSuchTag\" is not defined, skipped"));

  // A matching object exists, so the missing "ScoreCounter" entry below can only mean that the
  // later list was not pre-cached.
  Tagged("Score", "ScoreCounter");
  const std::vector<std::string> later = {"ScoreCounter"};
  // Hero is gone at once, without a step, which leaves the "Player" entry pointing at nothing when
  // the second acquisition runs.
  world.DestroyImmediate(hero);
  GameObject* newHero = Tagged("NewHero", "Player");
  CachedUniqueTagObjectMap::AquireCachedObjects(later);
  EXPECT_FALSE(CachedUniqueTagObjectMap::cachedObjects().contains("ScoreCounter"));
  // Reading the entry directly matters: GetObject would search by itself and hide whether the
  // acquisition did the refresh.
  EXPECT_EQ(CachedUniqueTagObjectMap::cachedObjects().at("Player").Get(), newHero) << "the gone entry was refreshed";
}

TEST_F(CachedUniqueTagObjectMapTest, ACachedTagRegistersItsObjectUnderItsTag) {
  GameObject* hero = Tagged("Hero", "Player");
  // The object is active and no step follows, so registration has to happen while the component is
  // being added.
  hero->AddComponent<game::CachedTag>();
  GameObject* plain = world.CreateGameObject("Plain");
  plain->AddComponent<game::CachedTag>();
  EXPECT_EQ(CachedUniqueTagObjectMap::cachedObjects().at("Player").Get(), hero);
  EXPECT_EQ(CachedUniqueTagObjectMap::cachedObjects().at("Untagged").Get(), plain)
      << "the engine's default tag is not empty";
}

TEST_F(CachedUniqueTagObjectMapTest, ACachedTagOnAnObjectWithAnEmptyTagWarnsAndRegistersNothing) {
  world.DefineTag("");
  GameObject* nameless = world.CreateGameObject("Nameless");
  nameless->SetTag("");
  // Made inactive before the component is added so that Awake waits for SetActive(true), by which
  // time the log capture exists and can see the warning.
  nameless->SetActive(false);
  nameless->AddComponent<game::CachedTag>();
  engine::LogCapture log;
  nameless->SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CachedTag.Awake(): object has no tag: Nameless."));
  EXPECT_TRUE(CachedUniqueTagObjectMap::cachedObjects().empty());
}

}  // namespace
