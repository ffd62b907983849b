/*
 * Stands between SQLite and its default VFS so that tests can make a chosen file operation fail.
 * Opening a file puts a FaultFile in front of the real one, and SQLite's later calls on it come in
 * through kMethods. Opens, reads, writes, syncs and locks on watched files first ask
 * FaultVfs::step, which counts them and answers SQLITE_OK or the armed code; a failure returns
 * before the real file is touched, and other calls are passed on. The prefix, the counts and the
 * armed fault belong to one instance shared by the whole process.
 */
#include "FaultVfs.h"

#include <cstdlib>
#include <cstring>

#include <sqlite3.h>

namespace savetest {

namespace {

// Set once by the FaultVfs constructor before our VFS is registered; the forwarding functions use
// it without a check.
sqlite3_vfs* real = nullptr;

// A watched file: our methods in front, the default VFS's file right behind.
struct FaultFile {
  // Must stay the first member: SQLite knows the file as a sqlite3_file pointer, which is cast
  // back to FaultFile.
  sqlite3_file base;
  // Points just past this struct into the same block, which SQLite allocates and frees.
  sqlite3_file* inner;
  // Decided when the file is opened, so a later watch with another prefix does not change files
  // that are already open.
  bool watched;
};

sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->inner; }

// Files that are not watched skip step altogether, so they are neither counted nor failed.
int check(sqlite3_file* f, FaultOp op) {
  return reinterpret_cast<FaultFile*>(f)->watched ? FaultVfs::get().step(op) : SQLITE_OK;
}

int xClose(sqlite3_file* f) {
  sqlite3_file* in = inner(f);
  const int rc = in->pMethods ? in->pMethods->xClose(in) : SQLITE_OK;
  return rc;
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  const int rc = check(f, FaultOp::Read);
  if (rc != SQLITE_OK) {
    // SQLite expects the missing part of a short read to be zeroed. Nothing was read here, so that
    // is the whole buffer.
    if (rc == SQLITE_IOERR_SHORT_READ) std::memset(buf, 0, static_cast<std::size_t>(n));
    return rc;
  }
  return inner(f)->pMethods->xRead(inner(f), buf, n, off);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  const int rc = check(f, FaultOp::Write);
  return rc != SQLITE_OK ? rc : inner(f)->pMethods->xWrite(inner(f), buf, n, off);
}
// Has no FaultOp of its own, so it is neither counted nor failed; the same goes for the other
// methods that forward without calling check.
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return inner(f)->pMethods->xTruncate(inner(f), size); }
int xSync(sqlite3_file* f, int flags) {
  const int rc = check(f, FaultOp::Sync);
  return rc != SQLITE_OK ? rc : inner(f)->pMethods->xSync(inner(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); }
int xLock(sqlite3_file* f, int level) {
  // Asked before the real lock, so after a failure the file keeps the lock level it had.
  const int rc = check(f, FaultOp::Lock);
  return rc != SQLITE_OK ? rc : inner(f)->pMethods->xLock(inner(f), level);
}
int xUnlock(sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
  // A mapped page would bypass the counted reads.
  *out = nullptr;
  (void)f;
  (void)off;
  (void)n;
  // SQLITE_OK with a null page means that no mapping is available, and SQLite then falls back to
  // xRead.
  return SQLITE_OK;
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  (void)f;
  (void)off;
  (void)p;
  return SQLITE_OK;
}

// The entries are positional and follow the order of sqlite3_io_methods. Version 3 is the one that
// includes xFetch and xUnfetch.
const sqlite3_io_methods kMethods{3,
                                  xClose,
                                  xRead,
                                  xWrite,
                                  xTruncate,
                                  xSync,
                                  xFileSize,
                                  xLock,
                                  xUnlock,
                                  xCheckReservedLock,
                                  xFileControl,
                                  xSectorSize,
                                  xDeviceCharacteristics,
                                  xShmMap,
                                  xShmLock,
                                  xShmBarrier,
                                  xShmUnmap,
                                  xFetch,
                                  xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* ff = reinterpret_cast<FaultFile*>(f);
  // Cleared before anything can fail, so the early return below leaves a file that SQLite will not
  // try to close.
  ff->base.pMethods = nullptr;
  // The real VFS's file begins right behind our struct; szOsFile, set in the constructor, reserves
  // the room.
  ff->inner = reinterpret_cast<sqlite3_file*>(ff + 1);
  ff->inner->pMethods = nullptr;
  // SQLite passes a null name for temporary files, which therefore are not watched.
  ff->watched = name && FaultVfs::get().watches(name);
  if (ff->watched) {
    // An armed open fails before the real one is tried, so it cannot create the file.
    const int rc = FaultVfs::get().step(FaultOp::Open);
    if (rc != SQLITE_OK) return rc;
  }
  const int rc = real->xOpen(real, name, ff->inner, flags, outFlags);
  // SQLite closes a file whose open failed only when its methods are set.
  if (ff->inner->pMethods) ff->base.pMethods = &kMethods;
  return rc;
}
// Like the other forwarders, hands over real rather than the VFS it was called with, because the
// wrapped functions expect their own object.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return real->xDelete(real, name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
void* xDlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { real->xDlError(real, n, out); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return real->xDlSym(real, h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { real->xDlClose(real, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int xSleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

sqlite3_vfs vfs{};

}  // namespace

const char* faultOpName(FaultOp op) {
  switch (op) {
    case FaultOp::Open: return "open";
    case FaultOp::Read: return "read";
    case FaultOp::Write: return "write";
    case FaultOp::Sync: return "sync";
    case FaultOp::Lock: return "lock";
  }
  return "?";
}

FaultVfs::FaultVfs() {
  // Makes sure the built-in VFSes are registered, so that the lookup below finds the default one.
  sqlite3_initialize();
  // Has to come before our own registration: afterwards this lookup would return our VFS and it
  // would wrap itself.
  real = sqlite3_vfs_find(nullptr);
  if (!real) std::abort();
  // Version 2 ends with xCurrentTimeInt64; the system call hooks of version 3 are not offered.
  vfs.iVersion = 2;
  // SQLite allocates this many bytes per open file: our struct followed by the real VFS's file.
  vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + real->szOsFile;
  vfs.mxPathname = real->mxPathname;
  vfs.zName = "splatfall-faults";
  vfs.xOpen = xOpen;
  vfs.xDelete = xDelete;
  vfs.xAccess = xAccess;
  vfs.xFullPathname = xFullPathname;
  vfs.xDlOpen = xDlOpen;
  vfs.xDlError = xDlError;
  vfs.xDlSym = xDlSym;
  vfs.xDlClose = xDlClose;
  vfs.xRandomness = xRandomness;
  vfs.xSleep = xSleep;
  vfs.xCurrentTime = xCurrentTime;
  vfs.xGetLastError = xGetLastError;
  vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
  // The 1 makes this the default VFS. SQLite keeps the pointer, so vfs has to live as long as the
  // process.
  if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) std::abort();
}

FaultVfs& FaultVfs::get() {
  static FaultVfs instance;
  return instance;
}

// Also drops an armed fault, since 0 means none. An empty prefix watches nothing.
void FaultVfs::watch(std::string prefix) {
  prefix_ = std::move(prefix);
  counts_ = {};
  nth_ = 0;
}

// Keeps the prefix given to watch. Because the counts restart, nth is relative to this call: 3
// means the third such operation from now.
void FaultVfs::arm(FaultOp op, int nth, int code, bool sticky) {
  counts_ = {};
  op_ = op;
  nth_ = nth;
  code_ = code;
  sticky_ = sticky;
  failures_ = 0;
}

// Leaves the counts and failures_ alone, so a test can still read them afterwards.
void FaultVfs::disarm() { nth_ = 0; }

int FaultVfs::count(FaultOp op) const { return counts_[static_cast<std::size_t>(op)]; }

bool FaultVfs::watches(const char* name) const {
  // A plain prefix comparison, so watching "save.db" takes in "save.db-wal" as well.
  return !prefix_.empty() && std::strncmp(name, prefix_.c_str(), prefix_.size()) == 0;
}

int FaultVfs::step(FaultOp op) {
  // Counts before deciding, so failed operations are included, as are kinds other than the armed
  // one.
  const int n = ++counts_[static_cast<std::size_t>(op)];
  // With nth 3, a single fault lets 1 and 2 pass, fails 3 and lets 4 pass; a sticky one fails 3
  // and everything after it.
  if (nth_ == 0 || op != op_ || (sticky_ ? n < nth_ : n != nth_)) return SQLITE_OK;
  ++failures_;
  return code_;
}

}  // namespace savetest

namespace savetest {
namespace {
// Every connection of this test binary goes through the fault VFS, armed or not.
[[maybe_unused]] const bool registered = (FaultVfs::get(), true);
}  // namespace
}  // namespace savetest
