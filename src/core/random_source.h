#pragma once

#include <array>
#include <cstdint>

namespace vorlane {

// Turns a word of the engine's state, or a vector of them, into the engine's output.
template <class Words> constexpr __attribute__((always_inline)) void Temper(Words& y) {
    y ^= (y >> 29) & 0x5555555555555555ULL;
    y ^= (y << 17) & 0x71D67FFFEDA60000ULL;
    y ^= (y << 37) & 0xFFF7EEE000000000ULL;
    y ^= y >> 43;
}

// The engine's output for one word of its state.
constexpr std::uint64_t TemperedOutput(std::uint64_t y) {
    Temper(y);
    return y;
}

// The program's one pseudo-random generator: the 64-bit Mersenne Twister (MT19937-64), so
// a seed gives the same numbers as std::mt19937_64 with every compiler and standard
// library, and tests and "--seed N" runs can be repeated. It is written out here because
// the grid builder draws millions of numbers a second, mostly to throw them away, and the
// draws must be cheap enough to inline.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed);
    // Seeded from the clock, as at the start of each creation run and scrambled word list.
    static RandomSource FromClock();

    // A uniform whole number 0..n - 1; n <= 0 gives 0.
    std::int32_t Random(std::int32_t n) {
        if (n <= 0)
            return 0;
        const auto range = static_cast<std::uint64_t>(n);
        return static_cast<std::int32_t>(Draw(range) % range);
    }
    // Moves the generator on exactly as Random(n) does, for a draw whose number is not needed.
    void Skip(std::int32_t n) {
        if (n > 0)
            Draw(static_cast<std::uint64_t>(n));
    }
    // Moves the generator on exactly as Skip(ranges[0]), .., Skip(ranges[count - 1]) do.
    void SkipMany(const std::int32_t* ranges, int count);
    // For count skips of draws from ranges 1..largest: passes over as many outputs, one a
    // draw, as it can tell need no second look (in practice all of them) and returns how
    // many. The skips from there on must be made one by one.
    int SkipClearOutputs(int count, std::int32_t largest);
    void Reseed(std::uint64_t seed);

private:
    static constexpr int kStateSize = 312;

    // One accepted output of the engine for a draw from 0..range - 1. Outputs below
    // 2^64 mod range would make the low results more likely and are redrawn; that
    // remainder is below range, so only an output below range needs a closer look.
    std::uint64_t Draw(std::uint64_t range) {
        const std::uint64_t draw = Next();
        return draw < range ? Redraw(draw, range) : draw;
    }
    std::uint64_t Redraw(std::uint64_t draw, std::uint64_t range);

    std::uint64_t Next() {
        if (m_next == kStateSize)
            Twist();
        return TemperedOutput(m_state[static_cast<std::size_t>(m_next++)]);
    }
    // Works out the next kStateSize outputs' state words at once.
    void Twist();

    alignas(64) std::array<std::uint64_t, kStateSize> m_state{};
    int m_next = kStateSize;
    bool m_lowInBlock = true; // some output of the current block may be below 64
};

} // namespace vorlane
