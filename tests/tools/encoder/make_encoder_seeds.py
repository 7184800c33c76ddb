#!/usr/bin/env python3
"""Writes the seeds of fuzz_encoder_replies in the order the target reads its input: requests
of the window, then the encoder's Modbus RTU replies with good CRCs at the address the link
listens at, so that every decoder behind the CRC check runs from the first inputs on. Run it
after a change to the frames or to the target's input: python3 make_encoder_seeds.py"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from fuzz_device_link import (LINK_CLOSED, LINK_OPENED, READ_PARAMETERS,  # noqa: E402
                              READ_PRODUCT, READ_TIMEOUT, REBOOT, TEST_REQUEST, WRITE_PARAMETERS,
                              WRITE_TIMEOUT, DeviceLinkSession)
from fuzz_input import with_crc, write_corpus  # noqa: E402

# What each reply holds behind the address, and its length with address and CRC.
PARAMETERS = (bytes.fromhex("030E"), 19)
WRITE = (bytes.fromhex("1007D00007"), 8)
PRODUCT = (bytes.fromhex("040C0024"), 17)
REBOOT_ECHO = (bytes.fromhex("1007D00001"), 8)
TEST = (bytes.fromhex("040E"), 19)


def seeds():
    rng = random.Random("encoder")

    def reply(kind, address=1):
        start, length = kind
        body = bytes([address]) + start
        return with_crc(body + bytes(rng.randrange(256) for _ in range(length - 2 - len(body))))

    parameters = reply(PARAMETERS)
    test = reply(TEST)
    return {
        "read_parameters": DeviceLinkSession().act(READ_PARAMETERS).arrive(parameters).bytes(),
        "address_scan": DeviceLinkSession(english=True).act(READ_PARAMETERS, READ_TIMEOUT,
                                                            READ_TIMEOUT)
        .arrive(reply(PARAMETERS, 3)).bytes(),
        "product": DeviceLinkSession().act(READ_PRODUCT).arrive(reply(PRODUCT)).bytes(),
        "write": DeviceLinkSession().act(READ_PARAMETERS).arrive(parameters)
        .act(WRITE_PARAMETERS).arrive(reply(WRITE)).bytes(),
        "reboot": DeviceLinkSession(english=True).act(READ_PARAMETERS).arrive(parameters)
        .act(REBOOT).arrive(reply(REBOOT_ECHO)).act(READ_TIMEOUT).arrive(reply(REBOOT_ECHO))
        .act(LINK_OPENED, REBOOT).bytes(),
        "late_write": DeviceLinkSession().act(READ_PARAMETERS).arrive(parameters)
        .act(WRITE_PARAMETERS, WRITE_TIMEOUT).arrive(reply(WRITE)).act(WRITE_PARAMETERS)
        .arrive(reply(WRITE), reply(WRITE)).bytes(),
        "function_test": DeviceLinkSession().act(TEST_REQUEST, TEST_REQUEST)
        .arrive(test[:4], test[4:], reply(TEST)).bytes(),
        "refused_write": DeviceLinkSession().act(READ_PARAMETERS).arrive(parameters)
        .act(WRITE_PARAMETERS).arrive(with_crc(bytes.fromhex("019002")))
        .act(WRITE_TIMEOUT, WRITE_PARAMETERS).arrive(reply(WRITE)).bytes(),
        "closed_while_writing": DeviceLinkSession().act(READ_PARAMETERS).arrive(parameters)
        .act(WRITE_PARAMETERS, READ_PARAMETERS, LINK_CLOSED, LINK_OPENED, READ_PARAMETERS)
        .arrive(reply(WRITE), parameters).bytes(),
        "split_replies": DeviceLinkSession().act(READ_PARAMETERS)
        .arrive(parameters[:7], parameters[7:] + parameters[:3])
        .arrive(parameters[:-2] + b"\0\0", completing_crcs=True).bytes(),
    }


if __name__ == "__main__":
    write_corpus(os.path.join(HERE, "fuzz_encoder_replies_corpus"), seeds())
