#!/usr/bin/env python3
"""Russian texts in the sources that no translation tool would see: a string
literal with Cyrillic letters outside tr(), QCoreApplication::translate(),
Tr(), HL_NOOP() and QT_TRANSLATE_NOOP(). A literal meant to stay as it is
in both languages (a file's data, a word the two languages share) carries
the comment "same in both languages" on its line; the words counted through
Counted() and PluralWord() are translated by those.

Arguments: the source files. Prints each such literal and fails if any."""
import re
import sys

CYRILLIC = re.compile('[\u0400-\u04FF]')
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
MARKED = re.compile(
    r'(?:\btr|\btranslate|\bTr|HL_NOOP|QT_TRANSLATE_NOOP3?|QT_TR_NOOP)\(\s*(?:"(?:[^"\\\n]|\\.)*"\s*,\s*)?$')
COUNTED = re.compile(r'\b(?:Counted|PluralWord)\([^;]*$')
KEEP = 'same in both languages'


def code_of(text):
    """The text with comments blanked out, positions kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif text[i] == '"':
            m = LITERAL.match(text, i)
            j = m.end() if m else i + 1
            out.append(text[i:j])
            i = j
        elif text[i] == "'":
            m = re.match(r"'(?:[^'\\\n]|\\.){1,4}'", text[i:])
            j = i + (len(m.group(0)) if m else 1)
            out.append(text[i:j])
            i = j
        else:
            out.append(text[i])
            i += 1
    return ''.join(out)


COUNTED_WORDS = re.compile(r'\b(?:Counted|PluralWord)\([^;]*?"(?:[^"\\\n]|\\.)*",\s*"(?:[^"\\\n]|\\.)*",\s*"((?:[^"\\\n]|\\.)*)"')
LISTED_WORD = re.compile(r'HL_NOOP\("Plural: one", "((?:[^"\\\n]|\\.)*)"\)')


def main(paths):
    found = 0
    # Every counted word's form for many is listed for the translation
    # (text/RussianWords.cpp), which finds the English by it.
    counted, listed = {}, set()
    for path in paths:
        with open(path, encoding='utf-8') as f:
            text = code_of(f.read())
        for m in COUNTED_WORDS.finditer(text):
            counted.setdefault(m.group(1), f'{path}:{text.count(chr(10), 0, m.start()) + 1}')
        listed.update(LISTED_WORD.findall(text))
    for word, where in sorted(counted.items()):
        if word not in listed:
            print(f'  {where}: counted word "{word}" is not listed in text/RussianWords.cpp')
            found += 1
    for path in paths:
        with open(path, encoding='utf-8') as f:
            text = f.read()
        code = code_of(text)
        lines = text.split('\n')
        # A run of adjacent literals is one text: the mark before its first one counts.
        pos = 0
        for m in LITERAL.finditer(code):
            if m.start() < pos:
                continue
            run_end = m.end()
            while True:
                nxt = re.match(r'\s*"(?:[^"\\\n]|\\.)*"', code[run_end:])
                if not nxt:
                    break
                run_end += nxt.end()
            pos = run_end
            run = code[m.start():run_end]
            if not CYRILLIC.search(run):
                continue
            before = code[max(0, m.start() - 300):m.start()]
            if MARKED.search(before) or COUNTED.search(before[before.rfind(';') + 1:]):
                continue
            line_no = code.count('\n', 0, m.start()) + 1
            if KEEP in lines[line_no - 1]:
                continue
            print(f'  {path}:{line_no}: {run.splitlines()[0].strip()}')
            found += 1
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
