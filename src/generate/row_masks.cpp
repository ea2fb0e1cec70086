#include "generate/row_masks.h"

#include <cstring>

namespace vorlane::row_masks {

namespace {

// Lanes rows of column bits in one vector register.
template <int Lanes> struct VectorOf;
template <> struct VectorOf<4> { using Type = Mask __attribute__((vector_size(16))); };
template <> struct VectorOf<8> { using Type = Mask __attribute__((vector_size(32))); };
template <> struct VectorOf<16> { using Type = Mask __attribute__((vector_size(64))); };
template <int Lanes> using Vector = typename VectorOf<Lanes>::Type;

// The searches are written once, for any number of lanes, and only ever inlined into the
// functions below that are compiled for one kind of processor. No function takes or
// returns a vector, so that no calling convention depends on the processor.
#define VORLANE_INLINE inline __attribute__((always_inline))

// Shifts a row of column bits so that bit c - 1 reads the column k cells further along.
#define VORLANE_ALONG(columnStep, rows, k)                                                         \
    ((columnStep) > 0 ? (rows) >> (k) : (columnStep) < 0 ? (rows) << (k) : (rows))

// The row numbers 0..31, to tell the start rows from the rows beyond them.
constexpr Mask kRowNumbers[2 * kMaxLanes] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                             11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                             22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

// Groups vectors of Lanes rows hold all start rows, and stay in registers throughout.
template <int Lanes, int Groups, int RowStep, int ColumnStep> struct FindFitsAlong {
    static VORLANE_INLINE bool Run(const StartCells& starts, const Mask* free,
                                   const Mask* const* letters, Mask* fits) {
        using V = Vector<Lanes>;
        V left[Groups];
        for (int g = 0; g < Groups; ++g) {
            V row;
            std::memcpy(&row, kRowNumbers + g * Lanes, sizeof row);
            left[g] =
                reinterpret_cast<V>(row < static_cast<Mask>(starts.RowCount)) & starts.Columns;
        }
        // Letter by letter over all start rows at once, until no start cell is left.
        Mask any = starts.Columns;
        for (int k = 0; k < starts.Length && any != 0; ++k) {
            const int first = starts.FirstRow + k * RowStep;
            V anyLanes{};
            for (int g = 0; g < Groups; ++g) {
                V f, l;
                std::memcpy(&f, free + first + g * Lanes, sizeof f);
                std::memcpy(&l, letters[k] + first + g * Lanes, sizeof l);
                const V suits = f | l;
                left[g] &= VORLANE_ALONG(ColumnStep, suits, k);
                anyLanes |= left[g];
            }
            any = 0;
            for (int i = 0; i < Lanes; ++i)
                any |= anyLanes[i];
        }
        for (int g = 0; g < Groups; ++g)
            std::memcpy(fits + starts.FirstRow + g * Lanes, &left[g], sizeof left[g]);
        return any != 0;
    }
};

template <int Lanes, int Groups, int RowStep, int ColumnStep> struct CountCrossingsAlong {
    static VORLANE_INLINE void Run(const StartCells& starts, const Mask* taken, const Mask* fitRows,
                                   const std::array<Mask*, 4>& atLeast,
                                   std::array<bool, 7>& passAny) {
        using V = Vector<Lanes>;
        const int length = starts.Length;
        V none{}, atMostOne{}, anyOne{}, anyTwo{}, anyThree{}, anyFour{};
        for (int i = 0; i < Groups * Lanes; i += Lanes) {
            const int r0 = starts.FirstRow + i;
            V fits;
            std::memcpy(&fits, fitRows + r0, sizeof fits);
            // Four bit planes of a count that stops at four.
            V one{}, two{}, three{}, four{};
            for (int k = 0; k < length; ++k) {
                V held;
                std::memcpy(&held, taken + r0 + k * RowStep, sizeof held);
                const V t = VORLANE_ALONG(ColumnStep, held, k) & fits;
                four |= three & t;
                three |= two & t;
                two |= one & t;
                one |= t;
            }
            std::memcpy(atLeast[0] + r0, &one, sizeof one);
            std::memcpy(atLeast[1] + r0, &two, sizeof two);
            std::memcpy(atLeast[2] + r0, &three, sizeof three);
            std::memcpy(atLeast[3] + r0, &four, sizeof four);
            none |= fits & ~one;
            atMostOne |= fits & ~two;
            anyOne |= one;
            anyTwo |= two;
            anyThree |= three;
            anyFour |= four;
        }
        Mask any[6] = {};
        for (int i = 0; i < Lanes; ++i) {
            any[0] |= none[i];
            any[1] |= atMostOne[i];
            any[2] |= anyOne[i];
            any[3] |= anyTwo[i];
            any[4] |= anyThree[i];
            any[5] |= anyFour[i];
        }
        passAny = {any[0] != 0, any[1] != 0, true,       any[2] != 0,
                   any[3] != 0, any[4] != 0, any[5] != 0};
    }
};

// Runs Search<Lanes, Groups, RowStep, ColumnStep> for the direction's steps.
template <template <int, int, int, int> class Search, int Lanes, int Groups, class... Args>
VORLANE_INLINE auto ByDirection(int direction, Args&&... args) {
    switch (direction) {
    case 1:
        return Search<Lanes, Groups, -1, 0>::Run(args...);
    case 2:
        return Search<Lanes, Groups, -1, 1>::Run(args...);
    case 3:
        return Search<Lanes, Groups, 0, 1>::Run(args...);
    case 4:
        return Search<Lanes, Groups, 1, 1>::Run(args...);
    case 5:
        return Search<Lanes, Groups, 1, 0>::Run(args...);
    case 6:
        return Search<Lanes, Groups, 1, -1>::Run(args...);
    case 7:
        return Search<Lanes, Groups, 0, -1>::Run(args...);
    default:
        return Search<Lanes, Groups, -1, -1>::Run(args...);
    }
}

// Runs the search with the fewest groups of lanes, doubling, that hold all start rows.
template <template <int, int, int, int> class Search, int Lanes, int Groups = 1, class... Args>
VORLANE_INLINE auto ByShape(const StartCells& starts, Args&&... args) {
    if constexpr (Groups * Lanes < 2 * kMaxLanes) {
        if (starts.RowCount > Groups * Lanes)
            return ByShape<Search, Lanes, 2 * Groups>(starts, args...);
    }
    return ByDirection<Search, Lanes, Groups>(starts.Direction, starts, args...);
}

struct Searches {
    int Lanes;
    bool (*FindFits)(const StartCells&, const Mask*, const Mask* const*, Mask*);
    void (*CountCrossings)(const StartCells&, const Mask*, const Mask*, const std::array<Mask*, 4>&,
                           std::array<bool, 7>&);
};

#define VORLANE_SEARCHES(lanes, name, target)                                                      \
    target bool FindFits##name(const StartCells& starts, const Mask* free,                         \
                               const Mask* const* letters, Mask* fits) {                           \
        return ByShape<FindFitsAlong, lanes>(starts, free, letters, fits);                         \
    }                                                                                              \
    target void CountCrossings##name(const StartCells& starts, const Mask* taken,                  \
                                     const Mask* fits, const std::array<Mask*, 4>& atLeast,        \
                                     std::array<bool, 7>& passAny) {                               \
        ByShape<CountCrossingsAlong, lanes>(starts, taken, fits, atLeast, passAny);                \
    }                                                                                              \
    constexpr Searches k##name{lanes, FindFits##name, CountCrossings##name};

VORLANE_SEARCHES(4, Sse, )
#if defined(__x86_64__) && defined(__GNUC__)
#define VORLANE_WIDE_SEARCHES 1
VORLANE_SEARCHES(8, Avx2, __attribute__((target("avx2"))))
VORLANE_SEARCHES(16, Avx512, __attribute__((target("avx512f"))))
#endif

const Searches& Chosen() {
    static const Searches& chosen = []() -> const Searches& {
#ifdef VORLANE_WIDE_SEARCHES
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f"))
            return kAvx512;
        if (__builtin_cpu_supports("avx2"))
            return kAvx2;
#endif
        return kSse;
    }();
    return chosen;
}

} // namespace

bool FindFits(const StartCells& starts, const Mask* free, const Mask* const* letters, Mask* fits) {
    return Chosen().FindFits(starts, free, letters, fits);
}

void CountCrossings(const StartCells& starts, const Mask* taken, const Mask* fits,
                    const std::array<Mask*, 4>& atLeast, std::array<bool, 7>& passAny) {
    Chosen().CountCrossings(starts, taken, fits, atLeast, passAny);
}

int LanesInUse() {
    return Chosen().Lanes;
}

} // namespace vorlane::row_masks
