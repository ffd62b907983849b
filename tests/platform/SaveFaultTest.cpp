/*
 * Breaks SQLite's file operations one at a time while a store is opened or written, and checks
 * that records survive. The fixture builds a main file with newer saves in its WAL, keeps a copy,
 * and puts it back before each faulted run. The two walking tests first make an unfaulted run to
 * count the operations of a kind, then repeat it with operation 1, 2 and so on failing. Each
 * faulted run is judged by what the store itself reads back and by what a later unfaulted start
 * finds on disk.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "FaultVfs.h"
#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace {

namespace fs = savetest::fs;
using savetest::ArmedFault;
using savetest::FaultOp;
using savetest::FaultVfs;
using savetest::TempDir;

// The records a level end writes, in its order, and those of a purchase.
void fillLevelEnd(sf::SaveBatch& b, std::int32_t level) {
  b.save("level", level);
  b.save("difficulty", std::int32_t{3});
  b.save("highscore", level * 10);
  for (const char* key : {"unlockamount", "unlockamountpine", "unlockamountguava", "unlockamountpapaya"}) {
    // The remainder keeps the value between 0 and 0.9 however high the level: level 4 stores 0.4
    // and level 99 stores 0.9.
    b.save(key, 0.1f * static_cast<float>(level % 10));
  }
  b.save("enemyIntervalmin", std::int32_t{24});
  b.save("enemyIntervalmax", std::int32_t{29});
  b.save("healthbarmaxValue", std::int32_t{25});
  b.save("coins", level * 100);
  b.save("enemy", std::int32_t{2});
  b.save("spacialvar", std::int32_t{3});
  b.save("volume", 0.5f);
}
void fillPurchase(sf::SaveBatch& b, std::int32_t coins) {
  // A level end writes "coins" too, so a lost purchase shows: after level 5 the value is 500,
  // after the fixture's purchase 420.
  b.save("coins", coins);
  b.save("gunNo", std::int32_t{2});
  b.save("pistol", true);
  b.save("var", std::int32_t{3});
}

int setAside(const fs::path& dir) {
  return savetest::countFiles(dir, ".damaged-") + savetest::countFiles(dir, ".foreign-") +
         savetest::countFiles(dir, ".newer-");
}

// A store left by a killed run: a level end in the main file, a level end and a purchase in
// its WAL only. Kept as a pristine copy, put back before each round.
class SaveFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    FaultVfs::get().watch(path);
    fs::create_directory(pristine);
    {
      sf::Log log;
      log.setEcho(false);
      sf::SaveStore store(log, path);
      ASSERT_TRUE(store.transaction([](sf::SaveBatch& b) { fillLevelEnd(b, 4); }));
    }
    // A child does these writes because `_exit` must end the whole process to skip the store's
    // destructor. The && stops at the first failed commit, and exit code 1 then fails the
    // assertion below.
    const auto child = savetest::runInChild([this](int) -> int {
      sf::Log log;
      log.setEcho(false);
      sf::SaveStore store(log, path);
      const bool ok = store.transaction([](sf::SaveBatch& b) { fillLevelEnd(b, 5); }) &&
                      store.transaction([](sf::SaveBatch& b) { fillPurchase(b, 420); });
      _exit(ok ? 0 : 1);  // no close: the newest saves stay in the WAL
    });
    ASSERT_EQ(child.exitCode, 0);
    // Copied before any later start opens the store, since the last SQLite connection to close
    // normally folds the WAL into the main file and deletes it. The -shm file is left out because
    // SQLite rebuilds that index from the WAL.
    for (const char* suffix : {"", "-wal"}) fs::copy_file(path + suffix, (pristine / "save.db").string() + suffix);
    const auto records = savetest::inspect(path);
    ASSERT_TRUE(records);
    expected = *records;
  }
  void TearDown() override { FaultVfs::get().watch({}); }

  // Also removes the -shm and -journal files a faulted run may have left, which would not match
  // the restored contents. Removal has to come first: copy_file without options fails on an
  // existing target, while remove accepts a missing one.
  void restore() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix);
    for (const char* suffix : {"", "-wal"}) fs::copy_file((pristine / "save.db").string() + suffix, path + suffix);
  }

  // Must stay the first member: `path` and `pristine` are initialised from it, and members are
  // initialised in declaration order.
  TempDir dir;
  std::string path = dir.file("save.db");
  fs::path pristine = dir.path() / "pristine";
  std::vector<sf::SaveRecord> expected;
};

// One failure of each kind an operation meets on a real disk.
struct Kind {
  FaultOp op;
  int code;
};
// Read, Write and Lock appear twice because one operation can fail with different codes; each row
// gets its own walk over all positions.
constexpr Kind kKinds[] = {
    {FaultOp::Open, SQLITE_IOERR},        {FaultOp::Read, SQLITE_IOERR_READ}, {FaultOp::Read, SQLITE_IOERR_SHORT_READ},
    {FaultOp::Write, SQLITE_IOERR_WRITE}, {FaultOp::Write, SQLITE_FULL},      {FaultOp::Sync, SQLITE_IOERR_FSYNC},
    {FaultOp::Lock, SQLITE_IOERR_LOCK},   {FaultOp::Lock, SQLITE_BUSY}};

// How a start went: what it read, and its log.
struct Start {
  bool readable = false;
  std::vector<sf::SaveRecord> records;
  std::vector<std::string> lines;
};

// The capture begins before the store opens, and the lines are copied after the inner block has
// closed it, so messages from both opening and closing are included. A fault armed around this
// call can likewise hit an operation of the close.
Start start(const std::string& path) {
  sf::Log log;
  log.setEcho(false);
  sf::LogCapture capture(log);
  Start out;
  {
    sf::SaveStore store(log, path);
    out.readable = store.readable();
    out.records = store.records();
  }
  out.lines = capture.lines();
  return out;
}

TEST_F(SaveFaults, EveryOperationOfAStartFailingOnceLosesNothingAndSetsNothingAside) {
  // Shows that an unfaulted start reads the WAL's saves as well; without that, the comparisons
  // below would prove nothing about the faults.
  const Start clean = start(path);
  ASSERT_EQ(clean.records, expected);
  int positions = 0;
  for (const Kind& k : kKinds) {
    restore();
    FaultVfs::get().watch(path);
    (void)start(path);
    // Counted on freshly restored files, so a faulted start meets the same operations up to the
    // one that fails. The assertion below keeps a kind that never occurs from passing with an
    // empty loop.
    const int n = FaultVfs::get().count(k.op);
    ASSERT_GT(n, 0) << faultOpName(k.op);
    for (int i = 1; i <= n; ++i) {
      SCOPED_TRACE(std::string(faultOpName(k.op)) + " " + std::to_string(i) + " of " + std::to_string(n) + ", code " +
                   std::to_string(k.code));
      restore();
      Start faulted;
      {
        const ArmedFault fault(k.op, i, k.code);
        faulted = start(path);
        // Proves the armed position was reached; with 0 failures the round would have tested an
        // ordinary start.
        EXPECT_EQ(FaultVfs::get().failures(), 1);
      }
      ++positions;
      EXPECT_TRUE(faulted.readable);
      EXPECT_EQ(faulted.records, expected);
      EXPECT_EQ(setAside(dir.path()), 0);
      // Runs after the fault's scope has ended and reads what the faulted start left on disk,
      // which could be damaged even if that start returned the right records.
      EXPECT_EQ(start(path).records, expected) << "the next start";
    }
  }
  std::printf("a start walked through %d failing operations\n", positions);
}

TEST_F(SaveFaults, AStoreThatCannotBeReadIsKeptWithOneLineAndReadNextTime) {
  restore();
  Start faulted;
  {
    // Sticky, so that trying again does not help; a single failed read is something a start gets
    // over, as the test above demands.
    const ArmedFault fault(FaultOp::Read, 1, SQLITE_IOERR_READ, /*sticky=*/true);
    faulted = start(path);
  }
  EXPECT_FALSE(faulted.readable);
  EXPECT_TRUE(faulted.records.empty());
  ASSERT_EQ(faulted.lines.size(), 1u);
  EXPECT_TRUE(faulted.lines[0].starts_with("save store: could not read " + path + " (")) << faulted.lines[0];
  EXPECT_NE(faulted.lines[0].find("kept it where it is; loads give defaults"), std::string::npos) << faulted.lines[0];
  EXPECT_EQ(setAside(dir.path()), 0);
  // Byte for byte, so a start that could not read the store must not have changed its main file
  // either.
  EXPECT_EQ(savetest::readAll(path), savetest::readAll(pristine / "save.db"));
  EXPECT_EQ(start(path).records, expected);
}

