#pragma once

#include "tools/levels/LevelReport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The first rule the level breaks, or an empty string: every target cell is
// covered by exactly one piece at home and nothing else is, every piece is
// one connected group of cells, and the start boxes lie on the field without
// overlapping.
std::string TilingFault(const LevelReport& level);

// What a run of checks found, for the closing lines.
class CheckTally {
  public:
    // Counts the level; a fault is kept (the first few) under `name`.
    void Add(const LevelReport& level, const std::string& name);

    long long levels() const { return mLevels; }
    long long faultCount() const { return mFaultCount; }
    const std::vector<std::string>& faults() const { return mFaults; }
    // "largest piece ...", "attempts ..." lines.
    std::string Summary() const;

  private:
    long long mLevels = 0;
    long long mFaultCount = 0;
    std::vector<std::string> mFaults;
    std::size_t mLargestPiece = 0;
    std::string mLargestPieceAt;
    std::size_t mMostPieces = 0;
    std::string mMostPiecesAt;
    std::map<int, long long> mAttempts; // attempts -> levels
    long long mAttemptSum = 0;
    std::string mMostAttemptsAt;
};

// The i-th of `count` seeds spread evenly over the 2^32 clock values from `from`.
std::int32_t SpreadSeed(std::int32_t from, long long count, long long i);
