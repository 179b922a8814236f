"""Cutting a W x H rectangle into regions, and the regions into pieces.

Every region is 4-connected, none is larger than the size cap, and no two
regions that share an edge have the same size. One-cell regions are holes.
"""

# Neighbour steps in the order that decides merges: below, right, above, left.
_STEPS = ((0, 1), (1, 0), (0, -1), (-1, 0))


class DisjointSets:
    """Union by smallest root index, sizes kept at the roots."""

    def __init__(self, count):
        self.reset(count)

    def reset(self, count):
        self._parent = list(range(count))
        self._size = [1] * count

    def canonify(self, element):
        root = element
        while self._parent[root] != root:
            root = self._parent[root]
        while self._parent[element] != root:
            self._parent[element], element = root, self._parent[element]
        return root

    def size(self, element):
        return self._size[self.canonify(element)]

    def merge(self, a, b):
        first, second = self.canonify(a), self.canonify(b)
        if first == second:
            return
        root, other = min(first, second), max(first, second)
        self._size[root] += self._size[other]
        self._parent[other] = root


def size_cap(width, height):
    return min(max(max(width, height), 3), 9)


class Piece:
    """A region's bounding box (home at its top-left corner, in rectangle
    coordinates) and its cells in row-major order."""

    def __init__(self, left, top, width, height, cells):
        self.home_x = left
        self.home_y = top
        self.width = width
        self.height = height
        self.cells = cells


class Partition:
    def __init__(self, size_grid, pieces, attempts):
        self.size_grid = size_grid  # region size per cell, index y * width + x
        self.pieces = pieces  # in the order their first cells are met row by row
        self.attempts = attempts


def _merge_pass(order, width, height, sets, cap):
    """One pass over the visiting order. Returns None when a region grows
    past the cap, else whether anything merged."""
    sentinel = width * height
    merged = False
    for cell in order:
        own = sets.canonify(cell)
        conflict = other = first_different = sentinel
        x, y = cell % width, cell // width
        for dx, dy in _STEPS:
            nx, ny = x + dx, y + dy
            if not (0 <= nx < width and 0 <= ny < height):
                continue
            neighbour = sets.canonify(ny * width + nx)
            if neighbour == own:
                continue
            if sets.size(own) == sets.size(neighbour):
                conflict, other = own, neighbour
            elif first_different == sentinel:
                first_different = neighbour
        if conflict == sentinel:
            continue
        conflict = sets.canonify(conflict)
        sets.merge(conflict, first_different if first_different != sentinel else other)
        if sets.size(conflict) > cap:
            return None
        merged = True
    return merged


def _regions(width, height, stream):
    cap = size_cap(width, height)
    count = width * height
    order = list(range(count))
    sets = DisjointSets(count)
    attempts = 0
    while True:
        attempts += 1
        # A retry reshuffles the order as the failed attempt left it.
        stream.shuffle(order)
        while True:
            merged = _merge_pass(order, width, height, sets, cap)
            if merged is None:
                sets.reset(count)
                break
            if not merged:
                return [sets.size(i) for i in range(count)], attempts


def _collect(size_grid, width, height, x, y, visited):
    """The cells 4-connected to (x, y) through cells of the same region size."""
    value = size_grid[y * width + x]
    marked = {(x, y)}
    pending = [(x, y)]
    while pending:
        cx, cy = pending.pop()
        for dx, dy in _STEPS:
            nx, ny = cx + dx, cy + dy
            if 0 <= nx < width and 0 <= ny < height and (nx, ny) not in marked:
                if size_grid[ny * width + nx] == value:
                    marked.add((nx, ny))
                    pending.append((nx, ny))
    for cx, cy in marked:
        visited[cy * width + cx] = True
    return marked


def make(width, height, stream):
    size_grid, attempts = _regions(width, height, stream)
    visited = [False] * (width * height)
    pieces = []
    for y in range(height):
        for x in range(width):
            if visited[y * width + x]:
                continue
            visited[y * width + x] = True
            if size_grid[y * width + x] == 1:
                continue
            region = _collect(size_grid, width, height, x, y, visited)
            left = min(cx for cx, _ in region)
            right = max(cx for cx, _ in region)
            top = min(cy for _, cy in region)
            bottom = max(cy for _, cy in region)
            cells = sorted(region, key=lambda cell: (cell[1], cell[0]))
            pieces.append(Piece(left, top, right - left + 1, bottom - top + 1, cells))
    return Partition(size_grid, pieces, attempts)
