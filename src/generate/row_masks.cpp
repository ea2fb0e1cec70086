/*
 * Chooses at run time which compiled build of the row-mask searches to run and forwards each
 * public call to it. The search code in row_masks_search.inc is compiled once per namespace, and
 * each namespace supplies its lane count, vector type V, AnyBit and LaneBits. Each build is
 * collected into a Searches table of function pointers. Widest picks the broadest build the
 * processor supports, InUse holds the current choice in an atomic, LimitLanes can narrow that
 * choice, and every forwarding function reads the choice afresh on each call.
 */
#include "generate/row_masks.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vorlane::row_masks {

namespace {

#define VORLANE_INLINE inline __attribute__((always_inline))

// Shifts a row of column bits so that bit c - 1 reads the column k cells further along.
#define VORLANE_ALONG(columnStep, rows, k)                                                         \
    ((columnStep) > 0 ? Lower(rows, k) : (columnStep) < 0 ? Higher(rows, k) : (rows))

// The row numbers 0..31, to tell the start rows from the rows beyond them.
constexpr Mask kRowNumbers[2 * kMaxLanes] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                             11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                             22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

// One table per build: Lanes is the number of rows handled at once, and the pointers lead to that
// build's compiled searches.
struct Searches {
    int Lanes;
    bool (*Fits)(const StartCells&, const Mask*, const Mask* const*, Mask*);
    bool (*FitsAndCrossings)(const StartCells&, const Mask*, const Mask* const*, Mask*, Crossings*);
    unsigned (*FitsEverywhere)(const WordInGrid&, const Mask*, const Mask* const*,
                               const std::array<Mask*, 9>&);
    void (*RowsHolding)(const Mask*, const Mask*, Mask, Mask, Mask, Mask*, Mask*);
    void (*CrossingsEverywhere)(const row_masks::CrossingsEverywhere&);
};

// The searches are written once, in row_masks_search.inc, and compiled here for each kind
// of processor, in a namespace of its own, with as many rows at once as its vector
// registers hold.
namespace portable {
// Four 32-bit masks make a 16-byte vector; this build needs no special instructions.
constexpr int kLanes = 4;
using V = Mask __attribute__((vector_size(kLanes * sizeof(Mask))));
VORLANE_INLINE bool AnyBit(V v) {
    Mask any = 0;
    for (int i = 0; i < kLanes; ++i)
        any |= v[i];
    return any != 0;
}
VORLANE_INLINE Mask LaneBits(V v) {
    // Bit i is set for each nonzero lane: lanes {0, 5, 0, 7} give 0b1010.
    Mask bits = 0;
    for (int i = 0; i < kLanes; ++i)
        bits |= Mask{v[i] != 0} << i;
    return bits;
}
constexpr bool kShiftsByLane = false;
#include "generate/row_masks_search.inc"
} // namespace portable
constexpr Searches kPortable{portable::kLanes,
                             portable::FitsHere,
                             portable::FitsAndCrossingsHere,
                             portable::FitsEverywhereHere<>,
                             portable::RowsHoldingHere,
                             portable::CrossingsEverywhereHere};

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// The wide builds are compiled only under GCC on x86-64; everywhere else Widest always returns the
// portable build.
#define VORLANE_WIDE_SEARCHES 1

#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
// Eight 32-bit masks fill a 256-bit register. These functions are compiled for AVX2 and are
// reached only after Widest or LimitLanes has confirmed the processor supports it.
constexpr int kLanes = 8;
using V = Mask __attribute__((vector_size(kLanes * sizeof(Mask))));
VORLANE_INLINE bool AnyBit(V v) {
    const __m256i bits = reinterpret_cast<__m256i>(v);
    // testz returns 1 only when v AND v is all zero, so a result of 0 means some lane holds a bit.
    return _mm256_testz_si256(bits, bits) == 0;
}
VORLANE_INLINE Mask LaneBits(V v) {
    // Lanes equal to zero become all ones, and movemask collects their sign bits, so inverting and
    // keeping 8 bits leaves the nonzero lanes: {0, 5, 0, ...} gives 0b00000010.
    const __m256i zero = _mm256_cmpeq_epi32(reinterpret_cast<__m256i>(v), _mm256_setzero_si256());
    return ~static_cast<Mask>(_mm256_movemask_ps(_mm256_castsi256_ps(zero))) & 0xFF;
}
constexpr bool kShiftsByLane = true;
#include "generate/row_masks_search.inc"
} // namespace avx2
#pragma GCC pop_options
constexpr Searches kAvx2{avx2::kLanes,
                         avx2::FitsHere,
                         avx2::FitsAndCrossingsHere,
                         avx2::FitsEverywhereHere<>,
                         avx2::RowsHoldingHere,
                         avx2::CrossingsEverywhereHere};

