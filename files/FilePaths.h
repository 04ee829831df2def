// Names of files as the table file and the safe save take them apart.
#pragma once

#include <cerrno>
#include <string>

#include "files/IoError.h"

// The folder part of path: "." for a bare name, "/" for one at the root.
inline std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The last part of path, after its last slash (empty when it ends in one).
inline std::string BaseNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name the system would cut short at a NUL names some other file.
inline void CheckName(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos)
    throw EInOutError(EInOutError::InvalidFilename, ENOENT, path);
}
