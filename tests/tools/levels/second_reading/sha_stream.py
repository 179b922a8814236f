"""The SHA-1 bit stream that cuts the target rectangle.

Only whole SHA-1 digests of short messages are ever taken, so hashlib's SHA-1
serves; the stream's own state (the seed buffer with its counter, the output
block and the read position) is kept here.
"""

import hashlib

_DIGEST_SIZE = 20


def _sha1(data):
    return hashlib.sha1(data).digest()


class RandomStream:
    def __init__(self, seed_bytes):
        first = _sha1(seed_bytes)
        self._seed_buffer = bytearray(first + _sha1(first))
        self._output = _sha1(bytes(self._seed_buffer))
        self._output_pos = 0

    def _refill(self):
        buffer = self._seed_buffer
        # The first 20 bytes count up, least significant byte first.
        for i in range(_DIGEST_SIZE):
            if buffer[i] != 0xFF:
                buffer[i] += 1
                break
            buffer[i] = 0
        self._output = _sha1(bytes(buffer))
        self._output_pos = 0

    def random_bits(self, bits):
        if bits <= 0:
            return 0
        value = 0
        for _ in range(0, bits, 8):
            if self._output_pos >= _DIGEST_SIZE:
                self._refill()
            value = (value << 8) | self._output[self._output_pos]
            self._output_pos += 1
        return value & ((1 << bits) - 1)

    def random_upto(self, limit):
        bits = limit.bit_length() + 3
        divisor = (1 << bits) // limit
        bound = divisor * limit
        while True:
            drawn = self.random_bits(bits)
            if drawn < bound:
                return drawn // divisor

    def shuffle(self, items):
        """Backward Fisher-Yates pass over the list, in place."""
        for i in range(len(items) - 1, 0, -1):
            j = self.random_upto(i + 1)
            if j != i:
                items[i], items[j] = items[j], items[i]
