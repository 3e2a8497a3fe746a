/*
 * Checks the wallet's totals, coin sounds, achievement reports, awards and coin mint, and how it
 * treats odd totals read from a save. The wallet keeps coins earned and coins spent as separate
 * totals and derives the balance from them, so the tests look at the earned total and the balance
 * apart. Each test opens the store world first and then works through the wallet's static calls.
 * Two tables drive the parameterised cases, one for sounds and one for saved totals.
 */
#include "store/wallet/wallet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/persistence/tag_stream_reader.h"
#include "framework/persistence/tag_stream_writer.h"
#include "engine/time/time.h"
#include "store/store_fixture.h"

namespace {

using game::Wallet;
using store_testing::StoreWorld;

struct WalletTest : testing::Test, StoreWorld {};

struct SoundCase {
  const char* name;
  int mint;
  int coins;
  bool playSound;
  // "coin", "coins" or "" for nothing played.
  const char* clip;
};

// GoogleTest prints a failing parameter through this operator. Without it the case would appear as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const SoundCase& c) { return out << c.name; }

// The sound depends on the grant divided by the mint value in whole numbers: exactly 1 plays the
// single coin, anything else the many. At mint 2, 3 coins give 1 and play "coin", 4 give 2 and
// play "coins", and 1 gives 0, which also plays "coins". Grants of zero or less are silent, and a
// mint of 0 is treated as 1, which keeps the division valid.
const std::vector<SoundCase> kSounds = {
    {"OneCoinPlaysTheCoin", 1, 1, true, "coin"},
    {"TwoCoinsPlayTheMany", 1, 2, true, "coins"},
    {"TwoAtMintTwoAreOneMintedCoin", 2, 2, true, "coin"},
    {"ThreeAtMintTwoDivideToOne", 2, 3, true, "coin"},
    {"OneAtMintTwoDividesToNone", 2, 1, true, "coins"},
    {"FourAtMintTwo", 2, 4, true, "coins"},
    {"Silent", 1, 1, false, ""},
    {"NoCoinsPlayNothing", 1, 0, true, ""},
    {"ANegativeGrantPlaysNothing", 1, -3, true, ""},
    {"AMintBelowOneCountsAsOne", 0, 1, true, "coin"},
};

struct WalletSoundTest : WalletTest, testing::WithParamInterface<SoundCase> {};

TEST_P(WalletSoundTest, GrantSound) {
  const SoundCase& c = GetParam();
  Open();
  Wallet::SetCoinMintValue(c.mint);
  Wallet::AddCoins(c.coins, c.playSound);
  // The name is read just when a clip is set and playing, so silence gives "" and matches the
  // table's empty entry.
  const std::string playing = walletSource->isPlaying() && walletSource->clip.Get() ? walletSource->clip->name() : "";
  EXPECT_EQ(playing, c.clip);
  // The earned total takes the grant as it is, whatever was played: after -3 it reads -3.
  EXPECT_EQ(Wallet::coins(), c.coins);
}

INSTANTIATE_TEST_SUITE_P(Grants, WalletSoundTest, testing::ValuesIn(kSounds),
                         [](const testing::TestParamInfo<SoundCase>& info) { return info.param.name; });

TEST_F(WalletTest, AGrantReportsTheBalanceAndRaisesTheEarnedTotal) {
  Open();
  std::vector<int> added;
  Wallet::onCoinsAdded().Add([&added](std::int32_t total) { added.push_back(total); });
  Wallet::SetCoins(100);
  ASSERT_TRUE(Wallet::SpendCoins(30));
  // Removes what setting and spending reported, leaving the grant's own report. The balance goes
  // from 100 - 30 = 70 to 75, while the earned total, which the event carries, goes to 105.
  achievements->achievementReports.clear();
  Wallet::AddCoins(5);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"money_bags=75"})) << "the balance, not the amount added";
  EXPECT_EQ(added, (std::vector<int>{105}));
  // A grant of nothing still raises the event, so listeners can't take a call to mean that the
  // total has changed.
  Wallet::AddCoins(0);
  EXPECT_EQ(added.size(), 2u) << "every grant raises the event";
}

