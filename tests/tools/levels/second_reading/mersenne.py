"""MT19937, the 32-bit Mersenne Twister, as its published reference defines it."""

_N = 624
_M = 397
_MATRIX_A = 0x9908B0DF
_UPPER_MASK = 0x80000000
_LOWER_MASK = 0x7FFFFFFF
_NEVER_SEEDED = _N + 1


class MersenneTwister:
    def __init__(self, seed=None):
        self._state = [0] * _N
        self._index = _NEVER_SEEDED
        if seed is not None:
            self.init_genrand(seed)

    def init_genrand(self, seed):
        state = self._state
        state[0] = seed & 0xFFFFFFFF
        for i in range(1, _N):
            previous = state[i - 1]
            state[i] = (1812433253 * (previous ^ (previous >> 30)) + i) & 0xFFFFFFFF
        self._index = _N

    def genrand_int32(self):
        if self._index >= _N:
            if self._index == _NEVER_SEEDED:
                self.init_genrand(5489)
            self._twist()
        y = self._state[self._index]
        self._index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y

    def _twist(self):
        state = self._state
        for k in range(_N):
            y = (state[k] & _UPPER_MASK) | (state[(k + 1) % _N] & _LOWER_MASK)
            value = state[(k + _M) % _N] ^ (y >> 1)
            if y & 1:
                value ^= _MATRIX_A
            state[k] = value
        self._index = 0
