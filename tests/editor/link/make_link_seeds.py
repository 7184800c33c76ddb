#!/usr/bin/env python3
"""Writes the seeds of the link's fuzz targets, one corpus for each editor build's link, in
the order fuzz_serial_comm.cpp reads its input. Each seed is a short session: the requests
that make the link wait for a reply, then the replies with good CRCs, so that every decoder
behind the CRC check runs from the first inputs on. Run it after a change to the frames or to
the target's input: python3 make_link_seeds.py"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from fuzz_input import FuzzInput, with_crc, word, write_corpus  # noqa: E402

# What the lines' frames differ in (editor/link/wire_profile.h and each build's device frames).
BUILDS = {
    "base": dict(corpus="fuzz_serial_comm_corpus", area=1264, product=509, simu=23,
                 scan_points=640, led=False, control=True, sweep="stream"),
    "nav": dict(corpus="fuzz_serial_comm_nav_corpus", area=1266, product=67, simu=23,
                scan_points=540, led=True, control=True, sweep="segments"),
    "yf": dict(corpus="fuzz_serial_comm_yf_corpus", area=1264, product=19, simu=13,
               scan_points=540, led=False, control=False, sweep="cloud"),
}

# The target's actions, in its enum's order; values past the last one arrive as plain bytes.
(ARRIVAL, ARRIVAL_WITH_CRCS, FLOOD, SCHEDULER_TICK, TIME_OUT, READ_ALL, WRITE_ALL,
 SWITCH_CONNECTION, ASK, ACTION_COUNT) = range(10)
SERIAL, TCP, UDP = 0, 1, 2
(ASK_PRODUCT, ASK_REBOOT, ASK_SIMULATION, ASK_SCAN, ASK_INTENSITY, ASK_PARAMETERS,
 ASK_CASES) = range(7)
LARGEST_PIECE = 4096

PARA_LENGTH = 67
CASE_RECORD_LENGTH = 647
STATUS_LENGTH = 8
LED_REPLY_LENGTH = 7
CONTROL_LENGTH = 12


class LinkSession(FuzzInput):
    def __init__(self, connection, chinese=False):
        super().__init__()
        self.number(connection, 0, 3).number(5, 0, 5).boolean(chinese)

    def act(self, action):
        return self.number(action, 0, 2 * ACTION_COUNT)

    def piece(self, payload):
        for at in range(0, max(len(payload), 1), LARGEST_PIECE):
            part = payload[at:at + LARGEST_PIECE]
            self.number(len(part), 0, LARGEST_PIECE).data(part)
        return self

    def arrive(self, *frames):
        for frame in frames:
            self.act(ARRIVAL).piece(frame)
        return self

    def arrive_completing_crcs(self, frame):
        return self.act(ARRIVAL_WITH_CRCS).piece(frame)

    def flood(self, noise, times):
        return self.act(FLOOD).piece(noise).number(times, 1, 60000)

    def ask(self, what):
        return self.act(ASK).number(what, 0, 6)


def frame(tag, length, payload=b""):
    body = tag.encode() + payload
    return with_crc(body.ljust(length - 2, b"\0"))


def status(tag, value=0):
    return frame(tag, STATUS_LENGTH, bytes([value]))


def area_chunk(build, case, rng):
    """A case with a polygon on output 1, an arc on output 2 and a fan on output 3."""
    chunk = bytearray(build["area"] - 2)
    chunk[0:5] = b"RArea"
    chunk[5] = case
    chunk[6:14] = word(200) + word(300) + word(50) + word(70)
    polygon = [(rng.randint(-3000, 3000), rng.randint(100, 4000)) for _ in range(12)]
    blocks = [(0, len(polygon), b""), (1, 2, word(30) + word(150) + word(2500)),
              (4, 0, word(0) * 3 + word(1200) + word(1300) + word(1400))]
    for n, (shape, count, rest) in enumerate(blocks):
        at = 14 + 16 * n
        block = word(shape) + word(count) + rest
        chunk[at:at + len(block)] = block
    points = b"".join(word(x) + word(y) for x, y in polygon)
    chunk[62:62 + len(points)] = points
    return with_crc(chunk)


def case_record(rng):
    entries = b"".join(word(rng.randint(-90, 90)) + word(rng.randint(-90, 90)) +
                       word(rng.randint(0, 2000)) + word(rng.randint(0, 2000)) +
                       word(rng.randint(0, 3)) for _ in range(64))
    return frame("RCase", CASE_RECORD_LENGTH, entries)


def random_frame(tag, length, rng):
    return frame(tag, length, bytes(rng.randrange(256) for _ in range(length - 7)))


def scan_reply(tag, points, rng):
    return tag.encode() + b"".join(word(rng.randint(0, 30000)) for _ in range(points))


def stream_sweep(rng):
    """A KRVX frame holding a whole sweep of one point a degree, 20 to 340 degrees."""
    header = b"KRVX" + word(20) + word(340) + word(320) + word(320) + word(320) + b"\0\0"
    points = b"".join(rng.randint(0, 30000).to_bytes(2, "little") + (200).to_bytes(2, "little")
                      for _ in range(320))
    return header + points


def segment_sweep(rng):
    """The navigation line's last 24-degree segment of a turn (end angle 0, its last point),
    36 points: it closes a turn of 15 segments."""
    header = b"KRVX" + word(336) + word(0) + word(36) + word(36) + word(36) + b"\0\0"
    points = b"".join(rng.randint(0, 30000).to_bytes(2, "little") + (200).to_bytes(2, "little")
                      for _ in range(36))
    return header + points


def cloud_sweep(rng):
    """A Cloud frame from the sweep's start to its end, 270 points."""
    header = b"Cloud\0" + word(45) + word(315) + word(270)
    points = b"".join(rng.randint(0, 30000).to_bytes(2, "little") + (200).to_bytes(2, "little")
                      for _ in range(270))
    return header + points


