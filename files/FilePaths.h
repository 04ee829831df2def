// Names of files as the table file and the safe save take them apart.
#pragma once

#include <string>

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
