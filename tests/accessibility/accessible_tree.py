#!/usr/bin/python3
"""Reads the window as a screen reader does, through the AT-SPI registry: the main window and
the channel editor, function settings, fleet and print dialogs, in English and in Chinese.

Every control that takes the focus must have a name; the channel grid must be named and give
each column's title (on one line) through the table interface, and a cell must read with its
column title and channel number. Run inside a D-Bus session and an X server:
    dbus-run-session -- xvfb-run -a accessible_tree.py path/to/zrk71
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

# Texts of the shipped language files the checks look for.
GRID_NAME = {"en": "Channel list", "zh": "信道列表"}
CHANNEL_WORD = {"en": ", channel 12, ", "zh": "，信道 12，"}
WINDOWS = [None, "channel", "functions", "fleet", "print"]


def find_application(pid, deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node, path, out):
    """Every showing node under `node` with its path; tables are not entered (their cells are
    read through the table interface)."""
    for child in node:
        if child is None or not showing(child):
            continue
        where = path + [f"{child.getRoleName()} '{child.name}'"]
        out.append((child, where))
        if child.getRole() not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE,
                                   pyatspi.ROLE_TREE, pyatspi.ROLE_LIST, pyatspi.ROLE_MENU):
            walk(child, where, out)


def target_window(app, dialog):
    wanted = pyatspi.ROLE_DIALOG if dialog else pyatspi.ROLE_FRAME
    for window in app:
        if window is not None and window.getRole() == wanted and showing(window):
            return window
    return None


def check(zrk71, lang, dialog, home):
    label = f"{lang} {dialog or 'main window'}"
    arguments = [zrk71, "--lang", lang] + (["--dialog", dialog] if dialog else [])
    env = dict(os.environ, HOME=home, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen(arguments, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    problems = []
    try:
        deadline = time.time() + 60
        app = find_application(program.pid, deadline)
        if app is None:
            return [f"{label}: the program never reached the accessibility registry"]
        window = None
        while window is None and time.time() < deadline:
            window = target_window(app, dialog)
            if window is None:
                time.sleep(0.2)
        if window is None:
            return [f"{label}: its window never showed"]
        time.sleep(0.5)  # the window's children are made as it shows
        nodes = []
        walk(window, [], nodes)
        focusable = [(n, p) for n, p in nodes if n.getState().contains(pyatspi.STATE_FOCUSABLE)
                     and n.getRole() not in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM,
                                             pyatspi.ROLE_PAGE_TAB)]
        unnamed = [" > ".join(p) for n, p in focusable if not n.name.strip()]
        for where in unnamed:
            problems.append(f"{label}: no name: {where}")
        print(f"{label}: {len(focusable)} focusable controls, {len(unnamed)} without a name")
        if len(focusable) < 3:
            problems.append(f"{label}: only {len(focusable)} focusable controls were found")
        if dialog is None:
            grids = [n for n, _ in nodes if n.getRole() == pyatspi.ROLE_TABLE
                     and n.name == GRID_NAME[lang]]
            if not grids:
                problems.append(f"{label}: no table named '{GRID_NAME[lang]}'")
            else:
                problems += check_grid(label, lang, grids[0])
    finally:
        program.send_signal(signal.SIGTERM)
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    return problems


def check_grid(label, lang, grid):
    problems = []
    table = grid.queryTable()
    if table.nColumns < 10 or table.nRows < 200:
        return [f"{label}: the grid has {table.nRows} rows and {table.nColumns} columns"]
    titles = []
    for column in range(table.nColumns):
        description = table.getColumnDescription(column)
        header = table.getColumnHeader(column)
        header_name = header.name if header is not None else ""
        for what, text in (("description", description), ("header", header_name)):
            if not text.strip() or "\r" in text or "\n" in text:
                problems.append(f"{label}: column {column}'s {what} is {text!r}")
        titles.append(description)
    # Row 12, column 1 (RX Freq): "RX Freq, channel 12, ..." with the column's own title.
    cell = table.getAccessibleAt(11, 1)
    expected = titles[1] + CHANNEL_WORD[lang]
    if cell is None or not cell.name.startswith(expected):
        problems.append(f"{label}: cell (12, RX Freq) reads {cell.name if cell else None!r}, "
                        f"not {expected!r}...")
    return problems


def main():
    zrk71 = sys.argv[1]
    home = tempfile.mkdtemp(prefix="zrk71-a11y-")
    problems = []
    try:
        for lang in ("en", "zh"):
            for dialog in WINDOWS:
                problems += check(zrk71, lang, dialog, home)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
