#!/usr/bin/python3
"""The program's accessibility tree as a screen reader reads it, over AT-SPI:
every focusable control of every window has a name, the grid's cells read
as whole sentences, and a change of the status bar is announced.

Run by tests/ui_atspi.sh with the program started on a bus of its own."""
import re
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def fail(what):
    failures.append(what)
    print('FAIL: ' + what, file=sys.stderr)


def wait_for(what, find, limit=20.0):
    """find() until it returns something, at most `limit` seconds."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the tree changes under us while windows come
            found = None
        if found:
            return found
        pump(0.1)
    print('FAIL: no ' + what + f' within {limit:.0f} s', file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Lets events arrive for a while."""
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == 'hashlab':
            return app
    return None


def walk(node, depth=0):
    yield node
    if depth > 30 or node.getRoleName() == 'table':
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def named(node, role, pattern):
    for n in walk(node):
        if n.getRoleName() == role and re.fullmatch(pattern, n.name or ''):
            return n
    return None


def window(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title:
            return w
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ('press', 'click', 'activate', 'Press', 'Click'):
            action.doAction(i)
            return
    action.doAction(0)


def check_names(win):
    """Every focusable control that shows has a name."""
    for n in walk(win):
        states = n.getState()
        if not (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)):
            continue
        # A label's name is its text: an empty one has nothing to read.
        if not (n.name or '').strip() and n.getRoleName() != 'label':
            kids = [f'{c.getRoleName()} "{c.name}"' for c in (n.getChildAtIndex(i) for i in range(min(n.childCount, 3))) if c]
            fail(f'a focusable {n.getRoleName()} without a name in "{win.name}" '
                 f'(under "{n.parent.name if n.parent else ""}", holding {", ".join(kids) or "nothing"})')


def main():
    app = wait_for('hashlab on the accessibility bus', program)
    main_window = wait_for('main window', lambda: window(app, 'Задание 1'))
    check_names(main_window)

    # Grid cells read as sentences.
    grid = wait_for('grid', lambda: next((n for n in walk(main_window) if n.getRoleName() == 'table'), None))
    cells = [grid.getChildAtIndex(i) for i in range(grid.childCount)]
    slots = [c for c in cells if c is not None and c.getRoleName() == 'table cell']
    if not slots or not all(re.fullmatch(r'ячейка \d+: свободна', c.name or '') for c in slots):
        fail('free cells do not read "ячейка N: свободна": ' + repr([c.name for c in slots[:3]]))

    # An add: the status bar's change is announced, the cell reads its record.
    announced = []

    def heard(event):
        if event.source is not None and event.source.getRoleName() == 'label':
            announced.append(event.source.name or '')

    pyatspi.Registry.registerEventListener(heard, 'object:property-change:accessible-name')
    press(named(main_window, 'menu item', 'Добавить'))
    dialog = wait_for('add dialog', lambda: window(app, 'Добавление новой записи'))
    check_names(dialog)
    fields = [n for n in walk(dialog) if n.getRoleName() == 'text']
    if len(fields) < 2:
        fail(f'the add dialog has {len(fields)} text fields')
        return
    fields[0].queryEditableText().setTextContents('abc')
    fields[1].queryEditableText().setTextContents('xyz')
    press(named(dialog, 'push button', '[OО][KК]'))
    wait_for('a status announcement', lambda: any(a.startswith('Добавлен «abc»') for a in announced))
    pyatspi.Registry.deregisterEventListener(heard, 'object:property-change:accessible-name')
    cell = wait_for('the cell of slot 7', lambda: next(
        (c for c in (grid.getChildAtIndex(i) for i in range(grid.childCount))
         if c is not None and (c.name or '').startswith('ячейка 7:')), None))
    if not re.fullmatch(r'ячейка 7: ключ abc, инфо xyz, занята(; .*)?', cell.name):
        fail('slot 7 reads ' + repr(cell.name))

    # The other windows, each opened from the menu.
    for item, title in (('Калькулятор хеша…', 'Калькулятор хеша'), ('Опыты…', 'Опыты'),
                        ('Упражнения…', 'Упражнения'), ('Анализ хеш-функций…', 'Анализ хеш-функций'),
                        ('Другие таблицы…', 'Другие таблицы'), ('Справка', 'Справка')):
        press(named(main_window, 'menu item', item))
        check_names(wait_for(f'window "{title}"', lambda: window(app, title)))


main()
if failures:
    sys.exit(1)
print('ok: every focusable control is named, the grid reads its cells, the status bar is announced')
