#include "core/random_source.h"

#include <chrono>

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
    // Three loops without a wrap-around inside, so that each can be vectorised.
    std::uint64_t* x = m_state.data();
    constexpr int n = kStateSize;
    for (int i = 0; i < n - kShift; ++i)
        x[i] = x[i + kShift] ^ Mix(x[i], x[i + 1]);
    for (int i = n - kShift; i < n - 1; ++i)
        x[i] = x[i + kShift - n] ^ Mix(x[i], x[i + 1]);
    x[n - 1] = x[kShift - 1] ^ Mix(x[n - 1], x[0]);
    m_next = 0;
}

std::uint64_t RandomSource::Redraw(std::uint64_t draw, std::uint64_t range) {
    const std::uint64_t threshold = (0 - range) % range;
    while (draw < threshold)
        draw = Next();
    return draw;
}

} // namespace vorlane
