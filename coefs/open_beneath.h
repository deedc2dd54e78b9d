#pragma once

#include <string>

#include "coefs/file_descriptor.h"

namespace ventaric {

/// A descriptor opened beneath a folder, or the errno of why not.
struct OpenedBeneath {
  FileDescriptor file;
  int error = 0;  ///< EXDEV: the path leaves the folder; ELOOP: it meets a symbolic link
};

/// Opens the relative `path` with `flags` beneath the folder open at `folder_fd`, following no
/// symbolic link (not even a last one that leads back inside) and never leaving the folder by
/// "..": openat2 with RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS, or WalkBeneath on a kernel without
/// it. An absolute path leaves the folder.
OpenedBeneath OpenBeneath(int folder_fd, const std::string& path, int flags);

/// What OpenBeneath does, one component at a time: every folder on the way opened with
/// O_NOFOLLOW and checked to be a folder, ".." going back to the folder opened before it.
OpenedBeneath WalkBeneath(int folder_fd, const std::string& path, int flags);

}  // namespace ventaric
