#!/usr/bin/env python3
"""Edits the game's English string table, Resources/data/en/strings.xml, in place.

  strings.py set KEY TEXT [KEY TEXT ...]   add rows, or change the text of existing keys
  strings.py count                         recount ss:ExpandedRowCount (after a merge)
  strings.py get KEY                       print a key's text
  strings.py resolve                       settle a conflicted merge, key by key

The file stays spreadsheet XML as a spreadsheet program saves it: rows of two string cells,
the declared row count equal to the rows, a line break in a text written as "&#10;".
"""
import re
import subprocess
import sys
from pathlib import Path
from xml.sax.saxutils import escape

STRINGS = Path(__file__).resolve().parents[2] / "Resources" / "data" / "en" / "strings.xml"
ROW = re.compile(r'   <Row>\n    <Cell><Data ss:Type="String">(.*?)</Data></Cell>\n'
                 r'    <Cell><Data ss:Type="String">(.*?)</Data></Cell>\n   </Row>\n', re.S)


def row(key, text):
    return ('   <Row>\n'
            f'    <Cell><Data ss:Type="String">{escape(key)}</Data></Cell>\n'
            f'    <Cell><Data ss:Type="String">{escape(text, {chr(10): "&#10;"})}</Data></Cell>\n'
            '   </Row>\n')


def recount(sheet):
    rows = len(ROW.findall(sheet))
    return re.sub(r'ss:ExpandedRowCount="\d+"', f'ss:ExpandedRowCount="{rows}"', sheet, count=1)


def set_texts(sheet, pairs):
    for key, text in pairs:
        found = [m for m in ROW.finditer(sheet) if m.group(1) == escape(key)]
        if found:
            m = found[0]
            sheet = sheet[:m.start()] + row(key, text) + sheet[m.end():]
        else:
            end = sheet.index('  </Table>')
            sheet = sheet[:end] + row(key, text) + sheet[end:]
    return recount(sheet)


def stage(number):
    """The string table as one side of an unmerged merge holds it (1 base, 2 ours, 3 theirs);
    None when git has no such side (no merge in progress, or no conflict in the table)."""
    path = STRINGS.relative_to(STRINGS.parents[3]).as_posix()
    shown = subprocess.run(["git", "show", f":{number}:{path}"], cwd=STRINGS.parents[3],
                           capture_output=True, text=True)
    return shown.stdout if shown.returncode == 0 else None


def resolve(base, ours, theirs):
    """A three-way merge by key: a text only they changed takes theirs, their new keys follow
    ours in their order, a key one side deleted stays deleted; then recounted.

    Whole rows are merged, never the conflict's hunks, which can split a row."""
    def texts(sheet):
        return {m.group(1): m.group(2) for m in ROW.finditer(sheet)}
    was, mine, new = texts(base), texts(ours), texts(theirs)
    out, last = [], 0
    for m in ROW.finditer(ours):
        key, text = m.group(1), m.group(2)
        out.append(ours[last:m.start()])
        last = m.end()
        if key in was and key not in new:
            continue
        if key in new and text == was.get(key):
            text = new[key]
        out.append(m.group(0).replace(f">{m.group(2)}<", f">{text}<"))
    out.append(ours[last:])
    sheet = "".join(out)
    extra = "".join(m.group(0) for m in ROW.finditer(theirs)
                    if m.group(1) not in mine and m.group(1) not in was)
    end = sheet.index('  </Table>')
    return recount(sheet[:end] + extra + sheet[end:])


def main(argv):
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(argv) >= 2 else 2
    sheet = STRINGS.read_text(encoding="utf-8")
    command, args = argv[1], argv[2:]
    if command == "set" and args and len(args) % 2 == 0:
        STRINGS.write_text(set_texts(sheet, zip(args[::2], args[1::2])), encoding="utf-8")
    elif command == "resolve" and not args:
        sides = [stage(n) for n in (1, 2, 3)]
        if None in sides:
            print("strings.py: the string table is not in a conflicted merge", file=sys.stderr)
            return 2
        STRINGS.write_text(resolve(*sides), encoding="utf-8")
    elif command == "count" and not args:
        STRINGS.write_text(recount(sheet), encoding="utf-8")
    elif command == "get" and len(args) == 1:
        for m in ROW.finditer(sheet):
            if m.group(1) == escape(args[0]):
                print(m.group(2))
                return 0
        return 1
    else:
        print(f"strings.py: unknown command or arguments: {' '.join(argv[1:])}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