TEST_F(WalletTest, SpendingStopsAtTheBalance) {
  Open();
  std::vector<int> spent;
  Wallet::onCoinsSpent().Add([&spent](std::int32_t total) { spent.push_back(total); });
  Wallet::SetCoins(100);
  Wallet::SpendCoins(30);
  EXPECT_EQ(Wallet::GetCoins(), 70);
  EXPECT_TRUE(Wallet::SpendCoins(70));
  EXPECT_EQ(Wallet::GetCoins(), 0);
  EXPECT_FALSE(Wallet::SpendCoins(1));
  EXPECT_EQ(Wallet::coinsSpent(), 100);
  // The event carries the earned total, which spending leaves at 100, and not the amount spent.
  // The reports below do carry the amounts, 30 and 70. The refused third spend adds to neither
  // list.
  EXPECT_EQ(spent, (std::vector<int>{100, 100}));
  EXPECT_EQ(Reports(), (std::vector<std::string>{"big_spender=30", "big_spender=70"}));
}

// The award's name is what is remembered. The second call finds "daily" claimed and pays nothing,
// so the balance stays at 50 and does not reach 100.
TEST_F(WalletTest, AnAwardIsPaidOnce) {
  Open();
  Wallet::AwardCoins("daily", 50);
  Wallet::AwardCoins("daily", 50);
  EXPECT_EQ(Wallet::GetCoins(), 50);
  EXPECT_TRUE(Wallet::ClaimedAward("daily"));
  EXPECT_FALSE(walletSource->isPlaying()) << "the short form is silent";
}

TEST_F(WalletTest, TheCoinMintRisesByLevelAndATrialGivesAtLeastTwo) {
  // Must be added before Open(). The trial is read from this item, which is looked up in the
  // store.
  game::StoreItem* mint = Item("coin_mint", game::StoreItem::PurchaseType::OnceOff, 100, 1);
  Open();
  Wallet::ActivateCoinMint(1);
  // A mint level gives its level plus one: level 1 makes 2, level 2 makes 3. Activating the same
  // level again sets the same value and does not add to it.
  EXPECT_EQ(Wallet::GetCoinMintValue(), 2);
  Wallet::ActivateCoinMint(1);
  EXPECT_EQ(Wallet::GetCoinMintValue(), 2);
  Wallet::ActivateCoinMint(2);
  EXPECT_EQ(Wallet::GetCoinMintValue(), 3);
  Wallet::SetCoinMintValue(1);
  mint->trialMissionCounter = 2.0f;
  // A running trial acts as a floor of 2: it lifts a mint of 1 to 2 but leaves a mint of 3 as it
  // is.
  EXPECT_TRUE(Wallet::CoinMintTrialActivated());
  EXPECT_EQ(Wallet::GetCoinMintValue(), 2);
  Wallet::SetCoinMintValue(3);
  EXPECT_EQ(Wallet::GetCoinMintValue(), 3);
  // Each coin picked up is multiplied by the mint value, so 2 coins at 3 add 6.
  Wallet::AddCoinWithMint(2, false);
  EXPECT_EQ(Wallet::GetCoins(), 6);
}

TEST_F(WalletTest, ALaterWalletRemovesItself) {
  Open();
  auto* later = world.CreateGameObject("Wallet2")->AddComponent<Wallet>();
  EXPECT_EQ(Wallet::walletInstance(), wallet);
  world.Step(0.1f);
  // Looked up afresh by name, because `later` may point at a destroyed component once the step has
  // run.
  EXPECT_EQ(world.Find("Wallet2")->GetComponent<Wallet>(), nullptr);
  (void)later;
}

// Totals from a save file, which may hold any 32-bit values: the balance never wraps and grants
// saturate. A file's mint of 0 neither crashes the coin sound nor zeroes picked-up coins.
struct TotalsCase {
  const char* name;
  std::int32_t earned;
  std::int32_t spent;
  std::int32_t mint;
  std::int32_t grant;
  std::int32_t coinsAfter;
  std::int32_t balanceAfter;
};

