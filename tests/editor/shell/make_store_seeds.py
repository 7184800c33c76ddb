#!/usr/bin/env python3
"""Writes the seeds of fuzz_settings_stores: settings stores in the INI form the programs
leave behind (byte arrays as @ByteArray(...) with every byte escaped), with the layouts
Qt 5.15 saves for a window, a dock and a splitter, and damaged ones. Run it after a change to
the stores' keys: python3 make_store_seeds.py"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from fuzz_input import write_corpus  # noqa: E402

GEOMETRY = bytes.fromhex(
    "01d9d0cb000300000000000000000000000003230000025b000000020000000200000321000002590000"
    "000000000000032000000002000000020000032100000259")
WINDOW_STATE = bytes.fromhex(
    "000000ff00000000fd00000001000000000000003e00000258fc0200000001fb000000080064006f0063"
    "006b0100000000000002580000001700ffffff000002dc0000025800000004000000040000000800000008"
    "fc00000000")
SPLITTER = bytes.fromhex("000000ff0000000100000002000002800000028001ffffffff010000000100")
# A size list whose count is far beyond its bytes, and a window state cut inside a dock area.
SPLITTER_COUNT_BEYOND_ITS_BYTES = bytes.fromhex("000000ff000000011900000200")
WINDOW_STATE_CUT = WINDOW_STATE[:40]


def byte_array(value):
    return "@ByteArray(" + "".join(f"\\x{b:02x}" for b in value) + ")"


def store(**values):
    lines = ["[General]"]
    for key, value in values.items():
        lines.append(f"{key}={byte_array(value) if isinstance(value, bytes) else value}")
    return ("\n".join(lines) + "\n").encode()


def seeds():
    layout = dict(geometry=GEOMETRY, windowState=WINDOW_STATE)
    return {
        "editor_store": store(Language=1, SaveDispMpde=2, splitterSizes=SPLITTER,
                              splitterSizes2=SPLITTER, **layout),
        "tool_store": store(Language=0, **layout),
        "splitter_count_beyond_its_bytes": store(Language=1, splitterSizes=SPLITTER,
                                                 splitterSizes2=SPLITTER_COUNT_BEYOND_ITS_BYTES,
                                                 **layout),
        "window_state_cut": store(Language=1, geometry=GEOMETRY, windowState=WINDOW_STATE_CUT),
        "variant_values": ("[General]\nLanguage=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n"
                           "geometry=@Variant(\\0\\0\\0\\f\\0\\0\\0\\x4\\x1\\x2\\x3\\x4)\n")
        .encode(),
    }


if __name__ == "__main__":
    write_corpus(os.path.join(HERE, "fuzz_settings_stores_corpus"), seeds())
