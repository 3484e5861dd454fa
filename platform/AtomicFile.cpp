// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

namespace liner {
namespace {

// As many links as the kernel follows in one name before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// The table of live temporary files that a signal handler reads: a place is taken (taken), its
// name written, and then its folder set, which makes it live; it is freed in the reverse order.
// Atomics that are always lock-free are safe to read in a handler.
struct TemporarySlot {
  std::atomic<bool> taken{false};
  std::atomic<int> folder{-1};
  char name[24] = {};
  int flags = 0;  // for unlinkat: AT_REMOVEDIR for a TemporaryFolder
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
// More than any program here has open at once (liner-calc writes one file at a time); a file
// written when every place is taken is written all the same, only not removed on a signal.
constexpr int kSlots = 64;
TemporarySlot slots[kSlots];

int TakeSlot() {
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (slots[i].taken.compare_exchange_strong(expected, true)) return i;
  }
  return -1;
}

void MakeLive(int slot, int folder, const std::string& name, int flags = 0) {
  if (slot < 0 || name.size() >= sizeof slots[slot].name) return;
  std::snprintf(slots[slot].name, sizeof slots[slot].name, "%s", name.c_str());
  slots[slot].flags = flags;
  slots[slot].folder.store(folder, std::memory_order_release);
}

void FreeSlot(int slot) {
  if (slot < 0) return;
  slots[slot].folder.store(-1, std::memory_order_release);
  slots[slot].taken.store(false, std::memory_order_release);
}

// The signals whose default action ends the program and that a program may be sent while it
// works: from the terminal (INT, QUIT), the session (HUP), kill (TERM, USR1, USR2, a PIPE sent),
// its timers (ALRM, VTALRM, PROF) and its CPU limit (XCPU), and a PIPE of a reader gone.
// EndOnSignalsRemovingTemporaryFiles handles them all. Not here: KILL and STOP, which no
// handler sees; XFSZ, which the program ignores so that a write past a file size limit fails
// ("File too large") and is reported; and the faults (SEGV, BUS, ABRT, FPE, ILL, TRAP), left to
// the sanitizers and the core dump, as a program that faulted is in no state to clean up.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPIPE};

// The ending signals as a set.
sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

// The ending signals, blocked on this thread while a temporary file is made and listed, and
// while it is renamed and taken off the list, so that the handler never meets a file that
// exists but is not listed.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked() {
    const sigset_t set = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &set, &saved_);
  }
  ~EndingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t saved_{};
};

