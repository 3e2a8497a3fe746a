/*
 * Pins down the store's save file: the exact bytes written, what a load makes of damaged or
 * unusual files, and how a plain load differs from a merge. Tests build a payload with
 * TagStreamWriter or from the golden table, put the CRC header before it with Framed(), write it
 * with Plant() and read it through Load(). Wallet, items and the loaded event then show the
 * outcome. The store keeps the CRC of its last file in loadedCRC and skips a file with the same
 * one, so a test that must reread its own save sets loadedCRC to 0 first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/persistence/cloud_file.h"
#include "framework/persistence/crc_check_manager.h"
#include "framework/persistence/save_game_manager.h"
#include "framework/persistence/tag_stream_writer.h"
#include "hero/equipment/equipment.h"
#include "store/adverts/ad_manager.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "store/store_fixture.h"
#include "store/wallet/wallet.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::AdManager;
using game::CloudFile;
using game::Store;
using game::StoreItem;
using game::TagStreamWriter;
using game::Wallet;
using PurchaseType = StoreItem::PurchaseType;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kFile = "store.save";
// 1 January 2015 in ticks of 100 ns since the start of year 1: 735598 days of 864000000000 ticks.
constexpr std::int64_t k2015 = 635556672000000000;

// The file of the golden state, field by field as the format lays it out: a string is its length
// byte and its bytes, numbers are little-endian. Wallet 300 earned, 120 spent, mint 1, the default
// daily time, block timer 180, awards ["ace"]; "coin_mint" (0, 0) and "continues_1" (3, 1), nothing
// equipped; no real-money purchase.
struct Field {
  const char* what;
  // Byte values in hex, parted by spaces, as Hex() reads them.
  const char* hex;
};
// In the first field 09 is the length of "ID_WALLET"; in the second, 2C 01 00 00 is 0x012C, the
// 300 coins. Tags are matched by their exact spelling, ID_REAL_WORL_PURCHASE_COUNT included, so a
// changed letter changes the format.
const std::vector<Field> kGoldenPayload = {
    {"ID_WALLET", "09 49 44 5F 57 41 4C 4C 45 54"},
    {"ID_COINS 300", "08 49 44 5F 43 4F 49 4E 53 2C 01 00 00"},
    {"ID_COINS_SPENT 120", "0E 49 44 5F 43 4F 49 4E 53 5F 53 50 45 4E 54 78 00 00 00"},
    {"ID_COIN_MINT 1", "0C 49 44 5F 43 4F 49 4E 5F 4D 49 4E 54 01 00 00 00"},
    {"ID_DAILY_REWARD_TIME 2015-01-01", "14 49 44 5F 44 41 49 4C 59 5F 52 45 57 41 52 44 5F 54 49 4D 45 00 80 30 05 6D F3 D1 08"},
    {"ID_GAME_TIME_ELAPSED_SINCE_REWARDED_VIDEO 180.0", "29 49 44 5F 47 41 4D 45 5F 54 49 4D 45 5F 45 4C 41 50 53 45 44 5F 53 49 4E 43 45 5F 52 45 57 41 52 44 45 44 5F 56 49 44 45 4F 00 00 00 00 00 80 66 40"},
    {"ID_AWARDS 1 \"ace\"", "09 49 44 5F 41 57 41 52 44 53 01 00 00 00 03 61 63 65"},
    {"ID_WALLET_END", "0D 49 44 5F 57 41 4C 4C 45 54 5F 45 4E 44"},
    {"ID_STORE_ITEM_ID \"coin_mint\"", "10 49 44 5F 53 54 4F 52 45 5F 49 54 45 4D 5F 49 44 09 63 6F 69 6E 5F 6D 69 6E 74"},
    {"ID_QUANTITY 0", "0B 49 44 5F 51 55 41 4E 54 49 54 59 00 00 00 00"},
    {"ID_QUANTITY_USED 0", "10 49 44 5F 51 55 41 4E 54 49 54 59 5F 55 53 45 44 00 00 00 00"},
    {"ID_EQUIPPED false", "0B 49 44 5F 45 51 55 49 50 50 45 44 00"},
    {"ID_REAL_WORL_PURCHASE_COUNT 0", "1B 49 44 5F 52 45 41 4C 5F 57 4F 52 4C 5F 50 55 52 43 48 41 53 45 5F 43 4F 55 4E 54 00 00 00 00"},
    {"ID_STORE_ITEM_END", "11 49 44 5F 53 54 4F 52 45 5F 49 54 45 4D 5F 45 4E 44"},
    {"ID_STORE_ITEM_ID \"continues_1\"", "10 49 44 5F 53 54 4F 52 45 5F 49 54 45 4D 5F 49 44 0B 63 6F 6E 74 69 6E 75 65 73 5F 31"},
    {"ID_QUANTITY 3", "0B 49 44 5F 51 55 41 4E 54 49 54 59 03 00 00 00"},
    {"ID_QUANTITY_USED 1", "10 49 44 5F 51 55 41 4E 54 49 54 59 5F 55 53 45 44 01 00 00 00"},
    {"ID_EQUIPPED false", "0B 49 44 5F 45 51 55 49 50 50 45 44 00"},
    {"ID_REAL_WORL_PURCHASE_COUNT 0", "1B 49 44 5F 52 45 41 4C 5F 57 4F 52 4C 5F 50 55 52 43 48 41 53 45 5F 43 4F 55 4E 54 00 00 00 00"},
    {"ID_STORE_ITEM_END", "11 49 44 5F 53 54 4F 52 45 5F 49 54 45 4D 5F 45 4E 44"},
    {"ID_REAL_WORLD_PURCHASE_MADE false", "1B 49 44 5F 52 45 41 4C 5F 57 4F 52 4C 44 5F 50 55 52 43 48 41 53 45 5F 4D 41 44 45 00"},
    {"ID_STORE_END", "0C 49 44 5F 53 54 4F 52 45 5F 45 4E 44"},
};
constexpr std::uint32_t kGoldenCrc = 0x7110977C;

Bytes Hex(const char* hex) {
  Bytes out;
  std::istringstream in(hex);
  // Read as unsigned, since >> into a std::uint8_t would take a single character and not a hex
  // number.
  unsigned value = 0;
  while (in >> std::hex >> value) out.push_back(static_cast<std::uint8_t>(value));
  return out;
}

Bytes GoldenPayload() {
  Bytes out;
  for (const Field& field : kGoldenPayload) {
    const Bytes bytes = Hex(field.hex);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// Gives the file as Save() writes it: the CRC in the first four bytes, low byte first, then four
// zero bytes, then the payload.
Bytes Framed(const Bytes& payload) { return game::CRCCheckManager::CRCData(payload, nullptr); }

// Record pieces for the reader's cases.
void WalletRecord(TagStreamWriter& w, std::int32_t coins, std::int32_t spent) {
  // Leaves out the mint, the daily time and the awards; the reader keeps the values in memory for
  // tags that are absent.
  w.WriteString("ID_WALLET");
  w.WriteString("ID_COINS");
  w.WriteInt32(coins);
  w.WriteString("ID_COINS_SPENT");
  w.WriteInt32(spent);
  w.WriteString("ID_WALLET_END");
}
void ItemRecord(TagStreamWriter& w, const char* id, std::int32_t quantity, std::int32_t used) {
  w.WriteString("ID_STORE_ITEM_ID");
  w.WriteString(id);
  w.WriteString("ID_QUANTITY");
  w.WriteInt32(quantity);
  w.WriteString("ID_QUANTITY_USED");
  w.WriteInt32(used);
  w.WriteString("ID_STORE_ITEM_END");
}
// Closes the payload with its end tag. The cases of cut files call Framed() directly, so their CRC
// is valid and the reader itself meets the missing end.
Bytes Ended(TagStreamWriter& w) {
  w.WriteString("ID_STORE_END");
  return Framed(w.bytes());
}

// The store of the golden file: the coin mint and a consumable of continues.
struct StoreSaveTest : testing::Test, store_testing::StoreWorld {
  // The items are made here and the store is opened by each test, which leaves room to add further
  // items first. Their order is that of the records in the golden file.
  StoreSaveTest() {
    mint = Item("coin_mint", PurchaseType::OnceOff, 100, 1);
    continues = Item("continues_1", PurchaseType::Consumable, 20, 3);
  }

  // ASSERT_TRUE leaves only this function; the test goes on after a failed write, with the failure
  // recorded.
  void Plant(const Bytes& bytes) { ASSERT_TRUE(CloudFile::writeAllBytes(kFile, bytes)); }
  // A missing file reads as no bytes, so a comparison with it fails plainly and nothing has to be
  // unwrapped.
  [[nodiscard]] static Bytes File() { return CloudFile::readAllBytes(kFile).value_or(Bytes{}); }
  // Counts the loaded events around a plain or merge load.
  int Load(bool merge) {
    int loaded = 0;
    const auto token = Store::onStoreDataLoaded().Add([&loaded] { ++loaded; });
    store->LoadMerge("", "", false, merge);
    // The listener refers to the local counter and the event is static, so it has to be removed
    // before this function returns.
    Store::onStoreDataLoaded().Remove(token);
    return loaded;
  }

  StoreItem* mint = nullptr;
  StoreItem* continues = nullptr;
};

TEST_F(StoreSaveTest, TheGoldenStateIsWrittenByteForByte) {
  Open();
  Wallet::SetCoins(300);
  ASSERT_TRUE(Wallet::SpendCoins(120));
  // An award of 0 coins adds "ace" to the claimed awards and leaves the 300 earned as they are.
  Wallet::AwardCoins("ace", 0);
  continues->ChangeQuantityBy(3);
  // The unit taken goes to quantityUsed, which gives the (3, 1) of the golden record and not (2,
  // 0).
  continues->ChangeQuantityBy(-1);

  store->Save("", "", false);
  const Bytes payload = GoldenPayload();
  ASSERT_EQ(payload.size(), 468u);
  // kGoldenCrc with its low byte first, then the four zero bytes; the whole file is 8 + 468 = 476
  // bytes.
  Bytes expected = {0x7C, 0x97, 0x10, 0x71, 0, 0, 0, 0};
  expected.insert(expected.end(), payload.begin(), payload.end());
  EXPECT_EQ(File(), expected);
  // Saving notes the CRC as well, which is why a load right after a save finds nothing new.
  EXPECT_EQ(store->loadedCRC, kGoldenCrc);
}

TEST_F(StoreSaveTest, AFreshStoreReadsTheGoldenFileAndWritesItBackUnchanged) {
  const Bytes golden = Framed(GoldenPayload());
  Plant(golden);
  Open();
  EXPECT_EQ(Load(false), 1);
  EXPECT_EQ(Wallet::coins(), 300);
  EXPECT_EQ(Wallet::coinsSpent(), 120);
  EXPECT_EQ(Wallet::coinMintValue(), 1);
  EXPECT_EQ(Wallet::dailyRewardTime(), k2015);
  EXPECT_EQ(Wallet::GetClaimedAwards(), (std::vector<std::string>{"ace"}));
  EXPECT_EQ(continues->quantity, 3);
  EXPECT_EQ(continues->quantityUsed, 1);
  EXPECT_EQ(Store::GetItemQuantity("continues_1"), 2);
  EXPECT_EQ(store->loadedCRC, kGoldenCrc);

  // With the old file gone, the bytes compared below can only come from this save.
  ASSERT_TRUE(CloudFile::deleteFile(kFile));
  store->Save("", "", false);
  EXPECT_EQ(File(), golden);
}

// The reader against damaged and unusual files. Memory before each load: 50 earned, none spent,
// continues (0, 0), the award "old".
struct ReadCase {
  const char* name;
  std::function<Bytes()> file;  // no value: no file at all
  int coins;
  int spent;
  int quantity;
  int used;
  std::vector<std::string> awards;
  // False only where there is no file: a file that fails its check or breaks off still raises the
  // event.
  bool loadedEvent;
  // A line that must be logged at that level; with none, nothing is logged as a warning or error.
  std::optional<LogLevel> level;
  // Matched as a part of a logged line, not as the whole of it.
  const char* line;
  // The memory's daily time unless the file sets it.
  std::int64_t ticks = k2015 + 1;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

const std::vector<ReadCase> kReads = {
    {"UnknownTagsAreSkippedAtEachLevel",
     [] {
       TagStreamWriter w;
       // The unknown tags carry no value. A tag doesn't tell the size of what follows, so the
       // reader simply takes the next string as the next tag.
       w.WriteString("ID_FROM_A_LATER_VERSION");
       w.WriteString("ID_WALLET");
       w.WriteString("ID_WALLET_EXTRA");
       w.WriteString("ID_COINS");
       w.WriteInt32(300);
       w.WriteString("ID_WALLET_END");
       w.WriteString("ID_STORE_ITEM_ID");
       w.WriteString("continues_1");
       w.WriteString("ID_ITEM_EXTRA");
       w.WriteString("ID_QUANTITY");
       w.WriteInt32(2);
       w.WriteString("ID_STORE_ITEM_END");
       return Ended(w);
     },
     300, 0, 2, 0, {"old"}, true, std::nullopt, ""},
    {"AnEmptyStringEndsTheTopLevel",
     [] {
       TagStreamWriter w;
       WalletRecord(w, 300, 100);
       // Ends the read without an error even though ID_STORE_END never comes, so the 9 units
       // behind it are not loaded.
       w.WriteString("");
       ItemRecord(w, "continues_1", 9, 0);
       return Framed(w.bytes());
     },
     300, 100, 0, 0, {"old"}, true, std::nullopt, ""},
    {"AFileCutInsideAnItemKeepsWhatCameBefore",
     [] {
       TagStreamWriter w;
       WalletRecord(w, 300, 100);
       w.WriteString("ID_STORE_ITEM_ID");
       w.WriteString("continues_1");
       w.WriteString("ID_QUANTITY");
       w.WriteInt32(2);
       // The tag is there but its number is not. The quantity of 2 was stored as it was read and
       // stays, while the used count keeps the 0 from memory.
       w.WriteString("ID_QUANTITY_USED");
       return Framed(w.bytes());
     },
     300, 100, 2, 0, {"old"}, true, LogLevel::Error, "StoreItem.Load(): Something went wrong reading store data! "},
    {"AFileCutInsideTheWalletKeepsWhatCameBefore",
     [] {
       TagStreamWriter w;
       w.WriteString("ID_WALLET");
       w.WriteString("ID_COINS");
       w.WriteInt32(300);
       w.WriteString("ID_COINS_SPENT");
       // One byte where the reader wants four: the 300 coins before it stay loaded, the spent
       // total is left alone.
       w.WriteBool(true);
       return Framed(w.bytes());
     },
     300, 0, 0, 0, {"old"}, true, LogLevel::Error, "StoreItem.Load(): Something went wrong reading store data! "},
    {"ABadCrcLoadsNothing",
     [] {
       TagStreamWriter w;
       WalletRecord(w, 300, 100);
       Bytes file = Ended(w);
       // Breaks the stored CRC and not the payload, so the wallet would read well if the check
       // didn't stop it. The 50 coins in memory remain.
       file[0] ^= 0xFF;
       return file;
     },
     50, 0, 0, 0, {"old"}, true, LogLevel::Warning, "StoreItem.Load(): CRC invalid for store data. "},
    {"AFileUnderEightBytesFailsTheCheck", [] { return Bytes{1, 2, 3, 4, 5}; }, 50, 0, 0, 0, {"old"}, true,
     LogLevel::Error, "CRCCheckManager.CheckCRCValid(): Error occured checking CRC for reader. "},
    {"AnOversizedStringLengthStopsTheRead",
     [] {
       TagStreamWriter w;
       WalletRecord(w, 300, 100);
       Bytes payload = w.bytes();
       // Taken as a length in groups of seven bits, the first five bytes give 0x7FFFFFFF, with one
       // byte of text behind them. The length must be refused before it is used as a size; the
       // wallet read earlier is kept.
       for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x41}) payload.push_back(b);
       return Framed(payload);
     },
     300, 100, 0, 0, {"old"}, true, LogLevel::Error, "StoreItem.Load(): Something went wrong reading store data! "},
    {"ANegativeAwardCountKeepsTheAwards",
     [] {
       TagStreamWriter w;
       w.WriteString("ID_WALLET");
       w.WriteString("ID_COINS");
       w.WriteInt32(300);
       w.WriteString("ID_AWARDS");
       // A negative count is an error and not an empty list, which would have wiped the awards.
       // The coins read before it are kept.
       w.WriteInt32(-1);
       w.WriteString("new");
       w.WriteString("ID_WALLET_END");
       return Ended(w);
     },
     300, 0, 0, 0, {"old"}, true, LogLevel::Error, "StoreItem.Load(): Something went wrong reading store data! "},
    {"AHugeAwardCountKeepsTheAwards",
     [] {
       TagStreamWriter w;
       w.WriteString("ID_WALLET");
       w.WriteString("ID_AWARDS");
       // The file can't fill this count, so the list in memory stays whole: not even "new" is
       // taken over.
       w.WriteInt32(0x7FFFFFFF);
       w.WriteString("new");
       w.WriteString("ID_WALLET_END");
       return Ended(w);
     },
     50, 0, 0, 0, {"old"}, true, LogLevel::Error, "StoreItem.Load(): Something went wrong reading store data! "},
    {"MoreSpentThanEarnedLoadsAsEqual",
     [] {
       TagStreamWriter w;
       // The wallet lowers the spent total to the earned one: 500 becomes 300 and the balance is
       // 0, not -200.
       WalletRecord(w, 300, 500);
       return Ended(w);
     },
     300, 300, 0, 0, {"old"}, true, std::nullopt, ""},
    {"MoreUsedThanGrantedLoadsAsEqual",
     [] {
       TagStreamWriter w;
       // Items go the other way from the wallet: the granted count is raised to the used one, so
       // (1, 3) loads as (3, 3) with none held.
       ItemRecord(w, "continues_1", 1, 3);
       return Ended(w);
     },
     50, 0, 3, 3, {"old"}, true, std::nullopt, ""},
    {"ARecordOfAnUnknownIdIsSkippedWhole",
     [] {
       TagStreamWriter w;
       w.WriteString("ID_STORE_ITEM_ID");
       w.WriteString("ghost");
       w.WriteString("ID_QUANTITY");
       // Even in a skipped record the number has to be read as a number. Taken for a string, its
       // first byte 09 would swallow the nine bytes after it, and the record of continues_1 behind
       // it would be lost.
       w.WriteInt32(9);
       w.WriteString("ID_GHOST_TAG");
       w.WriteString("ID_STORE_ITEM_END");
       ItemRecord(w, "continues_1", 2, 1);
       return Ended(w);
     },
     50, 0, 2, 1, {"old"}, true, std::nullopt, ""},
    {"TicksOutsideTheDatesReadAsTheDefault",
     [] {
       TagStreamWriter w;
       w.WriteString("ID_WALLET");
       w.WriteString("ID_DAILY_REWARD_TIME");
       // Gives the default k2015 and not the k2015 + 1 in memory; it is logged as a warning only,
       // and the read goes on.
       w.WriteInt64(-1);
       w.WriteString("ID_WALLET_END");
       return Ended(w);
     },
     50, 0, 0, 0, {"old"}, true, LogLevel::Warning, "Wallet.Read(): the daily reward time -1 is no date", k2015},
    {"AMissingFileRaisesNoEvent", nullptr, 50, 0, 0, 0, {"old"}, false, std::nullopt, ""},
};

struct StoreReadTest : StoreSaveTest, testing::WithParamInterface<ReadCase> {};

// Fills memory with values unlike those in the files, loads once, and compares every field, so
// that a value kept from memory, one read from the file and a default can be told apart.
TEST_P(StoreReadTest, EndsAndKeepsWhatItReadBefore) {
  const ReadCase& c = GetParam();
  Open();
  Wallet::SetCoins(50);
  Wallet::SetClaimedAwards({"old"});
  Wallet::SetDailyRewardTime(k2015 + 1);
  // The last case has an empty function, for which no file is written.
  if (c.file) Plant(c.file());
  // Starts after the setup, so that only lines logged by the load are counted.
  LogCapture log;

  EXPECT_EQ(Load(false), c.loadedEvent ? 1 : 0);
  EXPECT_EQ(Wallet::coins(), c.coins);
  EXPECT_EQ(Wallet::coinsSpent(), c.spent);
  EXPECT_EQ(continues->quantity, c.quantity);
  EXPECT_EQ(continues->quantityUsed, c.used);
  EXPECT_EQ(Wallet::GetClaimedAwards(), c.awards);
  EXPECT_EQ(Wallet::dailyRewardTime(), c.ticks);
  if (c.level) {
    EXPECT_TRUE(log.ContainsSubstring(*c.level, c.line)) << c.line;
  } else {
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, StoreReadTest, testing::ValuesIn(kReads),
                         [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// The file holds 70 coins and memory 10. The CRCs match, so the load leaves memory alone, but the
// loaded event still comes for those who wait on it.
TEST_F(StoreSaveTest, TheFileJustSavedIsNotReadAgain) {
  Open();
  Wallet::SetCoins(70);
  store->Save("", "", false);
  Wallet::SetCoins(10);
  LogCapture log;
  EXPECT_EQ(Load(false), 1);
  EXPECT_EQ(Wallet::coins(), 10);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "StoreItem.Load(): Hack crc check match. Data already loaded."));
}

// A plain load puts the file over memory; a merge keeps the larger counters, totals and mint,
// leaves the equipment and unites the awards. Both replace the daily time and the real-money flag,
// and both restart the advert block.
struct MergeCase {
  const char* name;
  bool merge;
  int coins;
  int spent;
  int mintLevel;
  int quantity;
  int used;
  bool helmetEquipped;
  std::vector<std::string> awards;
};

std::ostream& operator<<(std::ostream& out, const MergeCase& c) { return out << c.name; }

// Memory holds 500 earned, 50 spent, mint 3 and continues (5, 1); the file holds 300, 100, 2 and
// (2, 4). The plain load takes the file's values, with (2, 4) raised to (4, 4). The merge takes
// the larger of each pair, such as 500 earned and 100 spent, a balance of 400 where neither side
// had that.
const std::vector<MergeCase> kMerges = {
    {"PlainLoad", false, 300, 100, 2, 4, 4, true, {"b", "c"}},
    {"MergeLoad", true, 500, 100, 3, 5, 4, false, {"a", "b", "c"}},
};

struct StoreMergeTest : StoreSaveTest, testing::WithParamInterface<MergeCase> {};

TEST_P(StoreMergeTest, FileAgainstMemory) {
  const MergeCase& c = GetParam();
  StoreItem* helmet = Item("helmet", PurchaseType::OnceOff, 10, 1);
  helmet->gameObject()->AddComponent<game::Equipment>()->equipementType = game::Equipment::EquipmentType::Helmet;
  Open();
  {
    TagStreamWriter w;
    w.WriteString("ID_WALLET");
    w.WriteString("ID_COINS");
    w.WriteInt32(300);
    w.WriteString("ID_COINS_SPENT");
    w.WriteInt32(100);
    w.WriteString("ID_COIN_MINT");
    w.WriteInt32(2);
    w.WriteString("ID_DAILY_REWARD_TIME");
    w.WriteInt64(k2015 + 7);
    w.WriteString("ID_GAME_TIME_ELAPSED_SINCE_REWARDED_VIDEO");
    // Three different times are in play: 42 in the file, 5 in memory and the 180 expected, so
    // neither of the first two can pass for a restart.
    w.WriteDouble(42.0);
    w.WriteString("ID_AWARDS");
    w.WriteInt32(2);
    w.WriteString("b");
    w.WriteString("c");
    w.WriteString("ID_WALLET_END");
    ItemRecord(w, "continues_1", 2, 4);
    w.WriteString("ID_STORE_ITEM_ID");
    w.WriteString("helmet");
    w.WriteString("ID_EQUIPPED");
    w.WriteBool(true);
    w.WriteString("ID_STORE_ITEM_END");
    w.WriteString("ID_REAL_WORLD_PURCHASE_MADE");
    // Memory says true and the file false; the file wins even in a merge, as the flag isn't
    // combined.
    w.WriteBool(false);
    Plant(Ended(w));
  }
  Wallet::SetCoins(500);
  ASSERT_TRUE(Wallet::SpendCoins(50));
  Wallet::SetCoinMintValue(3);
  Wallet::SetClaimedAwards({"a", "b"});
  Store::SetRealWorldPurchaseMade(true);
  AdManager::SetInterstitialAdBlockTimer(5.0f);
  // Set directly, so that both counters have known values whatever the quantity methods do with
  // them.
  continues->quantity = 5;
  continues->quantityUsed = 1;
  ASSERT_FALSE(helmet->IsEquipped());
  // Added after the coins are set and spent, so the list must hold exactly one balance, from the
  // load: 200 for the plain one, 400 for the merge.
  std::vector<int> balances;
  Wallet::onCoinsSet().Add([&balances](std::int32_t balance) { balances.push_back(balance); });

  EXPECT_EQ(Load(c.merge), 1);
  EXPECT_EQ(Wallet::coins(), c.coins);
  EXPECT_EQ(Wallet::coinsSpent(), c.spent);
  EXPECT_EQ(Wallet::coinMintValue(), c.mintLevel);
  EXPECT_EQ(continues->quantity, c.quantity);
  EXPECT_EQ(continues->quantityUsed, c.used);
  EXPECT_EQ(helmet->IsEquipped(), c.helmetEquipped);
  EXPECT_EQ(Wallet::GetClaimedAwards(), c.awards);
  EXPECT_EQ(Wallet::dailyRewardTime(), k2015 + 7);
  EXPECT_FALSE(Store::realWorldPurchaseMade());
  EXPECT_EQ(AdManager::interstitialAdBlockTimer(), 180.0f);
  EXPECT_EQ(balances, (std::vector<int>{c.coins - c.spent})) << "the set event passes the balance";
}

INSTANTIATE_TEST_SUITE_P(Loads, StoreMergeTest, testing::ValuesIn(kMerges),
                         [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// Follows the file through the store's life: read on opening, written after a purchase and on
// three save events, and no longer written once the store is destroyed.
TEST_F(StoreSaveTest, TheStoreLoadsAsItRegistersAndSavesOnEachSaveEventUntilDestroyed) {
  world.CreateGameObject("SaveGameManager")->AddComponent<game::SaveGameManager>();
  TagStreamWriter w;
  WalletRecord(w, 80, 0);
  Plant(Ended(w));
  Open();
  EXPECT_EQ(Wallet::GetCoins(), 80) << "loaded in the store's first frame";

  ASSERT_TRUE(continues->StartPurchase());
  // The purchase has saved and noted the file's CRC, so without this reset the load would be
  // skipped and the coins would stay 0.
  store->loadedCRC = 0;
  Wallet::SetCoins(0);
  EXPECT_EQ(Load(false), 1);
  // 80 loaded minus the price of 20, read back from the file after memory was set to 0.
  EXPECT_EQ(Wallet::GetCoins(), 60) << "the purchase saved the wallet";
  EXPECT_EQ(continues->GetQuantity(), 3);

  using game::SaveGameManager;
  for (SaveGameManager::SaveEvent* event :
       {&SaveGameManager::onAchievementCompletedEvent(), &SaveGameManager::onSaveStoreEvent(),
        &SaveGameManager::onLevelEndedEvent()}) {
    // Deleted before each event, so the file's return proves that this very event saved it.
    ASSERT_TRUE(CloudFile::deleteFile(kFile));
    SaveGameManager::Trigger(*event, false);
    EXPECT_TRUE(CloudFile::exists(kFile));
  }
  // Destroying the store must also end its listening, as the event outlives it and is triggered
  // once more below.
  world.DestroyImmediate(store);
  ASSERT_TRUE(CloudFile::deleteFile(kFile));
  SaveGameManager::Trigger(SaveGameManager::onLevelEndedEvent(), false);
  EXPECT_FALSE(CloudFile::exists(kFile));
}

TEST_F(StoreSaveTest, ARepeatedIdIsWrittenOnceSoItsRecordCannotOverwriteTheFirst) {
  // The twin's counters are 0. Were its record written too, the load would find the first item for
  // both and replace its 3 units with 0.
  StoreItem* twin = Item("continues_1", PurchaseType::Consumable, 20, 3);
  Open();
  continues->ChangeQuantityBy(3);
  const Bytes payload = store->WritePayload();
  const std::string text(payload.begin(), payload.end());
  // The first and the last match are at the same place, so the id stands in the payload once.
  EXPECT_EQ(text.find("continues_1"), text.rfind("continues_1"));
  store->Save("", "", false);
  // Forces the reread, as the save has just noted this file's CRC.
  store->loadedCRC = 0;
  EXPECT_EQ(Load(false), 1);
  EXPECT_EQ(continues->GetQuantity(), 3);
  (void)twin;
}

}  // namespace