// The records in key order once `batch` is written over `records`.
std::vector<sf::SaveRecord> after(std::vector<sf::SaveRecord> records, const sf::SaveBatch& batch) {
  // A model of a commit, independent of the store: a record whose key exists is replaced whole,
  // others are added. Level 6 written over the fixture's records turns "coins" from 420 into 600
  // and leaves "gunNo" alone.
  for (const sf::SaveRecord& r : batch.records()) {
    auto same = std::find_if(records.begin(), records.end(), [&](const sf::SaveRecord& o) { return o.key == r.key; });
    if (same != records.end()) {
      *same = r;
    } else {
      records.push_back(r);
    }
  }
  // Comparing vectors depends on order, so the model has to match the key order in which the store
  // lists its records.
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return records;
}

// A session of the game's writes: level ends and purchases, SPLATFALL_SAVE_ROUNDS pairs long.
std::vector<sf::SaveBatch> sessionWrites() {
  std::vector<sf::SaveBatch> out;
  // One round gives level 6, a purchase leaving 700 coins, then the closing level 99: three
  // batches, with "coins" going 600, 700, 9900.
  for (int i = 0; i < savetest::rounds(1); ++i) {
    out.emplace_back();
    fillLevelEnd(out.back(), 6 + i);
    out.emplace_back();
    fillPurchase(out.back(), 700 + i);
  }
  out.emplace_back();
  fillLevelEnd(out.back(), 99);
  return out;
}

