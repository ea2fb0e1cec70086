#include "core/random_source.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>

namespace vorlane {

namespace {

constexpr int kShift = 156;
constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ULL;
constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kLower = ~kUpper;

std::uint64_t Mix(std::uint64_t upper, std::uint64_t lower) {
    const std::uint64_t y = (upper & kUpper) | (lower & kLower);
    return (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
}

// Four state words in one vector. The functions below are compiled for the widest vectors
// the processor has, and no function takes or returns a vector.
using Words = std::uint64_t __attribute__((vector_size(32)));
constexpr int kWords = 4;
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VORLANE_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define VORLANE_CLONES
#endif

// The low outputs that a skipped draw may need a second look at: below 64, which covers
// every range up to 64.
constexpr std::uint64_t kLowOutputs = 64;

// The state word whose output is y: tempering undone step by step. The last two steps undo
// themselves, as they shift by more than half a word; the first two are undone a few bits
// at a time.
constexpr std::uint64_t Untempered(std::uint64_t y) {
    y ^= y >> 43;
    y ^= (y << 37) & 0xFFF7EEE000000000ULL;
    std::uint64_t x = y;
    for (int i = 0; i < 4; ++i)
        x = y ^ ((x << 17) & 0x71D67FFFEDA60000ULL);
    y = x;
    for (int i = 0; i < 3; ++i)
        x = y ^ ((x >> 29) & 0x5555555555555555ULL);
    return x;
}

// Every bit that a state word with an output below kLowOutputs may have set. Tempering is
// linear, so those words make up a space of 64 words that leaves most bits 0: a word with
// one of the other bits set has a higher output, and that takes one test, without
// tempering.
constexpr std::uint64_t LowOutputBits() {
    std::uint64_t bits = 0;
    for (std::uint64_t output = 0; output < kLowOutputs; ++output) {
        const std::uint64_t word = Untempered(output);
        if (TemperedOutput(word) != output)
            throw "tempering was not undone"; // stops the compilation
        bits |= word;
    }
    return bits;
}
constexpr std::uint64_t kNotLowOutputBits = ~LowOutputBits();
static_assert(std::popcount(LowOutputBits()) < 32);

// The state's next words, in three stretches without a wrap-around inside: words 0..155
// from the old words after them, 156..310 from the new words 0..154, and the last. True
// when one of the new words may give an output below kLowOutputs.
VORLANE_CLONES bool TwistState(std::uint64_t* x) {
    constexpr int n = 312;
    using Wide = std::uint64_t __attribute__((vector_size(64)));
    constexpr int kWide = 8;
    // The least of the new words' bits that only higher outputs have: 0 when some word
    // may give a low output.
    Wide high = ~Wide{};
    auto twist = [&](int i, int farOffset) __attribute__((always_inline)) {
        Wide here, after, far;
        std::memcpy(&here, x + i, sizeof here);
        std::memcpy(&after, x + i + 1, sizeof after);
        std::memcpy(&far, x + i + farOffset, sizeof far);
        const Wide y = (here & kUpper) | (after & kLower);
        const Wide next = far ^ (y >> 1) ^ ((Wide{} - (y & 1)) & kMatrix);
        std::memcpy(x + i, &next, sizeof next);
        const Wide bits = next & kNotLowOutputBits;
        high = bits < high ? bits : high;
    };
    bool any = false;
    auto one = [&](int i, int farOffset, int afterIndex) __attribute__((always_inline)) {
        x[i] = x[i + farOffset] ^ Mix(x[i], x[afterIndex]);
        any |= (x[i] & kNotLowOutputBits) == 0;
    };
    int i = 0;
    // Words 0..155 from the old words: whole vectors, then one at a time.
    for (; i + kWide <= n - kShift; i += kWide)
        twist(i, kShift);
    for (; i < n - kShift; ++i)
        one(i, kShift, i + 1);
    // Words 156..310 from the new words 0..154, whose last vector must not reach past 311.
    for (; i + kWide < n; i += kWide)
        twist(i, kShift - n);
    for (; i < n - 1; ++i)
        one(i, kShift - n, i + 1);
    one(n - 1, kShift - n, 0);
    for (int k = 0; k < kWide; ++k)
        any |= high[k] == 0;
    return any;
}

// True when one of the count state words, tempered, may be below bound: certainly when it
// is, and now and then when it is only below the next power of two.
VORLANE_CLONES bool MayTemperBelow(const std::uint64_t* state, int count, std::uint64_t bound) {
    const std::uint64_t high = ~(std::bit_ceil(bound) - 1);
    Words low{};
    int i = 0;
    for (; i + kWords <= count; i += kWords) {
        Words y;
        std::memcpy(&y, state + i, sizeof y);
        Temper(y);
        low |= reinterpret_cast<Words>((y & high) == 0);
    }
    bool any = false;
    for (int k = 0; k < kWords; ++k)
        any |= low[k] != 0;
    for (; i < count; ++i)
        any |= TemperedOutput(state[i]) < bound;
    return any;
}

} // namespace

RandomSource::RandomSource(std::uint64_t seed) {
    Reseed(seed);
}

RandomSource RandomSource::FromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return RandomSource(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void RandomSource::Reseed(std::uint64_t seed) {
    m_state[0] = seed;
    for (std::size_t i = 1; i < m_state.size(); ++i) {
        const std::uint64_t previous = m_state[i - 1];
        m_state[i] = 6364136223846793005ULL * (previous ^ (previous >> 62)) + i;
    }
    m_next = kStateSize;
}

void RandomSource::Twist() {
    static_assert(kStateSize == 312);
    m_lowInBlock = TwistState(m_state.data());
    m_next = 0;
}

void RandomSource::SkipMany(const std::int32_t* ranges, int count) {
    std::int32_t largest = 0;
    for (int i = 0; i < count; ++i) {
        if (ranges[i] <= 0) {
            largest = 0; // a skip that draws nothing: one at a time
            break;
        }
        largest = std::max(largest, ranges[i]);
    }
    const int passed = largest > 0 ? SkipClearOutputs(count, largest) : 0;
    for (int i = passed; i < count; ++i)
        Skip(ranges[i]);
}

int RandomSource::SkipClearOutputs(int count, std::int32_t largest) {
    // A skipped draw only needs a second look, and may take more than one output, when the
    // output is below its range; that almost never happens, so whole runs of outputs are
    // checked against the largest range at once and passed over.
    int passed = 0;
    while (passed < count) {
        if (m_next == kStateSize)
            Twist();
        const int run = std::min(count - passed, kStateSize - m_next);
        // The twist has looked at this block's outputs already.
        const bool clear = static_cast<std::uint64_t>(largest) <= kLowOutputs && !m_lowInBlock;
        if (!clear &&
            MayTemperBelow(m_state.data() + m_next, run, static_cast<std::uint64_t>(largest)))
            break;
        m_next += run;
        passed += run;
    }
    return passed;
}

std::uint64_t RandomSource::Redraw(std::uint64_t draw, std::uint64_t range) {
    const std::uint64_t threshold = (0 - range) % range;
    while (draw < threshold)
        draw = Next();
    return draw;
}

} // namespace vorlane
