// Standard output of hashlab-cli: what a command prints either all arrives
// or the command ends with an I/O error that says why, never with success.
#pragma once

#include <stdexcept>

namespace cli {

// Lost output: a write to standard output failed with the system error err.
class TOutputError : public std::runtime_error {
 public:
  explicit TOutputError(int err);
};

// Puts a buffer of our own under std::cout that keeps the first write error.
// A closed standard descriptor is first taken by /dev/null, opened so that
// writing to it fails as writing to a closed one does: a file the tool opens
// later can then never become its standard output. Call once, first in main.
void StartOutput();
// Throws TOutputError once a write has failed, so that a long output stops
// at the first failure.
void CheckOutput();
// Writes out what is buffered; throws TOutputError when anything was lost.
void FinishOutput();

}  // namespace cli
