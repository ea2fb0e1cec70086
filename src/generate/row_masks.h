#pragma once

#include <array>
#include <cstdint>

// The grid builder's view of a grid of at most 30 x 30 cells: one bit per column for each
// row, and the two searches that the builder runs over all start cells of a direction at
// once. The searches use the widest vector registers the processor has; the result is the
// same on every processor.
namespace vorlane::row_masks {

// Shapes are at most 30 x 30, and so is the part of the grid a puzzle uses.
constexpr int kMaxSide = 30;
// One bit per column of a grid row: bit c - 1 stands for column c.
using Mask = std::uint32_t;
static_assert(kMaxSide < 32);
// The most rows a search works on at once.
constexpr int kMaxLanes = 16;
// Rows 0..kMaxSide + 1 and the rows that a last group of lanes reaches beyond them. Rows
// that the grid does not use must hold 0.
constexpr int kRowSlots = kMaxSide + 2 + 2 * kMaxLanes;
using RowMasks = std::array<Mask, kRowSlots>;

// The start cells of a direction (1 = Up .. 8 = Up Left, clockwise) from which a word of
// Length letters lies wholly in the grid: rows FirstRow..FirstRow + RowCount - 1 and the
// columns whose bits are set in Columns.
struct StartCells {
    int Direction = 1;
    int FirstRow = 1;
    int RowCount = 0;
    Mask Columns = 0;
    int Length = 0;
};

// The crossings of the start cells that fit: AtLeast[i][r] gets the start cells of row r
// where at least i + 1 cells of the word already hold a letter (counted up to four; what it
// holds for a start cell that does not fit means nothing), and bit q + 2 of Passes tells
// whether some start cell that fits meets the crossing requirement q = -2..4: none for -2,
// at most one for -1, any for 0, at least q for 1..4.
struct Crossings {
    std::array<Mask*, 4> AtLeast{};
    unsigned Passes = 0;
};

// Sets fits[r] to the start cells of row r from which every cell of the word is free or
// holds the word's letter there: free holds the free cells of the shape, letters[k] the
// cells holding the word's letter k (from 0). Rows from FirstRow on are written, in whole
// groups of lanes, rows beyond the start rows with 0. Counts the crossings too when
// crossings is given. Stops as soon as no start cell is left; true when one is. When none
// is, neither fits nor crossings is written.
bool FindFits(const StartCells& starts, const Mask* free, const Mask* const* letters, Mask* fits,
              Crossings* crossings = nullptr);

// A word of Length letters in a grid of Height rows and Width columns, for searching all
// eight directions at once. With FewCellsSuit (no free cells, only the letters), the search
// stops as soon as no start cell is left. Where free cells suit every letter, the start
// cells mostly last until the word's last letters, and looking costs more than it saves.
struct WordInGrid {
    int Height = 0;
    int Width = 0;
    int Length = 0;
    bool FewCellsSuit = false;
};

// Finds the start cells that fit, as FindFits does, for all eight directions at once: sets
// fits[d] for every direction d = 1..8 with a start cell and returns those directions as
// the bits 1 << d. A direction without one gets nothing written.
unsigned FindFitsEverywhere(const WordInGrid& word, const Mask* free, const Mask* const* letters,
                            const std::array<Mask*, 9>& fits);

// The rows 1..32, as bits r - 1, where fits[r] & (counts[r] ^ flip) holds a cell among
// columnsA, and those where it holds one among columnsB.
void RowsHolding(const Mask* fits, const Mask* counts, Mask flip, Mask columnsA, Mask columnsB,
                 Mask& rowsA, Mask& rowsB);

// The crossings of a word of Length letters in a grid of Height rows, for each direction d
// among Directions (bits 1 << d): Out[d] gets them for the start cells in Fits[d]. Taken
// holds the cells that hold a letter. A direction and its opposite are counted together,
// as a start cell of the one and the start cell of the other at the word's far end cover
// the same cells. Only the requirements from Requirement down to 0 are told, and only the
// planes they need are kept: AtLeast[0..1] below 0, AtLeast[0..Requirement - 1] above.
struct CrossingsEverywhere {
    int Height = 0;
    int Length = 0;
    int Requirement = 4;
    unsigned Directions = 0;
    const Mask* Taken = nullptr;
    std::array<const Mask*, 9> Fits{};
    std::array<Crossings*, 9> Out{};
};
void CountCrossingsEverywhere(const CrossingsEverywhere& all);

// How many rows the searches work on at once on this processor: 4, 8 or 16.
int LanesInUse();
// Makes the searches work on at most this many rows at once, as on a processor with
// narrower vectors, so that every kind can be tried on one machine; returns how many they
// now work on.
int LimitLanes(int lanes);

} // namespace vorlane::row_masks
