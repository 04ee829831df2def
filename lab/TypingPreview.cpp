#include "lab/TypingPreview.h"

#include "text/Lang.h"

std::string TypingPreview(const TProbeSteps& steps, const TKeyText& keyText) {
  std::string line = QuotedKey(keyText(steps.Key)) + Tr("TypingPreview", ": домашняя ячейка ") + std::to_string(steps.Home) + "; ";
  const std::string end = std::to_string(steps.End());
  switch (steps.Outcome) {
    case TProbeOutcome::Stored:
      return line + Tr("TypingPreview", "добавление займёт ячейку ") + end;
    case TProbeOutcome::TableFull:
      return line + Tr("TypingPreview", "добавить некуда: все ячейки заняты");
    case TProbeOutcome::Present:
      return line + Tr("TypingPreview", "уже есть в ячейке ") + std::to_string(steps.Target);
    case TProbeOutcome::Found:
    case TProbeOutcome::Removed:
      return line + Tr("TypingPreview", "найдётся в ячейке ") + end;
    case TProbeOutcome::AbsentFree:
    case TProbeOutcome::AbsentNoFree:
      break;
  }
  return line + Tr("TypingPreview", "нет в таблице");
}
