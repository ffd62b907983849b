#pragma once
#include <array>
#include <string>

namespace savetest {

/// The file operations the fault VFS counts and can fail.
enum class FaultOp { Open, Read, Write, Sync, Lock };
inline constexpr std::array<FaultOp, 5> kFaultOps{FaultOp::Open, FaultOp::Read, FaultOp::Write, FaultOp::Sync,
                                                  FaultOp::Lock};
[[nodiscard]] const char* faultOpName(FaultOp op);

/// A VFS of the test binary that wraps SQLite's default one and becomes the default itself, so
/// every connection in the process goes through it. It counts the operations on files whose
/// name starts with a watched prefix and fails the Nth of one kind with a chosen result code:
/// once, or from then on. A failed short read hands back zeros, as a real one does.
class FaultVfs {
 public:
  /// Registers the VFS on first use.
  static FaultVfs& get();

  /// Counts operations on files under `prefix` from now on; nothing fails.
  void watch(std::string prefix);
  /// Fails the `nth` (from 1) operation of `op` under the watched prefix with `code`, and every
  /// later one too when `sticky`. Counting restarts.
  void arm(FaultOp op, int nth, int code, bool sticky = false);
  /// Stops failing; counting goes on.
  void disarm();

  /// Operations of `op` counted since `watch` or `arm`.
  [[nodiscard]] int count(FaultOp op) const;
  /// How many operations failed since `arm`.
  [[nodiscard]] int failures() const { return failures_; }

  /// Called by the VFS for each watched operation; the result code to return (SQLITE_OK to go on).
  int step(FaultOp op);
  [[nodiscard]] bool watches(const char* name) const;

 private:
  FaultVfs();

  std::string prefix_;
  std::array<int, kFaultOps.size()> counts_{};
  FaultOp op_ = FaultOp::Read;
  int nth_ = 0;  // 0: nothing armed
  int code_ = 0;
  bool sticky_ = false;
  int failures_ = 0;
};

/// Arms the fault VFS for a scope and disarms it at the end, whatever the test does.
class ArmedFault {
 public:
  ArmedFault(FaultOp op, int nth, int code, bool sticky = false) { FaultVfs::get().arm(op, nth, code, sticky); }
  ~ArmedFault() { FaultVfs::get().disarm(); }
  ArmedFault(const ArmedFault&) = delete;
  ArmedFault& operator=(const ArmedFault&) = delete;
};

}  // namespace savetest
