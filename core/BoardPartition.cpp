/*
 * Cuts the level's rectangle into pieces by merging single cells in a disjoint-set forest. Make
 * merges in shuffled order until no two neighbouring regions have equal size, then Split walks the
 * cells, Expand collects each region and GetPiece turns it into a Matrix appended to the board's
 * list. The size grid changes meaning on the way: first it holds the visiting order, then each
 * cell's region size. The random stream must be seeded and the forest reset before Make runs.
 */
#include "core/Board.h"

#include "core/Dsf.h"
#include "core/Pools.h"
#include "core/Random.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using LineSink = std::function<void(const char* line)>;

// A null stream yields an empty function, which Make tests before formatting a line.
LineSink StreamSink(std::FILE* out) {
    if (!out) return {};
    return [out](const char* line) { std::fprintf(out, "%s\n", line); };
}

// One sink serves all boards; it is created on first use, so a setter may run before any board
// exists.
LineSink& PartitionLog() {
    static LineSink sink = StreamSink(stdout);
    return sink;
}

} // namespace

void Board::SetPartitionLog(std::FILE* out) { PartitionLog() = StreamSink(out); }
void Board::SetPartitionLogSink(std::function<void(const char* line)> sink) { PartitionLog() = std::move(sink); }

// Cuts the w x h rectangle into 4-connected regions, none larger than the cap,
// no two touching regions of the same size; one-cell regions become holes.
void Board::Make(int w, int h) {
    mPartWidth = w;
    mPartHeight = h;
    mCellCount = w * h;
    const int cells = w * h;
    // The cap follows the longer side: 5 x 7 allows 7 cells, 2 x 2 allows 3 and 12 x 9 allows 9.
    const int maxSize = std::clamp(std::max(w, h), 3, 9);

    Dsf* dsf = Dsf::Instance();
    Random* random = Random::Instance();
    for (int i = 0; i < cells; ++i) mSizeGrid[i] = i;

    int attempts = 0;
    bool failed;
    do {
        ++attempts;
        failed = false;
        // A retry reshuffles the current order, continuing the same stream.
        random->shuffle(mSizeGrid, cells, static_cast<int>(sizeof mSizeGrid[0]));

        bool changed;
        // Passes repeat until one merges nothing, which proves that no equal neighbours remain.
        // Each merge leaves one region fewer, so this loop must end.
        do {
            changed = false;
            for (int i = 0; i < cells && !failed; ++i) {
                const int c = mSizeGrid[i];
                const int aa = dsf->Canonify(c);
                // `cells` means none found, as real cell indices are smaller.
                int a = cells;
                int b = cells;
                int f = cells;
                for (int j = 0; j < 4; ++j) {
                    int nx = c % w + mDX[j];
                    int ny = c / w + mDY[j];
                    if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
                    int bb = dsf->Canonify(ny * w + nx);
                    if (bb == aa) continue;
                    // The last neighbour of equal size wins, but the first of different size. On
                    // untouched cells all sizes are 1, so an inner cell joins its left neighbour,
                    // the last direction tried.
                    if (dsf->Size(aa) == dsf->Size(bb)) {
                        a = aa;
                        b = bb;
                    } else if (f == cells) {
                        f = bb;
                    }
                }
                if (a == cells) continue;
                a = dsf->Canonify(a);
                // A neighbour of different size is preferred: a region of 2 touching a 2 and a 3
                // becomes 5, and only without the 3 would it become 4.
                dsf->Merge(a, f != cells ? f : b, 0);
                // With a cap of 9, joining 5 and 5 gives 10 and discards the whole partition, not
                // just this merge. Size is asked through `a`, which need not be the root any more.
                if (dsf->Size(a) > maxSize) {
                    dsf->Reset(cells);
                    failed = true;
                } else {
                    changed = true;
                }
            }
        } while (changed && !failed);
    } while (failed);

    // From here the grid holds sizes, which Split, Expand and the shape setup in Reset read.
    for (int i = 0; i < cells; ++i) mSizeGrid[i] = dsf->Size(i);
    Split();

    mAttempts = attempts;
    if (const LineSink& log = PartitionLog()) {
        char line[48];
        std::snprintf(line, sizeof line, "returning board number %d", attempts);
        log(line);
    }
}

void Board::Split() {
    for (int y = 0; y < mPartHeight; ++y) {
        for (int x = 0; x < mPartWidth; ++x) {
            int index = y * mPartWidth + x;
            if (mVisited[index] == 1) continue;
            mVisited[index] = 1;
            if (mSizeGrid[index] != 1) {
                // GetPiece takes every marked cell, so the previous region's marks must go first.
                std::memset(mRegionMark, 0, sizeof mRegionMark);
                Expand(x, y);
            }
        }
    }
}

// Touching regions never share a size after merging, so growing through cells
// of equal size collects exactly the start cell's region. A flood fill marks
// the same cells as repeated sweeps would, in one pass.
void Board::Expand(int x, int y) {
    const int w = mPartWidth;
    const int h = mPartHeight;
    int pending[kGridSize];
    int count = 0;
    const int start = y * w + x;
    mRegionMark[start] = 1;
    mVisited[start] = 1;
    pending[count++] = start;
    while (count > 0) {
        const int index = pending[--count];
        const int cx = index % w;
        const int cy = index / w;
        for (int j = 0; j < 4; ++j) {
            int nx = cx + mDX[j];
            int ny = cy + mDY[j];
            if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
            int neighbour = ny * w + nx;
            if (mRegionMark[neighbour] == 1 || mSizeGrid[neighbour] != mSizeGrid[index]) continue;
            // Marking on push lets a cell enter `pending` only once, so the array needs no more
            // room than the grid.
            mRegionMark[neighbour] = 1;
            mVisited[neighbour] = 1;
            pending[count++] = neighbour;
        }
    }

    GetPiece();
}

void Board::GetPiece() {
    const int w = mPartWidth;
    const int h = mPartHeight;
    // The inverted start values let the first marked cell set all four bounds.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (mRegionMark[y * w + x] != 1) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const int boxWidth = right - left + 1;
    const int boxHeight = bottom - top + 1;

    Matrix* matrix = MatrixPool::Get()->GetMatrix();
    matrix->Set(boxWidth, boxHeight, left, top);
    PiecePool* pieces = PiecePool::Get();
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (mRegionMark[y * w + x] != 1) continue;
            Piece* piece = pieces->GetPiece();
            piece->Set(x, y, matrix);
            // For a region in columns 2 to 4 and rows 1 to 2, the box is 3 x 2 and cell (4, 2)
            // lands in slot 1 * 3 + 2 = 5.
            matrix->mCells[static_cast<std::size_t>((y - top) * boxWidth + (x - left))] = piece;
        }
    }
    mMatrices.push_back(matrix);
}
