// The one way this system writes a file: tables, pictures and whatever else
// the program and the command-line tool save.
#pragma once

#include <string>
#include <string_view>

// Makes the file path names hold exactly bytes, or throws EInOutError and
// leaves what was there as it was.
//
// A link is followed to the file it names, which is created when missing;
// the link stays a link. What is there must be a regular file that may be
// written: anything else (a folder, a FIFO, a device, a socket) and a
// read-only file are refused at once, as "File access denied", root or not.
// The new content goes to a temporary file beside the old one, made for the
// owner alone, and replaces it only once complete and on disk, with the old
// file's owner, mode, ACL and extended attributes; a new file gets what the
// folder gives a new file. A file with more names than one, or whose owner
// we could not give the new one, is rewritten in place instead, with a copy
// of its old content kept beside it until the new content is on disk.
void SaveFileSafely(const std::string& path, std::string_view bytes);