std::ostream& operator<<(std::ostream& out, const TotalsCase& c) { return out << c.name; }

constexpr std::int32_t kMax = 2147483647;
// Written as a subtraction because 2147483648 does not fit in 32 bits, so the lowest value can't
// be formed by negating a 32-bit literal.
constexpr std::int32_t kMin = -kMax - 1;

// Each row gives the saved totals, the grant, then the expected earned total and balance. With 300
// earned and 500 spent the balance is 0, not -200. With the maximum earned and -10 spent the plain
// difference would pass the top of the range, so it is held at the maximum. Granting 10 to one
// below the maximum stops at the maximum, and granting -10 to one above the minimum stops at the
// minimum.
const std::vector<TotalsCase> kTotals = {
    {"APlainRecord", 300, 120, 1, 5, 305, 185},
    {"MoreSpentThanEarnedIsClampedByTheReader", 300, 500, 1, 0, 300, 0},
    {"ANegativeSpentTotalDoesNotWrapTheBalance", kMax, -10, 1, 0, kMax, kMax},
    {"AGrantSaturatesAtTheTop", kMax - 1, 0, 1, 10, kMax, kMax},
    {"ANegativeGrantSaturatesAtTheBottom", kMin + 1, kMin, 1, -10, kMin, 0},
    {"AMintOfZeroFromAFile", 10, 0, 0, 1, 11, 11},
};

struct WalletTotalsTest : WalletTest, testing::WithParamInterface<TotalsCase> {};

TEST_P(WalletTotalsTest, ReadThenGrant) {
  const TotalsCase& c = GetParam();
  Open();
  // Builds the record by hand as a name followed by its value, closed by the end name, so that
  // totals the wallet itself would not reach can be fed to the reader.
  game::TagStreamWriter writer;
  writer.WriteString(Wallet::ID_COINS);
  writer.WriteInt32(c.earned);
  writer.WriteString(Wallet::ID_COINS_SPENT);
  writer.WriteInt32(c.spent);
  writer.WriteString(Wallet::ID_COIN_MINT);
  writer.WriteInt32(c.mint);
  writer.WriteString(Wallet::ID_WALLET_END);
  game::TagStreamReader reader(writer.bytes());
  ASSERT_TRUE(Wallet::Read(reader, false));
  // Sound is on so that the grant also goes through the choice of sound with the mint value that
  // came from the file.
  Wallet::AddCoins(c.grant, true);
  EXPECT_EQ(Wallet::coins(), c.coinsAfter);
  EXPECT_EQ(Wallet::GetCoins(), c.balanceAfter);
  EXPECT_GE(Wallet::GetCoinMintValue(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, WalletTotalsTest, testing::ValuesIn(kTotals),
                         [](const testing::TestParamInfo<TotalsCase>& info) { return info.param.name; });

// Converts the default reward time to UTC, compares it as seconds since the Unix epoch, and
// converts it back without loss. Tick counts that can't be shown as a date must give an empty
// optional, so callers have to test the result before using it.
TEST(WalletTicksTest, TicksConvertToUtcAndBackAndOutsideTheDatesAreNone) {
  const auto utc = engine::Time::UtcFromTicks(Wallet::kDefaultDailyRewardTime);
  ASSERT_TRUE(utc.has_value());
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(utc->time_since_epoch()).count(), 1420070400);
  EXPECT_EQ(engine::Time::TicksFromUtc(*utc), Wallet::kDefaultDailyRewardTime);
  EXPECT_EQ(engine::Time::TicksFromUtc(std::chrono::system_clock::time_point{}), engine::Time::kTicksAtUnixEpoch);
  for (std::int64_t ticks : {std::int64_t{-1}, std::int64_t{0}, engine::Time::kMaxTicks, engine::Time::kMaxTicks + 1})
    EXPECT_FALSE(engine::Time::UtcFromTicks(ticks).has_value()) << ticks << " lies outside the clock's dates";
}

}  // namespace

