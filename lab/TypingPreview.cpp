/*
 * Turns the probe steps of one operation into one status-bar line: the quoted key and its home
 * slot, then the outcome in words. Adds and finds name steps.End(); a key already present names
 * steps.Target instead.
 */
#include "lab/TypingPreview.h"

std::string TypingPreview(const TProbeSteps& steps, const TKeyText& keyText) {
  std::string line = QuotedKey(keyText(steps.Key)) + ": домашняя ячейка " + std::to_string(steps.Home) + "; ";
  const std::string end = std::to_string(steps.End());
  switch (steps.Outcome) {
    case TProbeOutcome::Stored:
      return line + "добавление займёт ячейку " + end;
    case TProbeOutcome::TableFull:
      return line + "добавить некуда: все ячейки заняты";
    case TProbeOutcome::Present:
      return line + "уже есть в ячейке " + std::to_string(steps.Target);
    case TProbeOutcome::Found:
    case TProbeOutcome::Removed:
      return line + "найдётся в ячейке " + end;
    // Both absent outcomes leave the switch and share the final "нет в таблице" line.
    case TProbeOutcome::AbsentFree:
    case TProbeOutcome::AbsentNoFree:
      break;
  }
  return line + "нет в таблице";
}
