#!/usr/bin/env python3
"""Builds every pack level and a sample of endless levels with this second
reading of level generation and compares them, field by field, with what
`quillmoor-levels json` prints. Exits 0 when all agree, 1 on a difference,
2 when the tool cannot be run or its output cannot be read.

usage: compare_with_tool.py PATH_TO_QUILLMOOR_LEVELS
"""

import concurrent.futures
import json
import subprocess
import sys

import level as levels

INT32_MIN = -(2**31)
INT32_MAX = 2**31 - 1

# Clock values where the seed's text or its digit count is unusual: the ends
# of the int32 range, zero and below (the whole text is hashed), and both
# sides of each point where single precision counts one digit more than the
# text has.
EDGE_SEEDS = (
    INT32_MIN,
    INT32_MIN + 1,
    -1000000000,
    -1,
    0,
    1,
    9,
    10,
    9999994,
    9999995,
    9999999,
    10000000,
    99999835,
    99999836,
    99999999,
    100000000,
    999998815,
    999998816,
    999998880,
    999998881,
    999999999,
    1000000000,
    1798761600,
    INT32_MAX - 1,
    INT32_MAX,
)
SPREAD_SEEDS = 300


class ToolError(Exception):
    pass


def endless_sample():
    """(pack, seed) pairs: the edge seeds, then seeds spread over the whole
    int32 range with their low digits varied; packs taken in turn."""
    step = (2**32) // SPREAD_SEEDS
    seeds = list(EDGE_SEEDS) + [INT32_MIN + k * step + k * 7919 for k in range(SPREAD_SEEDS)]
    return [(index % levels.PACK_COUNT, seed) for index, seed in enumerate(seeds)]


def as_tool_json(pack, level_index, level):
    """The level in the form `quillmoor-levels json` prints it."""
    off_x, off_y = level.offset
    return {
        "pack": pack,
        "level": level_index,
        "seed": level.seed,
        "width": level.width,
        "height": level.height,
        "attempts": level.partition.attempts,
        "offset": [off_x, off_y],
        "holes": [list(hole) for hole in level.holes()],
        "pieces": [
            {
                "home": [piece.home_x + off_x, piece.home_y + off_y],
                "size": [piece.width, piece.height],
                "cells": [[x - piece.home_x, y - piece.home_y] for x, y in piece.cells],
                "tray": list(start),
            }
            for piece, start in level.start_positions
        ],
    }


def after_launch():
    """The tray generator as a fresh process leaves it: the board is first
    built at start-up, for pack 0 level 0."""
    tray_order = levels.TrayOrder()
    levels.build_pack_level(0, 0, tray_order)
    return tray_order


def run_tool(tool, *arguments):
    command = [tool, "json", *arguments]
    try:
        result = subprocess.run(command, capture_output=True, text=True, check=False)
    except OSError as error:
        raise ToolError("cannot run %s: %s" % (tool, error.strerror)) from error
    if result.returncode != 0:
        raise ToolError("%s exited with %d: %s" % (" ".join(command), result.returncode, result.stderr.strip()))
    try:
        return [json.loads(line) for line in result.stdout.splitlines() if line.strip()]
    except json.JSONDecodeError as error:
        raise ToolError("%s printed a line that is not JSON: %s" % (" ".join(command), error)) from error


def first_difference(expected, actual, path=""):
    """Where two JSON values first differ, as 'path: expected ... tool ...'."""
    if isinstance(expected, dict) and isinstance(actual, dict):
        for key in list(expected) + [key for key in actual if key not in expected]:
            if key not in actual or key not in expected:
                return "%s.%s: present in only one reading" % (path, key)
            found = first_difference(expected[key], actual[key], "%s.%s" % (path, key))
            if found:
                return found
        return None
    if isinstance(expected, list) and isinstance(actual, list):
        if len(expected) != len(actual):
            return "%s: %d entries here, %d from the tool" % (path, len(expected), len(actual))
        for index, (mine, theirs) in enumerate(zip(expected, actual)):
            found = first_difference(mine, theirs, "%s[%d]" % (path, index))
            if found:
                return found
        return None
    if expected != actual:
        return "%s: %s here, %s from the tool" % (path, json.dumps(expected), json.dumps(actual))
    return None


def compare_pack_levels(tool):
    printed = run_tool(tool, "--all")
    expected_count = levels.PACK_COUNT * levels.LEVELS_PER_PACK
    if len(printed) != expected_count:
        raise ToolError("json --all printed %d levels, not %d" % (len(printed), expected_count))
    # One process builds them all in order, so the tray generator carries on.
    tray_order = after_launch()
    differences = []
    index = 0
    for pack in range(levels.PACK_COUNT):
        for level_index in range(levels.LEVELS_PER_PACK):
            mine = as_tool_json(pack, level_index, levels.build_pack_level(pack, level_index, tray_order))
            found = first_difference(mine, printed[index])
            if found:
                differences.append("pack %d level %d%s" % (pack, level_index, found))
            index += 1
    return expected_count, differences


def compare_endless_level(tool, pack, seed):
    printed = run_tool(tool, "--pack", str(pack), "--seed", str(seed))
    if len(printed) != 1:
        raise ToolError("json --pack %d --seed %d printed %d lines, not 1" % (pack, seed, len(printed)))
    built = levels.build_level(seed, levels.SIZE_TABLES[pack % 5], after_launch())
    found = first_difference(as_tool_json(pack, None, built), printed[0])
    return "pack %d seed %d%s" % (pack, seed, found) if found else None


def compare_endless_levels(tool):
    sample = endless_sample()
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as workers:
        found = list(workers.map(lambda pair: compare_endless_level(tool, *pair), sample))
    return len(sample), [difference for difference in found if difference]


def main(arguments):
    if len(arguments) != 2:
        print("usage: compare_with_tool.py PATH_TO_QUILLMOOR_LEVELS", file=sys.stderr)
        return 2
    tool = arguments[1]
    try:
        pack_count, pack_differences = compare_pack_levels(tool)
        seed_count, seed_differences = compare_endless_levels(tool)
    except ToolError as error:
        print("compare_with_tool: %s" % error, file=sys.stderr)
        return 2
    differences = pack_differences + seed_differences
    for difference in differences[:20]:
        print("differs: %s" % difference)
    print(
        "second reading: %d pack levels (%d differ), %d endless seeds (%d differ)"
        % (pack_count, len(pack_differences), seed_count, len(seed_differences))
    )
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
