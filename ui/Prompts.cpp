#include "Prompts.h"

#include "QtPrompts.h"

namespace {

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
