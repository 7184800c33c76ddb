#!/usr/bin/env python3
"""Writes the generated seeds of the project-file fuzz targets, one corpus for each editor
build, beside the real project files kept there: whole projects with list values their lists
do not hold (-1 from the earlier program, say), so that the reader and the list-value
correction run from the first inputs on. Run it after a change to the file format:
python3 make_project_seeds.py"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from fuzz_input import write_corpus  # noqa: E402

# Each build's header and file name prefixes and the lines of its "SensorSetting" section.
BUILDS = {
    "fuzz_project_file_corpus": ("TQA_VR_", ".VR", 22),
    "fuzz_project_file_nav_corpus": ("TQA_RVU_", ".RVU", 20),
    "fuzz_project_file_yf_corpus": ("TQA_LASER_", ".QJ", 24),
}


def case(index, fields, outputs):
    """A case: its index, its twelve settings, then the points of its three outputs."""
    lines = [str(index)] + [str(v) for v in fields]
    for n, points in enumerate(outputs, start=1):
        lines += [f"Out{n}CoordStr"] + [f"{x},{y}" for x, y in points] + [f"Out{n}CoordEnd"]
    return lines


def project(header, sensor_values, cases):
    lines = [header, "SensorSetting"] + [str(v) for v in sensor_values] + ["CoordTableData"]
    for c in cases:
        lines += c
    return ("\r\n".join(lines + ["CoordTableDataEnd"]) + "\r\n").encode()


def seeds(prefix, extension, sensor_lines):
    triangle = [(1200, -350), (0, 2000), (-1200, -350)]
    # Opening and closing delay, hysteresis, detection size, steering, speeds, option mode,
    # then the shapes of the three outputs.
    outside = case(0, [-1, 26, 11, -5, -30, 30, -500, 1500, 7, 0, 1, 4],
                   [triangle, [(0, 300), (300, 0)], [(0, 150)]])
    inside = case(63, [2, 3, 4, 5, 0, 0, 0, 0, 1, 2, 3, 5],
                  [[(1000, 0), (-1000, 0), (0, 800)], [(0, 100)], []])
    every = [case(k, [k % 26, k % 26, k % 11, k % 10, 0, 0, 0, 0, k % 5, 0, 0, 0],
                  [triangle, [], []]) for k in range(64)]
    return {
        f"list_values_outside_their_lists{extension}30":
            project(prefix + "30", [-1] * sensor_lines, [outside, inside]),
        f"sensor_values_beyond_their_lists{extension}05":
            project(prefix + "05", [99] * sensor_lines, [inside]),
        f"every_case{extension}50": project(prefix + "50", [0] * sensor_lines, every),
    }


def main():
    for folder, (prefix, extension, sensor_lines) in BUILDS.items():
        write_corpus(os.path.join(HERE, folder), seeds(prefix, extension, sensor_lines),
                     replace=False)


if __name__ == "__main__":
    main()
