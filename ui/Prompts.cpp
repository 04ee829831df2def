/*
 * Gives the prompts in use: those SetPrompts last put in place, or else one Qt set made on first
 * call.
 */
#include "ui/Prompts.h"

#include "ui/QtPrompts.h"

namespace {

// Null until SetPrompts puts prompts in place; while null, the Qt prompts answer.
TPrompts* current = nullptr;

}  // namespace

TPrompts& Prompts() {
  static TQtPrompts qt;
  return current ? *current : qt;
}

TPrompts* SetPrompts(TPrompts* prompts) {
  TPrompts* previous = current;
  current = prompts;
  return previous;
}