def seeds_of(build):
    rng = random.Random(build["corpus"])
    chunk = area_chunk(build, 0, rng)
    next_chunk = area_chunk(build, 1, rng)
    para = random_frame("RPara", PARA_LENGTH, rng)
    sweep = {"stream": stream_sweep, "segments": segment_sweep, "cloud": cloud_sweep}[build["sweep"]]
    seeds = {}

    seeds["read_all"] = (
        LinkSession(SERIAL).act(READ_ALL).act(SCHEDULER_TICK).arrive(chunk)
        .act(SCHEDULER_TICK).arrive(next_chunk[:700])
        .arrive(next_chunk[700:]).arrive(case_record(rng), para).bytes())
    seeds["read_all_late"] = (
        LinkSession(TCP, chinese=True).act(READ_ALL).act(SCHEDULER_TICK).act(TIME_OUT)
        .act(SCHEDULER_TICK).arrive(chunk).act(TIME_OUT).act(TIME_OUT).act(TIME_OUT)
        .act(TIME_OUT).arrive_completing_crcs(chunk[:-2] + b"\0\0").bytes())
    seeds["product"] = (
        LinkSession(SERIAL).ask(ASK_PRODUCT).act(SCHEDULER_TICK)
        .arrive(random_frame("RPrda", build["product"], rng)).bytes())
    seeds["product_chinese"] = (
        LinkSession(UDP, chinese=True).ask(ASK_PRODUCT).act(SCHEDULER_TICK)
        .arrive_completing_crcs(b"RPrda" + bytes(build["product"] - 5)).bytes())
    seeds["simulation"] = (
        LinkSession(SERIAL).ask(ASK_SIMULATION).act(SCHEDULER_TICK)
        .arrive(random_frame("WSimu", build["simu"], rng)).bytes())
    seeds["parameters"] = LinkSession(TCP).ask(ASK_PARAMETERS).arrive(para).bytes()
    seeds["read_all_cases"] = (
        LinkSession(SERIAL).act(READ_ALL).ask(ASK_CASES).arrive(case_record(rng)).bytes())
    seeds["serial_scan"] = (
        LinkSession(SERIAL).ask(ASK_SCAN).act(SCHEDULER_TICK)
        .arrive(scan_reply("RScan", build["scan_points"], rng))
        .ask(ASK_INTENSITY).act(SCHEDULER_TICK)
        .arrive(scan_reply("RStre", build["scan_points"], rng)).bytes())
    seeds["ethernet_scan"] = LinkSession(TCP).arrive(sweep(rng), sweep(rng), sweep(rng)).bytes()
    split = sweep(rng) + sweep(rng)
    seeds["ethernet_scan_split"] = LinkSession(UDP).arrive(split[:1001], split[1001:]).bytes()

    replies = [status("WArea"), status("WArea", 1), status("WCase"), status("WPara")]
    if build["led"]:
        replies.append(frame("WLedp", LED_REPLY_LENGTH))
    session = LinkSession(SERIAL).act(WRITE_ALL).act(SCHEDULER_TICK).arrive(*replies)
    session.ask(ASK_REBOOT).act(SCHEDULER_TICK).arrive(status("RBoot"))
    if build["control"]:
        session.arrive(random_frame("SCtrl", CONTROL_LENGTH, rng))
    seeds["write_all"] = session.bytes()

    noise = bytes(rng.randrange(256) for _ in range(251))
    seeds["noise_then_read_all"] = (
        LinkSession(SERIAL).flood(noise, 60000).act(READ_ALL).flood(noise, 40)
        .arrive(noise + chunk).bytes())
    return seeds


def main():
    for build in BUILDS.values():
        write_corpus(os.path.join(HERE, build["corpus"]), seeds_of(build))


if __name__ == "__main__":
    main()
