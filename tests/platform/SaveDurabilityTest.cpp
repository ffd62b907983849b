#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace {

using savetest::TempDir;

constexpr int kBatchKeys = 8;

std::string batchKey(int k) { return "k" + std::to_string(k); }

// Saves forever: a batch writing `i` to every batch key, then "single" = i, then reports i on
// `fd` once both calls have returned.
[[noreturn]] void writeForever(const std::string& path, int fd) {
  sf::Log log;
  log.setEcho(false);
  sf::SaveStore store(log, path);
  for (std::int32_t i = store.load("single", 0) + 1;; ++i) {
    const auto batch = store.transaction([i](sf::SaveBatch& b) {
      for (int k = 0; k < kBatchKeys; ++k) b.save(batchKey(k), i);
      b.save("spot", glm::vec3(static_cast<float>(i), 0.5f, -1.0f));
    });
    if (!batch || !store.save("single", i)) _exit(3);
    if (write(fd, &i, sizeof i) != sizeof i) _exit(4);
  }
}

TEST(SaveDurability, AWriterKilledAtRandomMomentsLeavesEveryRecordOldOrNew) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  sf::Log log;
  log.setEcho(false);
  {
    sf::SaveStore store(log, path);
    ASSERT_TRUE(store.save("single", 0));
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(5, 150);

  std::int32_t onDisk = 0;  // "single" as the round before left it
  bool anyReported = false;
  // More rounds while no save has returned yet: on a loaded machine the first kills may all land
  // before the writer got one done.
  for (int round = 0; round < 8 || (!anyReported && round < 64); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      writeForever(path, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: exit " << WEXITSTATUS(status);
    // The writer goes on from what is on disk, which may hold a save the last writer did not
    // live to report.
    std::int32_t reported = onDisk;
    for (std::int32_t v; read(fds[0], &v, sizeof v) == sizeof v;) {
      reported = v;
      anyReported = true;
    }
    close(fds[0]);

    EXPECT_TRUE(savetest::inspect(path)) << "the file passes the store's checks as the kill left it";
    sf::LogCapture lines(log);
    sf::SaveStore store(log, path);
    EXPECT_TRUE(lines.lines().empty()) << lines.lines().front();
    const std::int32_t single = store.load("single", -1);
    EXPECT_GE(single, reported) << "a save that returned is on disk";
    EXPECT_LE(single, reported + 1) << "only the save in flight may be missing from the report";
    const std::int32_t batch = store.load(batchKey(0), 0);
    EXPECT_TRUE(batch == single || batch == single + 1) << batch << " vs " << single;
    for (int k = 1; k < kBatchKeys; ++k) EXPECT_EQ(store.load(batchKey(k), 0), batch) << "a batch is all or nothing";
    EXPECT_EQ(store.load("spot", glm::vec3(0)).x, static_cast<float>(batch));
    onDisk = single;
  }
  EXPECT_TRUE(anyReported) << "the writer never got a save done; the rounds showed nothing";
}

TEST(SaveDurability, AFullDiskFailsTheWholeBatchWithOneLineAndTheStoreRunsOn) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  sf::Log log;
  log.setEcho(false);
  {
    sf::SaveStore store(log, path);
    ASSERT_TRUE(store.save("coins", 1));
  }
  const std::string bigKey(600, 'x');
  const auto child = savetest::runInChild([&](int fd) {
    signal(SIGXFSZ, SIG_IGN);
    sf::Log childLog;
    childLog.setEcho(false);
    sf::SaveStore store(childLog, path);
    // Files may grow only a little: the batch runs out of room part-way.
    const auto limit = static_cast<rlim_t>(savetest::fs::file_size(path) + 8192);
    const rlimit lim{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
    sf::LogCapture lines(childLog);
    const auto result = store.transaction([&](sf::SaveBatch& b) {
      for (int i = 0; i < 300; ++i) b.save(bigKey + std::to_string(i), i);
      b.save("coins", 500);
    });
    const std::size_t lineCount = lines.lines().size();
    savetest::writeText(fd, std::string(result ? "ok" : "failed") + " lines=" + std::to_string(lineCount) +
                                " coins=" + std::to_string(store.load("coins", -1)) + "\n");
    return 0;
  });
  ASSERT_EQ(child.exitCode, 0);
  // The session goes on with what it could not store; the file holds none of the batch.
  EXPECT_EQ(child.output, "failed lines=1 coins=500\n");

  sf::SaveStore store(log, path);
  EXPECT_EQ(store.load("coins", 0), 1);
  EXPECT_FALSE(store.exists(bigKey + "0"));
  const auto stored = savetest::inspect(path);
  ASSERT_TRUE(stored) << "the file passes the store's checks";
  EXPECT_EQ(stored->size(), 1u);
}

// Files may grow a few pages past their size at the start: the log must not take that room
// for good, whether the game checkpoints after its level ends or leaves it to the full disk.
TEST(SaveDurability, TheLogNeverFillsASmallDisk) {
  struct Case {
    const char* name;
    bool checkpointAfterEachSave;
  };
  for (const Case c : {Case{"level ends, each checkpointed", true}, Case{"purchases only", false}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("save.db");
    {
      sf::Log log;
      log.setEcho(false);
      sf::SaveStore store(log, path);
      ASSERT_TRUE(store.save("coins", 0));
    }
    const int saves = savetest::rounds(60);
    const auto child = savetest::runInChild([&](int fd) {
      signal(SIGXFSZ, SIG_IGN);
      sf::Log log;
      log.setEcho(false);
      sf::SaveStore store(log, path);
      // Room for the shared-memory index and a few pages more.
      const auto limit = static_cast<rlim_t>(savetest::fs::file_size(path) + 48 * 1024);
      const rlimit lim{limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
      int stored = 0;
      for (int i = 1; i <= saves; ++i) {
        const bool ok = static_cast<bool>(store.transaction([&](sf::SaveBatch& b) {
          b.save("coins", i);
          b.save("level", i);
          b.save("highscore", 10 * i);
        }));
        stored += ok;
        if (c.checkpointAfterEachSave) store.checkpoint();
      }
      savetest::writeText(fd, std::to_string(stored));
      return 0;
    });
    ASSERT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.output, std::to_string(saves)) << "saves stored out of " << saves;
    const auto stored = savetest::inspect(path);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->front().key, "coins");
    EXPECT_EQ(stored->front().num[0], saves);
  }
}

}  // namespace
