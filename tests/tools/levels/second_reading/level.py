"""Level setup: seed, target size, pieces, holes and start positions."""

import ctypes
import ctypes.util
import struct

from mersenne import MersenneTwister
from packer import MaxRectsBinPack
from partition import make
from sha_stream import RandomStream

FIELD_WIDTH = 12
FIELD_HEIGHT = 19
PACK_COUNT = 10
LEVELS_PER_PACK = 200

# Target sizes (width, height) per difficulty; a bonus pack uses its
# difficulty's row.
SIZE_TABLES = (
    ((3, 6), (3, 7), (4, 4), (4, 5), (5, 4), (6, 3), (7, 3)),
    ((4, 7), (4, 8), (5, 5), (5, 6), (6, 5), (7, 4), (8, 4)),
    ((5, 8), (5, 9), (6, 6), (6, 7), (7, 6), (8, 5), (9, 5)),
    ((6, 9), (6, 10), (7, 7), (7, 8), (8, 7), (9, 6), (10, 6)),
    ((7, 10), (7, 11), (8, 8), (8, 9), (9, 8), (10, 7), (11, 7)),
)


def pack_seed(pack, level):
    return pack * 1000 + level + 300000000


def _float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


# The digit count goes through the C library's single-precision logarithm,
# not a correctly rounded one: glibc's rounds log10 of 999998848 up to 9, so
# the seeds 999998816 to 999998880 count ten digits too.
_C_MATH = ctypes.CDLL(ctypes.util.find_library("m"))
_C_MATH.log10f.restype = ctypes.c_float
_C_MATH.log10f.argtypes = [ctypes.c_float]


def seed_length(seed):
    """How many bytes of the seed's decimal text are hashed: the digit count
    as single-precision arithmetic computes it, which for some values just
    below a power of ten counts one more and so takes the text's terminating
    zero too. A seed of 0 or below has no such count (its logarithm is not a
    number); there the whole text, sign included, is hashed."""
    if seed <= 0:
        return len(b"%d" % seed)
    return int(_float32(_C_MATH.log10f(float(seed)) + 1.0))


def seed_text(seed):
    text = b"%d\0" % seed
    return text[: seed_length(seed)]


def target_size(seed, size_table):
    twister = MersenneTwister(seed)
    return size_table[twister.genrand_int32() % 7]


class TrayOrder:
    """The one process-wide generator that orders the tray; it is never
    reseeded, so every level setup continues where the last one stopped."""

    def __init__(self):
        self._twister = MersenneTwister(5489)

    def _upto(self, largest):
        bits = largest.bit_length()
        mask = (1 << bits) - 1
        while True:
            drawn = self._twister.genrand_int32() & mask
            if drawn <= largest:
                return drawn

    def permute(self, items):
        count = len(items)
        for i in range(count - 1):
            j = self._upto(count - 1 - i)
            if j != 0:
                items[i], items[i + j] = items[i + j], items[i]


class Level:
    def __init__(self, seed, width, height, partition, offset, start_positions):
        self.seed = seed
        self.width = width
        self.height = height
        self.partition = partition
        self.offset = offset
        # Pieces in tray order, each with its start position.
        self.start_positions = start_positions

    def holes(self):
        off_x, off_y = self.offset
        grid = self.partition.size_grid
        return [
            (off_x + x, off_y + y)
            for y in range(self.height)
            for x in range(self.width)
            if grid[y * self.width + x] == 1
        ]


def build_level(seed, size_table, tray_order):
    width, height = target_size(seed, size_table)
    partition = make(width, height, RandomStream(seed_text(seed)))
    offset = (FIELD_WIDTH // 2 - width // 2, FIELD_HEIGHT // 2 - height // 2 - 2)
    pieces = list(partition.pieces)
    tray_order.permute(pieces)
    packer = MaxRectsBinPack(FIELD_WIDTH, FIELD_HEIGHT)
    starts = [(piece, packer.insert(piece.width, piece.height)) for piece in pieces]
    return Level(seed, width, height, partition, offset, starts)


def build_pack_level(pack, level, tray_order):
    return build_level(pack_seed(pack, level), SIZE_TABLES[pack % 5], tray_order)
