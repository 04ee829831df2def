// The temporary files a save writes beside the file it saves: their names,
// the ones being written at this moment, and what a killed process left.
#pragma once

#include <string>

// A fresh name ".hashlab-<pid>-<n>" followed by suffix (".tmp", ".bak"):
// short, so that it fits in any folder whose files' names fit, and
// recognisable, so that a later save can tell its own left-overs.
std::string TempName(const char* suffix);

// The file name, in the folder open as dirfd, of a file a save has made and
// not yet moved into place; removed should the process end before it is
// forgotten. The folder must stay open until then. A few at once, from any
// thread. Returns the token to forget it by; -1 when every place is taken,
// and then the file is not removed on a signal.
int NoteMadeFile(int dirfd, const std::string& name);
void ForgetMadeFile(int token);

// The lock a save holds on its temporary file for as long as it writes it:
// what tells, across processes, PID namespaces and hosts, a live temporary
// from one a killed save left.
enum class TTempLock {
  Held,     // ours now
  Taken,    // another holds it
  NoLocks,  // the file system has no locks: nothing tells
};
TTempLock LockTemp(int fd);

// Removes from the folder the ".tmp" files named as above that the effective
// user owns, whose process no longer exists here, and that no one holds
// locked: what a killed save left. A file system without locks goes by the
// process alone. Others' files, locked (live) files and backups (".bak")
// stay.
void RemoveStaleTemps(int dirfd);

// For a program that saves files: every signal whose default is to end the
// process (INT, TERM, HUP, QUIT, USR1, USR2, ALRM, PIPE and the rest) removes
// the temporary files being written and then ends the process as the signal
// would have; one that already has a handler or is ignored is left so.
// SIGXFSZ is ignored, so that writing past a file-size limit fails with
// EFBIG and is reported; and exit() in the middle of a save removes the
// temporary files too. SIGKILL cannot be caught: what it leaves, the next
// save in the folder removes. Call once, early in main.
void InstallTempCleanup();
