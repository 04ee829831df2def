// What hashlab-cli says of a file that failed: the path as given and the
// real reason, in Russian ("hashlab-cli: /mnt/ro/t.dat: файловая система
// только для чтения"), or in the system's own words where we have none.
// The table's fixed English texts stay the window's.
#pragma once

#include <string>

#include "files/IoError.h"

namespace cli {

// The whole line, without a newline.
std::string FileErrorText(const EInOutError& e);
// Why, alone: "отказано в доступе".
std::string FileErrorReason(const EInOutError& e);
// "hashlab-cli: PATH: " with the path's control characters escaped.
std::string AboutFile(const std::string& path);
// While a command waits for a lock: "hashlab-cli: t.dat: файл занят другой
// программой (PID 123), ждём до 10 с…".
std::string WaitingText(const std::string& path, long holder, int seconds);

}  // namespace cli
