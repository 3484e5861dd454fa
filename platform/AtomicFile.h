// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file so that what is there is never damaged: one rule for every output of the
// window and of liner-calc, by what the name is when the file is written.
//
// - No file, or a regular file: replaced whole or not at all. The bytes go to a new temporary
//   file in the target's folder (so the final rename stays on one file system), are flushed to
//   the disk and checked, and only then is the temporary file renamed over the target. Any
//   failure leaves the old file untouched and no temporary file behind. A file that is replaced
//   keeps its permissions, less the setuid and setgid bits where the new file has another
//   owner or group than the old one, and its POSIX ACL and extended attributes, as cp -a keeps
//   them (not security.capability, which any write drops; a security module's label only where
//   the module sets it; trusted.* only for a writer who may see them); one that cannot be kept
//   fails the write. A file we may not write (its mode, an ACL, an immutable or append-only
//   file, a read-only file system) is refused with the system's reason, as a shell redirect is:
//   the test is an open for writing, without truncating. A file we may write in a folder that
//   takes no new file is refused with "the folder does not let the file be replaced whole". A file
//   with other names (hard links) is replaced under this name; the other names keep the old
//   content.
// - A character device, a FIFO or a socket: written in place, never replaced (a device is opened
//   without truncating and without following a link; a FIFO waits for its reader, as a shell
//   redirect does; a socket is connected to as a stream). A failed write cannot be taken back.
// - A directory or a block device: refused.
// - A symbolic link, as the last part of the name or in its folders: followed where following it
//   is safe. A link followed leads to what it names, which is then treated as above: a regular
//   file is replaced, and the link stays a link. A dangling link ("No such file or directory")
//   or a loop ("Too many levels of symbolic links") is refused.
// - In a sticky folder that anyone may write (/tmp), a link, file, FIFO, socket or device that
//   belongs to neither the folder's owner nor the user who writes is refused with "Permission
//   denied": another user's link there is not followed, nor their file replaced or their FIFO
//   written into. These are the kernel's rules for such folders (fs.protected_symlinks,
//   protected_regular, protected_fifos), applied here whatever the system's setting, because a
//   rename never goes through a link and an open without O_CREAT is not checked.
// - The regular file that is the program's own standard output or standard error (the file
//   under a shell's redirect, reached by its name or by /dev/stdout) is refused: replacing it
//   would take the place of what the program writes there. liner-calc writes a name of its
//   standard output as "-".
//
// The folders and the final name are walked one part at a time from open folders, so a folder
// renamed or replaced meanwhile cannot redirect the rename. File names are taken as the bytes
// given: no decoding, no shell, no special names.
//
// Signals: each temporary file is listed, from its creation to its rename, in a fixed table that
// a signal handler may read (RemoveTemporaryFiles); EndOnSignalsRemovingTemporaryFiles installs
// such handlers for every signal that ends a program and that it may be sent while it works:
// SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU and
// SIGPIPE. SIGXFSZ is the program's to ignore (a write past a file size limit then fails with
// "File too large"); the faults (SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL) are left to the
// sanitizers and the core dump. SIGKILL cannot be caught: it may leave a file named
// ".liner-XXXXXXXX.tmp" (eight hexadecimal digits) beside the target.
#include <string>
#include <string_view>

namespace liner {

// Whether the file may replace one that exists. Refused, any existing name (of any kind, a link
// included) fails with "File exists", and the final step fails the same way when the target
// appeared meanwhile (no window between a test and the rename).
enum class Overwrite { Allowed, Refused };

class AtomicFile {
 public:
  explicit AtomicFile(std::string path, Overwrite overwrite = Overwrite::Allowed);
  ~AtomicFile();  // removes the temporary file unless Commit succeeded
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Appends `bytes`; false once anything has failed (see error()).
  bool Write(std::string_view bytes);
  // Flushes, closes and renames the temporary file over the target (or, in place, closes the
  // target). False on any failure, with the reason in error(); a replaced target is then as it
  // was.
  bool Commit();

  // The reason of the first failure, from the operating system ("No space left on device").
  const std::string& error() const { return error_; }
  // True when the failure came from the temporary file in the folder (it could not be made,
  // written or flushed: a full disk, a quota, a file size limit, a folder we may not write), so
  // that any other file written there now would fail the same way.
  bool FolderFailed() const { return folderFailed_; }

 private:
  bool Fail(int errnoValue);
  bool FailWith(std::string reason);
  void Open();
  // The temporary file beside the target; `replacing`: in place of a file the writer may write.
  bool OpenTemporary(bool replacing = false);

  std::string path_;
  Overwrite overwrite_;
  int folder_ = -1;        // the target's folder, as the name was walked
  std::string name_;       // the target's name in it
  std::string temporary_;  // the temporary file's name in it, while it exists
  int slot_ = -1;          // its place in the table the signal handler reads
  int fd_ = -1;
  bool inPlace_ = false;
  bool socket_ = false;
  bool committed_ = false;
  bool folderFailed_ = false;
  std::string error_;
};

// The whole file at once: AtomicFile, Write, Commit. False with the reason in `error` and, when
// `folderFailed` is given, whether the folder itself failed (AtomicFile::FolderFailed).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         Overwrite overwrite = Overwrite::Allowed, bool* folderFailed = nullptr);

// True when `path` names the very file that standard output (descriptor 1) is: the same device
// and inode, however the name reaches it (/dev/stdout, /proc/self/fd/1 of a pipe, the file's
// own name).
bool IsStandardOutput(const std::string& path);
// The same for standard error (descriptor 2), but for the null device, which keeps nothing of
// what is written to it, so that nothing written there mixes with the messages.
bool IsStandardError(const std::string& path);

// A folder for the program's own use while it runs: made empty, private (0700) and uniquely
// named, "PREFIXXXXXXX" in the system's temporary folder ($TMPDIR, else /tmp), listed for
// RemoveTemporaryFiles as temporary files are, and removed when this object goes (it must be
// empty by then).
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // The folder's path; "" when it could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int parent_ = -1;
  int slot_ = -1;
};

// Removes the temporary file of every AtomicFile of the process that has not been committed,
// and every TemporaryFolder (when empty). Async-signal-safe: it reads a fixed table and calls
// unlinkat, no lock and no allocation.
void RemoveTemporaryFiles();

// For each of those signals: a handler that removes the temporary files, restores the default
// action and raises the signal again, so the program ends with that signal's status (a core
// dump for SIGQUIT and SIGXCPU, as without it). A signal that was ignored when the program
// started (nohup, a background job) stays ignored.
void EndOnSignalsRemovingTemporaryFiles();

}  // namespace liner
