#!/usr/bin/env python3
"""The design's worked examples, checked against this reading alone, so that
when it and the game disagree the examples show which side strayed."""

import hashlib
import unittest

import level as levels
from mersenne import MersenneTwister
from packer import MaxRectsBinPack
from partition import make, size_cap
from sha_stream import RandomStream


def rects(packer):
    return [(r.x, r.y, r.width, r.height) for r in packer.free]


class StreamTest(unittest.TestCase):
    def test_first_block_is_the_hash_of_both_seed_halves(self):
        first = hashlib.sha1(b"300000000").digest()
        block = hashlib.sha1(first + hashlib.sha1(first).digest()).digest()
        stream = RandomStream(b"300000000")
        self.assertEqual(bytes(stream.random_bits(8) for _ in range(20)), block)

    def test_refill_counts_up_from_the_first_byte_with_carry(self):
        stream = RandomStream(b"300000000")
        stream._seed_buffer[0], stream._seed_buffer[1] = 0xFF, 0x12
        stream._output_pos = 20
        stream.random_bits(8)
        self.assertEqual((stream._seed_buffer[0], stream._seed_buffer[1]), (0x00, 0x13))

    def test_draws_take_whole_bytes(self):
        reference = RandomStream(b"7")
        first, second = reference.random_bits(8), reference.random_bits(8)
        stream = RandomStream(b"7")
        self.assertEqual(stream.random_bits(12), ((first & 0x0F) << 8) | second)
        self.assertEqual(stream.random_bits(0), 0)
        self.assertEqual(stream._output_pos, 2)
        self.assertEqual(stream.random_upto(1), 0)
        self.assertEqual(stream._output_pos, 3)


class TwisterTest(unittest.TestCase):
    def test_default_seed_matches_the_standard_engine(self):
        twister = MersenneTwister()
        self.assertEqual(twister.genrand_int32(), 3499211612)
        for _ in range(9998):
            twister.genrand_int32()
        self.assertEqual(twister.genrand_int32(), 4123659995)

    def test_target_sizes_of_first_levels(self):
        cases = [((0, 0), (6, 3)), ((9, 0), (7, 11)), ((5, 0), (3, 6))]
        for (pack, level), size in cases:
            table = levels.SIZE_TABLES[pack % 5]
            self.assertEqual(levels.target_size(levels.pack_seed(pack, level), table), size, (pack, level))


class PartitionTest(unittest.TestCase):
    def test_size_caps(self):
        for (width, height), cap in [((3, 6), 6), ((4, 4), 4), ((11, 7), 9), ((10, 7), 9), ((2, 3), 3)]:
            self.assertEqual(size_cap(width, height), cap, (width, height))

    def test_first_level_rectangle(self):
        partition = make(6, 3, RandomStream(b"300000000"))
        self.assertEqual(partition.attempts, 2)
        self.assertEqual(partition.size_grid, [4, 3, 3, 3, 2, 2, 4, 1, 6, 6, 6, 1, 4, 4, 1, 6, 6, 6])
        pieces = [(p.home_x, p.home_y, p.width, p.height, p.cells) for p in partition.pieces]
        self.assertEqual(
            pieces,
            [
                (0, 0, 2, 3, [(0, 0), (0, 1), (0, 2), (1, 2)]),
                (1, 0, 3, 1, [(1, 0), (2, 0), (3, 0)]),
                (4, 0, 2, 1, [(4, 0), (5, 0)]),
                (2, 1, 4, 2, [(2, 1), (3, 1), (4, 1), (3, 2), (4, 2), (5, 2)]),
            ],
        )


class PackerTest(unittest.TestCase):
    def test_short_side_decides(self):
        packer = MaxRectsBinPack(12, 19)
        self.assertEqual(packer.insert(2, 3), (0, 0))
        self.assertEqual(rects(packer), [(0, 3, 12, 16), (2, 0, 10, 19)])
        self.assertEqual(packer.insert(3, 1), (2, 0))

    def test_a_box_that_fits_nowhere_changes_nothing(self):
        packer = MaxRectsBinPack(12, 19)
        packer.insert(2, 3)
        before = rects(packer)
        self.assertEqual(packer.insert(13, 1), (0, 0))
        self.assertEqual(rects(packer), before)
        self.assertEqual(len(packer.used), 1)

    def test_equal_free_rectangles_keep_the_later(self):
        packer = MaxRectsBinPack(4, 4)
        first, second = packer.free[0], MaxRectsBinPack(4, 4).free[0]
        packer.free = [first, second]
        packer._prune()
        self.assertIs(packer.free[0], second)


class LevelSetupTest(unittest.TestCase):
    def test_digit_counts(self):
        for seed, length in [(300000000, 9), (1798761600, 10), (9999994, 7), (9999995, 8), (-1, 2), (0, 1)]:
            self.assertEqual(levels.seed_length(seed), length, seed)

    def test_first_level_at_launch_and_when_opened(self):
        tray_order = levels.TrayOrder()
        at_launch = levels.build_pack_level(0, 0, tray_order)
        opened = levels.build_pack_level(0, 0, tray_order)
        for level in (at_launch, opened):
            self.assertEqual(level.offset, (3, 6))
            self.assertEqual(level.holes(), [(4, 7), (8, 7), (5, 8)])
            homes = sorted((p.home_x + 3, p.home_y + 6) for p, _ in level.start_positions)
            self.assertEqual(homes, [(3, 6), (4, 6), (5, 7), (7, 6)])

        def tray(level):
            return [(len(piece.cells), start) for piece, start in level.start_positions]

        self.assertEqual(tray(at_launch), [(4, (0, 0)), (6, (2, 0)), (2, (6, 0)), (3, (8, 0))])
        self.assertEqual(tray(opened), [(3, (0, 0)), (4, (3, 0)), (6, (5, 0)), (2, (0, 1))])


if __name__ == "__main__":
    unittest.main()
