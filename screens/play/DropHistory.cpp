/*
 * Two stacks hold the steps; undo and redo move the top one across and lend it out.
 */
#include "screens/play/DropHistory.h"

void DropHistory::record(Step step) {
    if (step.empty()) return;
    done_.push_back(std::move(step));
    undone_.clear();
}

const DropHistory::Step* DropHistory::undo() {
    if (done_.empty()) return nullptr;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    // Points into the vector, so use it before the next record, undo, redo or clear.
    return &undone_.back();
}

const DropHistory::Step* DropHistory::redo() {
    if (undone_.empty()) return nullptr;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return &done_.back();
}

void DropHistory::clear() {
    done_.clear();
    undone_.clear();
}
