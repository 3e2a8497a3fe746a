/*
 * Checks that the coin counter's text follows the wallet's balance one frame late, and that it is
 * rewritten just when a change has marked it.
 */
#include "store/wallet/wallet_display.h"

#include <gtest/gtest.h>

#include "engine/render/text_mesh.h"
#include "store/store_fixture.h"
#include "store/wallet/wallet.h"

namespace {

using game::Wallet;

struct WalletDisplayTest : testing::Test, store_testing::StoreWorld {
  // The StoreWorld base is constructed first and has left its build open, so the counter joins
  // that build and Open() starts it with the store.
  WalletDisplayTest() {
    engine::GameObject* counter = world.CreateGameObject("Counter");
    text = counter->AddComponent<engine::TextMesh>();
    display = counter->AddComponent<game::WalletDisplay>();
    display->text = text;
  }

  engine::TextMesh* text = nullptr;
  game::WalletDisplay* display = nullptr;
};

TEST_F(WalletDisplayTest, TheBalanceIsShownInTheFrameAfterEachChange) {
  Open();
  EXPECT_EQ(text->text, "r0");
  Wallet::SetCoins(40);
  EXPECT_EQ(text->text, "r0") << "refreshed in the next frame";
  world.Step(0.1f);
  EXPECT_EQ(text->text, "r40");
  ASSERT_TRUE(Wallet::SpendCoins(15));
  world.Step(0.1f);
  EXPECT_EQ(text->text, "r25");
  Wallet::AddCoins(5, false);
  world.Step(0.1f);
  EXPECT_EQ(text->text, "r30");
  // Text put in by hand shows whether the frame writes: with no change to the balance since "r30",
  // it must survive.
  text->text = "stale";
  world.Step(0.1f);
  EXPECT_EQ(text->text, "stale") << "nothing marked it dirty";
}

}  // namespace
