#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace liner {
namespace {

// The folder part of `path`, with its slash ("" for a name in the working directory).
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

AtomicFile::AtomicFile(std::string path, Overwrite overwrite)
    : path_(std::move(path)), overwrite_(overwrite) {
  if (path_.empty() || path_.back() == '/') {
    error_ = std::strerror(path_.empty() ? ENOENT : EISDIR);
    return;
  }
  // A symbolic link to a file stays a link: the file it names is the one replaced, as writing
  // through the link would.
  struct stat link {};
  if (::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* resolved = ::realpath(path_.c_str(), nullptr)) {
      path_ = resolved;
      std::free(resolved);
    }
  }
  // A hidden name beside the target, unique by O_EXCL; 0666 less the umask, as the target
  // itself would be created.
  std::random_device random;
  const std::string folder = FolderOf(path_);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    temporary_ = folder + ".liner-" + suffix + ".tmp";
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    Fail(errno);
    temporary_.clear();
    return;
  }
  // A file that is replaced keeps its permissions.
  struct stat old {};
  if (::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

bool AtomicFile::Fail(int errnoValue) {
  if (error_.empty()) error_ = std::strerror(errnoValue);
  return false;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (!error_.empty() || fd_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return Fail(errno);
    if (written == 0) return Fail(ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool AtomicFile::Commit() {
  if (!error_.empty() || fd_ < 0) return false;
  if (::fsync(fd_) != 0) return Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Fail(errno);
  if (overwrite_ == Overwrite::Allowed) {
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return Fail(errno);
  } else {
    // renameat2 refuses an existing target in the same step; where the file system cannot do
    // that, a hard link does the same (it fails on an existing name), and the temporary name
    // goes.
    if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return Fail(errno);
      if (::link(temporary_.c_str(), path_.c_str()) != 0) return Fail(errno);
      ::unlink(temporary_.c_str());
    }
  }
  committed_ = true;
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         Overwrite overwrite) {
  AtomicFile file(path, overwrite);
  const bool ok = file.Write(bytes) && file.Commit();
  if (!ok) error = file.error();
  return ok;
}

}  // namespace liner