// Closes a descriptor when it goes out of scope, unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Whether `entry` (a link to follow, a file to replace, a FIFO, socket or device to write) in the
// folder `folder` may be used: not when the folder is sticky and anyone may write it, unless the
// entry belongs to the folder's owner or to us. These are the kernel's rules for links, FIFOs
// and files in such folders (fs.protected_symlinks, protected_fifos, protected_regular), which
// a rename or an open without O_CREAT never meets.
bool SharedFolderAllows(int folder, const struct stat& entry) {
  struct stat dir {};
  if (::fstat(folder, &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  return !shared || entry.st_uid == ::geteuid() || entry.st_uid == dir.st_uid;
}

// The text of the link `name` in `folder`; false with errno set.
bool ReadLink(int folder, const std::string& name, std::string& target) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlinkat(folder, name.c_str(), buffer, sizeof buffer);
  if (length < 0) return false;
  if (static_cast<std::size_t>(length) == sizeof buffer) {
    errno = ENAMETOOLONG;
    return false;
  }
  target.assign(buffer, static_cast<std::size_t>(length));
  if (target.empty()) {
    errno = ENOENT;
    return false;
  }
  return true;
}

// Opens the folder `path` ("" for the start itself) from the folder `start` (AT_FDCWD for the
// working directory), one part at a time, following the links that are safe to follow;
// `links` counts the links followed. Returns the folder's descriptor (O_PATH), or -1 with errno.
int OpenFolder(int start, const std::string& path, int& links) {
  Descriptor dir(!path.empty() && path[0] == '/' ? ::open("/", kFolderFlags)
                                                 : ::openat(start, ".", kFolderFlags));
  if (dir.get() < 0) return -1;
  std::string rest = path;
  std::size_t at = 0;
  while (true) {
    while (at < rest.size() && rest[at] == '/') ++at;
    if (at >= rest.size()) break;
    const std::size_t end = std::min(rest.find('/', at), rest.size());
    const std::string part = rest.substr(at, end - at);
    at = end;
    if (part == ".") continue;
    struct stat st {};
    if (part != ".." && ::fstatat(dir.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      return -1;
    if (part != ".." && S_ISLNK(st.st_mode)) {
      std::string target;
      if (++links > kMaxLinks) {
        errno = ELOOP;
        return -1;
      }
      if (!SharedFolderAllows(dir.get(), st)) {
        errno = EACCES;
        return -1;
      }
      if (!ReadLink(dir.get(), part, target)) return -1;
      rest = target + "/" + rest.substr(at);
      at = 0;
      if (target[0] == '/') {
        dir.Reset(::open("/", kFolderFlags));
        if (dir.get() < 0) return -1;
      }
      continue;
    }
    // The part was a folder a moment ago; O_NOFOLLOW with O_DIRECTORY fails if it is a link now.
    const int next = ::openat(dir.get(), part.c_str(), kFolderFlags | O_NOFOLLOW);
    if (next < 0) return -1;
    dir.Reset(next);
  }
  return dir.Release();
}

// The folder part of `path`, with its slash ("" for a name in the working directory), and the
// name after it.
void Split(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

bool OnProc(int folder) {
  struct statfs fs {};
  return ::fstatfs(folder, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `file` is the one the program's descriptor `fd` (standard output, standard error) is.
bool IsDescriptorsFile(const struct stat& file, int fd) {
  struct stat open {};
  return ::fstat(fd, &open) == 0 && SameFile(file, open);
}

bool IsStandardOutputFile(const struct stat& file) {
  return IsDescriptorsFile(file, STDOUT_FILENO);
}

// Writes all of `bytes` to `fd`; 0 or the errno of the failure. A socket is sent to without
// SIGPIPE; written in place (`pipe`: a FIFO whose reader has gone), SIGPIPE is held back and
// taken off again, so the failure is EPIPE ("Broken pipe") rather than the end of the program.
int WriteAll(int fd, std::string_view bytes, bool socket, bool pipe) {
  sigset_t pipeSignal, saved;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  bool alreadyPending = false;
  if (pipe) {
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &saved);
    sigset_t pending;
    sigpending(&pending);
    alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  }
  int failure = 0;
  while (!bytes.empty()) {
    const ssize_t written = socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                                   : ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      failure = errno;
      break;
    }
    if (written == 0) {
      failure = ENOSPC;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (pipe) {
    if (failure == EPIPE && !alreadyPending) {
      const timespec now{};
      sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  }
  return failure;
}

// The names or the value of an extended attribute of the file open as `fd`, as the system's
// calls give them (`get` of a buffer and its size); false with errno. A value that changes
// size between the calls is asked for again.
template <class Get>
bool ReadAttribute(std::vector<char>& into, const Get& get) {
  while (true) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return false;
    into.resize(static_cast<std::size_t>(size));
    const ssize_t read = get(into.data(), into.size());
    if (read >= 0) {
      into.resize(static_cast<std::size_t>(read));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

constexpr const char* kAccessAcl = "system.posix_acl_access";

// What the old file open as `from` has beside its bytes and mode, given to the new file open as
// `to`, as cp -a gives it: each extended attribute, its POSIX ACL among them (kAccessAcl, so no
// ACL library is needed); a new file without the old one's ACL has none (not the one its folder's
// default ACL gave it). Not kept: security.capability, which the kernel drops from a file that
// is written and which would give the new bytes the old ones' privileges; a security module's
// label (security.*) that the module will not set, where the new file keeps the label the
// module gave it; and what the system does not show the writer (trusted.* without
// CAP_SYS_ADMIN). A file system without extended attributes has none to keep. What could not be
// kept, the first of them.
enum class Kept { All, NotTheAcl, NotAnAttribute };
Kept KeepAttributes(int from, int to) {
  std::vector<char> names;
  if (!ReadAttribute(names,
                     [&](char* at, std::size_t size) { return ::flistxattr(from, at, size); }))
    return errno == ENOTSUP ? Kept::All : Kept::NotAnAttribute;
  bool acl = false;
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size();) {
    const std::string name(names.data() + at);
    at += name.size() + 1;
    if (name == "security.capability") continue;
    if (!ReadAttribute(value, [&](char* into, std::size_t size) {
          return ::fgetxattr(from, name.c_str(), into, size);
        })) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return name == kAccessAcl ? Kept::NotTheAcl : Kept::NotAnAttribute;
    }
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
      if (name.starts_with("security.")) continue;
      return name == kAccessAcl ? Kept::NotTheAcl : Kept::NotAnAttribute;
    }
    acl = acl || name == kAccessAcl;
  }
  if (!acl && ::fremovexattr(to, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP)
    return Kept::NotTheAcl;
  return Kept::All;
}

}  // namespace

AtomicFile::AtomicFile(std::string path, Overwrite overwrite)
    : path_(std::move(path)), overwrite_(overwrite) {
  Open();
}

void AtomicFile::Open() {
  if (path_.empty() || path_.back() == '/') {
    Fail(path_.empty() ? ENOENT : EISDIR);
    return;
  }
  std::string folder;
  Split(path_, folder, name_);
  int links = 0;
  folder_ = OpenFolder(AT_FDCWD, folder, links);
  if (folder_ < 0) {
    Fail(errno);
    return;
  }
  if (name_ == "." || name_ == "..") {
    Fail(EISDIR);
    return;
  }
  struct stat st {};
  if (overwrite_ == Overwrite::Refused) {
    // Any name that is there, a link included, is kept; the rename checks again.
    if (::fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      Fail(EEXIST);
    } else if (errno != ENOENT) {
      Fail(errno);
    } else {
      OpenTemporary();
    }
    return;
  }
  bool throughLink = false;
  while (true) {
    if (::fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // A link that leads nowhere is refused; a new name is made.
      if (errno != ENOENT || throughLink) {
        Fail(errno);
      } else {
        OpenTemporary();
      }
      return;
    }
    if (S_ISLNK(st.st_mode)) {
      std::string target;
      if (++links > kMaxLinks) {
        Fail(ELOOP);
        return;
      }
      if (!SharedFolderAllows(folder_, st)) {
        Fail(EACCES);
        return;
      }
      if (!ReadLink(folder_, name_, target)) {
        Fail(errno);
        return;
      }
      if (target[0] != '/' && OnProc(folder_)) {
        // A link of /proc that names no path (an open pipe, socket or terminal of a process,
        // as /dev/stdout leads to): the kernel follows it; only a FIFO or a device is written.
        Descriptor fd(::openat(folder_, name_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
          Fail(errno);
        } else if (!S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
          Fail(ENXIO);
        } else {
          fd_ = fd.Release();
          inPlace_ = true;
        }
        return;
      }
      std::string targetFolder, targetName;
      Split(target, targetFolder, targetName);
      const int next = OpenFolder(folder_, targetFolder, links);
      if (next < 0) {
        Fail(errno);
        return;
      }
      ::close(folder_);
      folder_ = next;
      name_ = targetName;
      throughLink = true;
      if (name_.empty() || name_ == "." || name_ == "..") {
        Fail(EISDIR);
        return;
      }
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      Fail(EISDIR);
    } else if (!SharedFolderAllows(folder_, st)) {
      // Another user's file, FIFO or socket in /tmp: neither replaced nor written into.
      Fail(EACCES);
    } else if (S_ISBLK(st.st_mode)) {
      FailWith("Is a block device");
    } else if (S_ISSOCK(st.st_mode)) {
      // A socket is reached through the descriptor of its node, so no link is followed, and
      // however long its name.
      Descriptor node(::openat(folder_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d", node.get());
      if (node.get() < 0 || socket.get() < 0 ||
          ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
              0) {
        Fail(errno);
        return;
      }
      fd_ = socket.Release();
      inPlace_ = socket_ = true;
    } else {
      // A regular file, a character device or a FIFO: opened for writing as a shell redirect
      // opens it, less the truncation; the answer is the system's (a mode, an ACL, an immutable
      // file). A FIFO waits here for its reader.
      Descriptor fd(-1);
      do {
        fd.Reset(::openat(folder_, name_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
      } while (fd.get() < 0 && errno == EINTR);
      if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        Fail(errno);
      } else if (!SharedFolderAllows(folder_, st)) {
        Fail(EACCES);  // another entry in its place meanwhile
      } else if (S_ISREG(st.st_mode)) {
        if (IsStandardOutputFile(st)) {
          FailWith("Is the program's standard output");
        } else if (IsDescriptorsFile(st, STDERR_FILENO)) {
          FailWith("Is the program's standard error");
        } else if (OpenTemporary(/*replacing=*/true)) {
          // The old file's attributes and ACL, set while the new file is the writer's to change
          // whatever the umask, then its permissions, less setuid and setgid on a file of
          // another owner (the ACL's mask follows the group's bits, as it did on the old file).
          ::fchmod(fd_, S_IRUSR | S_IWUSR);
          switch (KeepAttributes(fd.get(), fd_)) {
            case Kept::All: break;
            case Kept::NotTheAcl:
              FailWith("the old file's access control list cannot be kept");
              return;
            case Kept::NotAnAttribute:
              FailWith("an extended attribute of the old file cannot be kept");
              return;
          }
          struct stat now {};
          mode_t mode = st.st_mode & 07777;
          if (::fstat(fd_, &now) != 0 || now.st_uid != st.st_uid || now.st_gid != st.st_gid)
            mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
          ::fchmod(fd_, mode);
        }
      } else if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
        fd_ = fd.Release();
        inPlace_ = true;
      } else {
        Fail(ENXIO);
      }
    }
    return;
  }
}

bool AtomicFile::OpenTemporary(bool replacing) {
  // A hidden name beside the target, unique by O_EXCL; 0666 less the umask, as the target
  // itself would be created.
  std::random_device random;
  int failure = 0;
  {
    EndingSignalsBlocked blocked;
    slot_ = TakeSlot();
    for (int attempt = 0; attempt < 100; ++attempt) {
      char name[24];
      std::snprintf(name, sizeof name, ".liner-%08x.tmp", static_cast<unsigned>(random()));
      fd_ = ::openat(folder_, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        temporary_ = name;
        MakeLive(slot_, folder_, temporary_);
        break;
      }
      failure = errno;
      if (failure != EEXIST) break;
    }
  }
  if (fd_ < 0) {
    FreeSlot(slot_);
    slot_ = -1;
    folderFailed_ = true;
    // The file itself may be written (a shell's redirect would write it in place), but not the
    // folder that is to hold its whole replacement.
    if (replacing && (failure == EACCES || failure == EPERM))
      return FailWith("the folder does not let the file be replaced whole");
    return Fail(failure);
  }
  return true;
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
  FreeSlot(slot_);
  if (folder_ >= 0) ::close(folder_);
}

bool AtomicFile::Fail(int errnoValue) { return FailWith(std::strerror(errnoValue)); }

bool AtomicFile::FailWith(std::string reason) {
  if (error_.empty()) error_ = std::move(reason);
  return false;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (!error_.empty() || fd_ < 0) return false;
  if (const int failure = WriteAll(fd_, bytes, socket_, inPlace_ && !socket_); failure != 0) {
    folderFailed_ = !inPlace_;
    return Fail(failure);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (!error_.empty() || fd_ < 0) return false;
  if (inPlace_) {
    // Nothing to rename; a device or a FIFO has nothing to flush to a disk.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fail(errno);
    committed_ = true;
    return true;
  }
  if (::fsync(fd_) != 0) {
    folderFailed_ = true;
    return Fail(errno);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    folderFailed_ = true;
    return Fail(errno);
  }
  EndingSignalsBlocked blocked;
  const char* from = temporary_.c_str();
  const char* to = name_.c_str();
  if (overwrite_ == Overwrite::Allowed) {
    if (::renameat(folder_, from, folder_, to) != 0) return Fail(errno);
  } else {
    // renameat2 refuses an existing target in the same step; where the file system cannot do
    // that, a hard link does the same (it fails on an existing name), and the temporary name
    // goes.
    if (::renameat2(folder_, from, folder_, to, RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return Fail(errno);
      if (::linkat(folder_, from, folder_, to, 0) != 0) return Fail(errno);
      ::unlinkat(folder_, from, 0);
    }
  }
  committed_ = true;
  temporary_.clear();
  FreeSlot(slot_);
  slot_ = -1;
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         Overwrite overwrite, bool* folderFailed) {
  AtomicFile file(path, overwrite);
  const bool ok = file.Write(bytes) && file.Commit();
  if (!ok) error = file.error();
  if (folderFailed) *folderFailed = !ok && file.FolderFailed();
  return ok;
}

bool IsStandardOutput(const std::string& path) {
  struct stat file {};
  return ::stat(path.c_str(), &file) == 0 && IsStandardOutputFile(file);
}

bool IsStandardError(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return false;
  const bool null = S_ISCHR(file.st_mode) && file.st_rdev == makedev(1, 3);
  return !null && IsDescriptorsFile(file, STDERR_FILENO);
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string parent = tmpdir && tmpdir[0] == '/' ? tmpdir : "/tmp";
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  parent_ = ::open(parent.c_str(), kFolderFlags);
  if (parent_ < 0) return;
  std::string name = prefix + "XXXXXX";
  std::string path = parent + "/" + name;
  EndingSignalsBlocked blocked;
  if (!::mkdtemp(path.data())) return;
  path_ = path;
  slot_ = TakeSlot();
  MakeLive(slot_, parent_, path_.substr(parent.size() + 1), AT_REMOVEDIR);
}

TemporaryFolder::~TemporaryFolder() {
  if (!path_.empty()) ::rmdir(path_.c_str());
  FreeSlot(slot_);
  if (parent_ >= 0) ::close(parent_);
}

void RemoveTemporaryFiles() {
  for (TemporarySlot& slot : slots) {
    const int folder = slot.folder.load(std::memory_order_acquire);
    if (folder >= 0) ::unlinkat(folder, slot.name, slot.flags);
  }
}

namespace {

void EndOnSignal(int signal) {
  RemoveTemporaryFiles();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  // Held until the handler returns, then delivered with the default action: the end.
  ::raise(signal);
}

}  // namespace

void EndOnSignalsRemovingTemporaryFiles() {
  for (const int signal : kEndingSignals) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = &EndOnSignal;
    action.sa_mask = EndingSignals();
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace liner
