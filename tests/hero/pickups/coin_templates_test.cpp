/*
 * Follows one burst of coins from the shot that triggers it to the wallet, using the callout
 * prefab loaded from the embedded content instead of one built by hand. The content must be loaded
 * before the callout is looked up, and the callout becomes the burst's effect. The shot then
 * starts the coins flying, and the balance catches up as they arrive.
 */
#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "engine/scene/content_loader.h"
#include "hero/pickups/bonus_coins_reward_callout.h"
#include "hero/pickups/coin_picked_up.h"
#include "hero/pickups/pickup_bonus_coins.h"
#include "hero/pickups/pickup_fixture.h"
#include "store/wallet/wallet.h"

namespace {

struct CoinTemplatesTest : hero_testing::PickupFixture {};

TEST_F(CoinTemplatesTest, AShotCoinBurstReachesTheWalletThroughTheEmbeddedTemplates) {
  ASSERT_TRUE(engine::ContentLoader::Load(world, COVERFIRE_SOURCE_CONTENT));
  const auto* callout = engine::Resources::Load<engine::GameObject>("Pickups/CoinCallout");
  ASSERT_NE(callout, nullptr);
  const auto* spawner = callout->GetComponent<game::BonusCoinsRewardCallout>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_LE(spawner->interval, 0.0f) << "a burst spawns all its coins at once";
  int arrivals = 0;
  game::CoinPickedUp::onCoinCollected().Add([&arrivals](game::CoinPickedUp*) { ++arrivals; });

  auto* burst = MakePickup<game::PickupBonusCoins>("Burst", engine::Vector3(0.0f), [&](game::PickupBonusCoins& p) {
    p.coins = 25;
    p.useCointMint = false;
    p.pickupEffect = callout;
  });
  Frame();
  const int before = game::Wallet::coins();
  burst->gameObject()->SendMessage("OnShot");
  Frames(60);
  // The balance is sampled twice, after 60 frames and again after 120 more, so that paying the
  // whole 25 up front would fail here.
  EXPECT_LT(game::Wallet::coins(), before + 25) << "the last coins are still on their way";
  Frames(120);
  EXPECT_EQ(game::Wallet::coins(), before + 25);
  EXPECT_EQ(arrivals, 10);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
