// The temporary files a save writes beside the file it saves: their names,
// the one being written at this moment, and what a killed process left.
#pragma once

#include <string>

// A fresh name ".hashlab-<pid>-<n>" followed by suffix (".tmp", ".bak"):
// short, so that it fits in any folder whose files' names fit, and
// recognisable, so that a later save can tell its own left-overs.
std::string TempName(const char* suffix);

// The file name, in the folder open as dirfd, of the temporary file being
// written now; removed should the process end before it is forgotten. The
// folder must stay open until then. One at a time.
void NoteCurrentTemp(int dirfd, const std::string& name);
void ForgetCurrentTemp();

// Removes from the folder the ".tmp" files named as above that the effective
// user owns and whose process no longer exists: what a killed save left.
// Others' files, live processes' files and backups (".bak") stay.
void RemoveStaleTemps(int dirfd);

// For a program that saves files: SIGINT, SIGTERM and SIGHUP remove the
// temporary file being written and then end the process as the signal would
// have; SIGXFSZ is ignored, so that writing past a file-size limit fails
// with EFBIG and is reported; and exit() in the middle of a save removes the
// temporary file too. Call once, early in main.
void InstallTempCleanup();
