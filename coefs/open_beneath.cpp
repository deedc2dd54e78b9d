#include "coefs/open_beneath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#ifdef SYS_openat2
#include <linux/openat2.h>
#endif

namespace ventaric {
namespace {

OpenedBeneath Failed(int error) { return {FileDescriptor(), error}; }

// The components of a relative path, without empty ones and ".".
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.push_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// Opens the folder `name` in `at` without following a link: O_PATH with O_NOFOLLOW opens a
// link itself, which fstat then shows.
OpenedBeneath OpenFolder(int at, std::string_view name) {
  const std::string part(name);
  FileDescriptor folder(::openat(at, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (folder.get() < 0) return Failed(errno);
  struct stat info {};
  if (::fstat(folder.get(), &info) != 0) return Failed(errno);
  if (S_ISLNK(info.st_mode)) return Failed(ELOOP);
  if (!S_ISDIR(info.st_mode)) return Failed(ENOTDIR);
  return {std::move(folder), 0};
}

}  // namespace

OpenedBeneath WalkBeneath(int folder_fd, const std::string& path, int flags) {
  if (path.starts_with('/')) return Failed(EXDEV);
  std::vector<std::string_view> parts = Components(path);
  // A path that ends in a folder of its own ("sub/..") opens that folder.
  std::string_view last = ".";
  if (!parts.empty() && parts.back() != "..") {
    last = parts.back();
    parts.pop_back();
  }
  std::vector<FileDescriptor> folders;  // the folders opened below folder_fd, outermost first
  const auto at = [&] { return folders.empty() ? folder_fd : folders.back().get(); };
  for (const std::string_view part : parts) {
    if (part == "..") {
      if (folders.empty()) return Failed(EXDEV);
      folders.pop_back();
      continue;
    }
    OpenedBeneath next = OpenFolder(at(), part);
    if (next.error != 0) return next;
    folders.push_back(std::move(next.file));
  }
  const std::string name(last);
  FileDescriptor file(::openat(at(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
  if (file.get() < 0) return Failed(errno);
  // With O_PATH a last link is opened itself rather than refused.
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return Failed(errno);
  if (S_ISLNK(info.st_mode)) return Failed(ELOOP);
  return {std::move(file), 0};
}

OpenedBeneath OpenBeneath(int folder_fd, const std::string& path, int flags) {
#ifdef SYS_openat2
  open_how how{};
  how.flags = static_cast<__u64>(static_cast<unsigned int>(flags | O_CLOEXEC));
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  const long fd = ::syscall(SYS_openat2, folder_fd, path.c_str(), &how, sizeof how);
  if (fd >= 0) return {FileDescriptor(static_cast<int>(fd)), 0};
  // A kernel before 5.6, or a sandbox that does not let the call through.
  if (errno != ENOSYS && errno != EPERM) return Failed(errno);
#endif
  return WalkBeneath(folder_fd, path, flags);
}

}  // namespace ventaric
