#pragma once

// The ten packs: five difficulties ("Easy" .. "Master"), each with a regular
// pack (0..4) and a bonus pack (5..9) that shares its difficulty's sizes.
namespace packs {

inline constexpr int kDifficulties = 5;
inline constexpr int kPackCount = 2 * kDifficulties;

constexpr bool IsRegular(int pack) { return pack < kDifficulties; }
constexpr bool IsBonus(int pack) { return pack >= kDifficulties; }
constexpr int DifficultyOf(int pack) { return pack % kDifficulties; }
constexpr int PackOf(int difficulty, bool bonus) { return bonus ? difficulty + kDifficulties : difficulty; }

} // namespace packs
