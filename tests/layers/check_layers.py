#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder above its own.

The layers, bottom up, and what each may include besides itself. The game's
folders are libraries in this order too; a static library does not fail its
own link on an upward call, and a header-only use never reaches the linker,
so the includes are what is checked.
"""
import pathlib
import re
import sys

ALLOWED = {
    "text": set(),
    "core": set(),
    "data": set(),
    "engine": {"text"},
    "platform": {"engine", "text"},
    "runtime": {"engine", "core", "data", "text"},
    "ui": {"engine", "core", "data", "text"},
    "screens": {"engine", "core", "data", "text", "runtime", "ui"},
    "menus": {"engine", "core", "data", "text", "runtime", "ui"},
    "shell": {"engine", "core", "data", "text", "runtime", "ui", "screens", "menus"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def main(root: pathlib.Path) -> int:
    problems = []
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in {".h", ".cpp", ".in"}:
                continue
            for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
                top = included.split("/", 1)[0]
                if "/" not in included or top == folder or top in allowed:
                    continue
                if (root / top).is_dir():
                    problems.append(f"{path.relative_to(root)} includes {included}")
    for line in problems:
        print(f"upward include: {line}")
    if problems:
        print(f"{len(problems)} upward includes", file=sys.stderr)
        return 1
    print("layers: no upward include")
    return 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path.cwd()))
