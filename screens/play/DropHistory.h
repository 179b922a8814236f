#pragma once

#include <utility>
#include <vector>

class Matrix;

// The drops of one level, for undo and redo. A step is one drop or one start
// over (several pieces at once); undoing it puts each of its pieces back
// where the step found it.
class DropHistory {
  public:
    struct Move {
        Matrix* piece = nullptr;
        std::pair<int, int> from;
        std::pair<int, int> to;
    };
    using Step = std::vector<Move>;

    // A new step; what was undone can no longer be redone. An empty step is
    // not kept.
    void record(Step step);
    // The step to take back (its moves to be reversed), or null.
    const Step* undo();
    // The step to take again, or null.
    const Step* redo();
    void clear();
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }

  private:
    std::vector<Step> done_;
    std::vector<Step> undone_;
};
