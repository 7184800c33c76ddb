"""Seeds for the fuzz targets, written the way libFuzzer's FuzzedDataProvider reads its input:
byte strings from the front in order, numbers from the back, the first number read being the
input's last bytes, most significant byte first. Standard library only."""

import os
import shutil


def crc16_modbus(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def with_crc(frame):
    """The frame with its CRC-16/MODBUS appended, low byte first."""
    crc = crc16_modbus(frame)
    return bytes(frame) + bytes([crc & 0xFF, crc >> 8])


def word(value):
    """A 16-bit word, high byte first; negative values as two's complement."""
    return (value & 0xFFFF).to_bytes(2, "big")


class FuzzInput:
    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # in the order the target reads them

    def number(self, value, low, high):
        """ConsumeIntegralInRange(low, high) returning `value`."""
        if not low <= value <= high:
            raise ValueError(f"{value} outside {low}..{high}")
        span, offset = high - low, value - low
        width = 0
        while width < 8 and span >> (8 * width):
            width += 1
        for k in reversed(range(width)):
            self.back.append((offset >> (8 * k)) & 0xFF)
        return self

    def boolean(self, value):
        return self.number(int(value), 0, 255)

    def data(self, payload):
        """ConsumeBytes of exactly len(payload) bytes (its length read before with number())."""
        self.front += payload
        return self

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def write_corpus(folder, seeds, max_len=16384, replace=True):
    """Writes one file per seed into `folder`, which holds nothing else unless `replace` is
    false; the fuzz tests read no more than max_len bytes of a seed."""
    if replace:
        shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder, exist_ok=True)
    for name, seed in seeds.items():
        if len(seed) > max_len:
            raise ValueError(f"seed {name} is {len(seed)} bytes, over {max_len}")
        with open(os.path.join(folder, name), "wb") as f:
            f.write(seed)