#pragma GCC push_options
#pragma GCC target("avx512f")
namespace avx512 {
// Sixteen 32-bit masks fill a 512-bit register, which equals kMaxLanes.
constexpr int kLanes = 16;
using V = Mask __attribute__((vector_size(kLanes * sizeof(Mask))));
VORLANE_INLINE bool AnyBit(V v) {
    const __m512i bits = reinterpret_cast<__m512i>(v);
    return _mm512_test_epi32_mask(bits, bits) != 0;
}
VORLANE_INLINE Mask LaneBits(V v) {
    const __m512i bits = reinterpret_cast<__m512i>(v);
    // The test mask already has one bit per lane whose value is nonzero, so it serves directly as
    // the lane bits.
    return _mm512_test_epi32_mask(bits, bits);
}
constexpr bool kShiftsByLane = true;
#include "generate/row_masks_search.inc"
} // namespace avx512
#pragma GCC pop_options
constexpr Searches kAvx512{avx512::kLanes,
                           avx512::FitsHere,
                           avx512::FitsAndCrossingsHere,
                           avx512::FitsEverywhereHere<>,
                           avx512::RowsHoldingHere,
                           avx512::CrossingsEverywhereHere};
#endif

const Searches* Widest() {
#ifdef VORLANE_WIDE_SEARCHES
    // The processor data is initialised before it is queried, because this can run from a static
    // initialiser; the widest build is checked first.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return &kAvx512;
    if (__builtin_cpu_supports("avx2"))
        return &kAvx2;
#endif
    return &kPortable;
}

std::atomic<const Searches*>& InUse() {
    // The static is initialised once, on first use, with the widest build available.
    static std::atomic<const Searches*> inUse{Widest()};
    return inUse;
}

const Searches& Chosen() {
    // A relaxed load is enough, because only the pointer changes and every table it can point to
    // is a constant.
    return *InUse().load(std::memory_order_relaxed);
}

} // namespace

bool FindFits(const StartCells& starts, const Mask* free, const Mask* const* letters, Mask* fits,
              Crossings* crossings) {
    // Without a crossings output, the cheaper search that does not count crossings runs.
    return crossings == nullptr ? Chosen().Fits(starts, free, letters, fits)
                                : Chosen().FitsAndCrossings(starts, free, letters, fits, crossings);
}

unsigned FindFitsEverywhere(const WordInGrid& word, const Mask* free, const Mask* const* letters,
                            const std::array<Mask*, 9>& fits) {
    return Chosen().FitsEverywhere(word, free, letters, fits);
}

void RowsHolding(const Mask* fits, const Mask* counts, Mask flip, Mask columnsA, Mask columnsB,
                 Mask& rowsA, Mask& rowsB) {
    Chosen().RowsHolding(fits, counts, flip, columnsA, columnsB, &rowsA, &rowsB);
}

void CountCrossingsEverywhere(const CrossingsEverywhere& all) {
    Chosen().CrossingsEverywhere(all);
}

int LanesInUse() {
    return Chosen().Lanes;
}

// The candidates are tried widest first, and the first one that fits both the limit and the
// processor is taken. For example, on an AVX-512 machine a limit of 8 skips the two 16-lane
// entries and takes AVX2. A limit below 4 matches nothing and falls back to the portable build,
// returning 4.
int LimitLanes(int lanes) {
    const Searches* chosen = &kPortable;
    for (const Searches* searches : {Widest(),
#ifdef VORLANE_WIDE_SEARCHES
                                     &kAvx512, &kAvx2,
#endif
                                     &kPortable})
        if (searches->Lanes <= lanes && searches->Lanes <= Widest()->Lanes) {
            chosen = searches;
            break;
        }
    InUse().store(chosen, std::memory_order_relaxed);
    return chosen->Lanes;
}

} // namespace vorlane::row_masks
