#!/usr/bin/env python3
"""Writes the seeds of fuzz_gyro_replies in the order the target reads its input: requests of
the window, then the gyroscope's replies with good CRCs, so that every decoder behind the CRC
check runs from the first inputs on. Run it after a change to the frames or to the target's
input: python3 make_gyro_seeds.py"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from fuzz_device_link import (LINK_CLOSED, LINK_OPENED, READ_PARAMETERS,  # noqa: E402
                              READ_PRODUCT, READ_TIMEOUT, REBOOT, TEST_REQUEST, WRITE_PARAMETERS,
                              WRITE_TIMEOUT, DeviceLinkSession)
from fuzz_input import with_crc, write_corpus  # noqa: E402


def reply(letters, length, payload):
    return with_crc((letters.encode() + payload).ljust(length - 2, b"\0"))


def seeds():
    rng = random.Random("gyro")
    noise = bytes(rng.randrange(256) for _ in range(300))

    def payload(n):
        return bytes(rng.randrange(256) for _ in range(n))

    parameters = reply("RPara", 23, payload(16))
    test_reply = reply("RGyro", 25, payload(18))
    return {
        "read_parameters": DeviceLinkSession().act(READ_PARAMETERS).arrive(parameters).bytes(),
        "product": DeviceLinkSession(english=True).act(READ_PRODUCT)
        .arrive(reply("RPrda", 19, payload(12))).bytes(),
        "write": DeviceLinkSession().act(WRITE_PARAMETERS)
        .arrive(reply("WPara", 8, b"\0"), reply("WPara", 8, b"\2")).bytes(),
        "reboot": DeviceLinkSession(english=True).act(REBOOT)
        .arrive(reply("RBoot", 8, b"\0"), reply("RBoot", 8, b"\1")).bytes(),
        "late_write": DeviceLinkSession().act(WRITE_PARAMETERS, WRITE_TIMEOUT)
        .arrive(reply("WPara", 8, b"\0")).act(WRITE_PARAMETERS)
        .arrive(reply("WPara", 8, b"\0"), reply("WPara", 8, b"\1")).bytes(),
        "closed_while_writing": DeviceLinkSession().act(WRITE_PARAMETERS, READ_PARAMETERS,
                                                        LINK_CLOSED, LINK_OPENED, READ_PARAMETERS)
        .arrive(reply("WPara", 8, b"\0"), parameters).bytes(),
        "function_test": DeviceLinkSession().act(TEST_REQUEST, TEST_REQUEST)
        .arrive(test_reply[:9], test_reply[9:], reply("RGyro", 25, payload(18))).bytes(),
        "time_outs": DeviceLinkSession().act(READ_PARAMETERS, READ_TIMEOUT, READ_TIMEOUT)
        .arrive(noise, noise).arrive(parameters[:-2] + b"\0\0", completing_crcs=True).bytes(),
    }


if __name__ == "__main__":
    write_corpus(os.path.join(HERE, "fuzz_gyro_replies_corpus"), seeds())
