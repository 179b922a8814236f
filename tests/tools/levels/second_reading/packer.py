"""Maximal-rectangles bin packing with the best-short-side-fit rule, no rotation."""

_LARGEST_INT32 = 2**31 - 1


class Rect:
    __slots__ = ("x", "y", "width", "height")

    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def contained_in(self, other):
        return (
            self.x >= other.x
            and self.y >= other.y
            and self.x + self.width <= other.x + other.width
            and self.y + self.height <= other.y + other.height
        )


class MaxRectsBinPack:
    def __init__(self, width, height):
        self.free = [Rect(0, 0, width, height)]
        self.used = []

    def insert(self, width, height):
        """Places a width x height box; returns its top-left corner, or (0, 0)
        and no change when it fits nowhere."""
        best = None
        best_short = best_long = _LARGEST_INT32
        for free in self.free:
            if free.width < width or free.height < height:
                continue
            spare_x, spare_y = free.width - width, free.height - height
            short, long = min(spare_x, spare_y), max(spare_x, spare_y)
            # Only a strictly better candidate replaces the earlier one.
            if short < best_short or (short == best_short and long < best_long):
                best = Rect(free.x, free.y, width, height)
                best_short, best_long = short, long
        if best is None:
            return (0, 0)
        self._place(best)
        return (best.x, best.y)

    def _place(self, node):
        count = len(self.free)
        i = 0
        while i < count:
            if self._split(self.free[i], node):
                del self.free[i]
                count -= 1
            else:
                i += 1
        self._prune()
        self.used.append(node)

    def _split(self, free, used):
        if (
            used.x >= free.x + free.width
            or used.x + used.width <= free.x
            or used.y >= free.y + free.height
            or used.y + used.height <= free.y
        ):
            return False
        if used.y > free.y:
            self.free.append(Rect(free.x, free.y, free.width, used.y - free.y))
        if used.y + used.height < free.y + free.height:
            bottom = used.y + used.height
            self.free.append(Rect(free.x, bottom, free.width, free.y + free.height - bottom))
        if free.x < used.x < free.x + free.width:
            self.free.append(Rect(free.x, free.y, used.x - free.x, free.height))
        if used.x + used.width < free.x + free.width:
            right = used.x + used.width
            self.free.append(Rect(right, free.y, free.x + free.width - right, free.height))
        return True

    def _prune(self):
        free = self.free
        i = 0
        while i < len(free):
            j = i + 1
            while j < len(free):
                if free[i].contained_in(free[j]):
                    del free[i]
                    j = i + 1
                elif free[j].contained_in(free[i]):
                    del free[j]
                else:
                    j += 1
            i += 1
