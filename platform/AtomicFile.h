#pragma once
// Writing a file so that it is either wholly replaced or left as it was. The bytes go to a new
// temporary file in the target's folder (so the final rename stays on one file system), are
// flushed to the disk and checked, and only then is the temporary file renamed over the
// target. Any failure leaves the old file untouched and no temporary file behind. File names are
// taken as the bytes given: no decoding, no shell, no special names. A file that is replaced
// keeps its permissions, and a symbolic link to a file stays a link: the file it names is
// replaced.
#include <string>
#include <string_view>

namespace liner {

// Whether the file may replace one that exists. Refused, the final step fails with "File exists"
// when the target exists at that moment (no window between a test and the rename).
enum class Overwrite { Allowed, Refused };

class AtomicFile {
 public:
  explicit AtomicFile(std::string path, Overwrite overwrite = Overwrite::Allowed);
  ~AtomicFile();  // removes the temporary file unless Commit succeeded
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Appends `bytes`; false once anything has failed (see error()).
  bool Write(std::string_view bytes);
  // Flushes, closes and renames the temporary file over the target. False on any failure,
  // with the reason in error(); the target is then as it was.
  bool Commit();

  // The reason of the first failure, from the operating system ("No space left on device").
  const std::string& error() const { return error_; }

 private:
  bool Fail(int errnoValue);

  std::string path_;
  Overwrite overwrite_;
  std::string temporary_;
  int fd_ = -1;
  bool committed_ = false;
  std::string error_;
};

// The whole file at once: AtomicFile, Write, Commit. False with the reason in `error`.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         Overwrite overwrite = Overwrite::Allowed);

}  // namespace liner