TEST_F(SaveFaults, EveryOperationOfASessionFailingOnceRewindsNothingAndLosesNoAcknowledgedWrite) {
  const std::vector<sf::SaveBatch> writes = sessionWrites();
  // What the session holds after each write; [0] is the start.
  std::vector<std::vector<sf::SaveRecord>> states{expected};
  // states[w + 1] is the content after writes[w], so three writes give four states.
  for (const sf::SaveBatch& b : writes) states.push_back(after(states.back(), b));

  int positions = 0;
  int whole = 0;
  for (const Kind& k : kKinds) {
    restore();
    FaultVfs::get().watch(path);
    {
      sf::Log log;
      log.setEcho(false);
      sf::SaveStore store(log, path);
      for (const sf::SaveBatch& b : writes) ASSERT_TRUE(store.commit(b));
    }
    // Read after the block has closed the store, so the walk covers opening, every commit and
    // closing.
    const int n = FaultVfs::get().count(k.op);
    for (int i = 1; i <= n; ++i) {
      SCOPED_TRACE(std::string(faultOpName(k.op)) + " " + std::to_string(i) + " of " + std::to_string(n) + ", code " +
                   std::to_string(k.code));
      restore();
      // Index into `states` of the last commit that returned success. If write 1 fails and write 2
      // succeeds it becomes 2, and states[2] contains write 1 as well: a later success must also
      // have stored what failed earlier.
      std::size_t acknowledged = 0;
      bool sessionWhole = true;
      {
        const ArmedFault fault(k.op, i, k.code);
        sf::Log log;
        log.setEcho(false);
        sf::LogCapture lines(log);
        sf::SaveStore store(log, path);
        sessionWhole = store.records() == states[0];
        for (std::size_t w = 0; w < writes.size(); ++w) {
          if (store.commit(writes[w])) acknowledged = w + 1;
          // Checked whether or not the commit succeeded: a batch that could not be stored must
          // still be visible to the running session.
          sessionWhole = sessionWhole && store.records() == states[w + 1];
        }
        // At most one such line for the whole session, not one for each failed commit.
        EXPECT_LE(lines.countContaining("progress is not being stored"), 1);
      }
      ++positions;
      EXPECT_TRUE(sessionWhole) << "the session read back something other than it wrote";
      EXPECT_EQ(setAside(dir.path()), 0);
      // The next start has every acknowledged write; one reported as failed may have landed too.
      const std::vector<sf::SaveRecord> next = start(path).records;
      // The search begins at the acknowledged state, so an older one counts as a loss. A
      // half-written batch equals none of the states and is not found either.
      const auto seen = std::find(states.begin() + static_cast<std::ptrdiff_t>(acknowledged), states.end(), next);
      EXPECT_NE(seen, states.end()) << "the next start lost an acknowledged write or saw a torn one";
      whole += sessionWhole && seen != states.end() && setAside(dir.path()) == 0;
    }
  }
  std::printf("a session walked through %d failing operations; %d lost nothing\n", positions, whole);
}

}  // namespace
