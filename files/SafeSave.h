// The one way this system writes a file: tables, pictures and whatever else
// the program and the command-line tool save.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/FileLock.h"

// Makes the file path names hold exactly bytes, or throws EInOutError (with
// path) and leaves what was there as it was.
//
// Links are followed by the system alone, so every protection it applies to
// them (fs.protected_symlinks and the like in shared sticky folders) applies
// to the save: a link the system would not follow is refused as it refuses
// it, "File access denied". A link that it follows to a file is followed, the
// file replaced and the link stays a link; a link to a missing file gets the
// file, where an open that creates through the link would make it; a loop
// of links is a bad name. An existing file is opened for writing as the
// system allows, so that a file of someone else's in a shared sticky folder
// is refused where the system refuses it (fs.protected_regular).
//
// What is there must be a regular file that may be written: anything else (a
// folder, a FIFO, a device, a socket) and a read-only file are refused at
// once, as "File access denied", root or not; nothing of them is opened.
// The new content goes to a temporary file beside the old one, made for the
// owner alone and locked while it is written, and replaces it only once
// complete and on disk, with the old file's owner, mode, ACL and extended
// attributes; a new file gets what the folder gives a new file. A file with
// more names than one, or whose owner we could not give the new one, is
// rewritten in place instead, with a copy of its old content kept beside it
// until the new content is on disk.
void SaveFileSafely(const std::string& path, std::string_view bytes);

// The same, for a file that was loaded under its lock: saves only while path
// still names that file in the same way (the same file, and a link only if
// it was one, the same link). Otherwise it throws EInOutError with the
// reason Replaced and changes nothing, so that the caller can start again
// on what the path names now.
void SaveFileSafely(const std::string& path, std::string_view bytes, const TNamedFile& loaded);

// Several files for one command, each path with its bytes: each is written
// beside its place first, and all are moved into place only once every one
// was written, so that a failure (named by its path in the error) leaves
// every one of them as it was.
void SaveFilesSafely(const std::vector<std::pair<std::string, std::string_view>>& files);

// For tests: called in every save once the new content is complete and on
// disk beside the file, just before the save checks what the path names and
// moves the content into place. Empty by default; set back to empty after.
void SetSaveHookForTests(std::function<void(const std::string& path)> hook);
