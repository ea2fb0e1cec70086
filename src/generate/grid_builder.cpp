#include "generate/grid_builder.h"

#include "generate/row_masks.h"

#include "core/bytes.h"
#include "core/text.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <bitset>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vorlane {

namespace {

// The builder is written once, in grid_builder_run.inc, and compiled twice: as plain x86-64
// code, and with the bit instructions (BMI1, BMI2, LZCNT, POPCNT) that nearly every x86-64
// processor made since 2013 has, which take about a tenth off a run. Library templates
// that the builder uses keep their plain code either way.
namespace plain {
#include "generate/grid_builder_run.inc"
} // namespace plain

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VORLANE_BIT_INSTRUCTIONS 1
#pragma GCC push_options
#pragma GCC target("bmi,bmi2,lzcnt,popcnt")
namespace with_bits {
#include "generate/grid_builder_run.inc"
} // namespace with_bits
#pragma GCC pop_options
#endif

bool HasBitInstructions() {
#ifdef VORLANE_BIT_INSTRUCTIONS
    __builtin_cpu_init();
    return __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("lzcnt") && __builtin_cpu_supports("popcnt");
#else
    return false;
#endif
}

std::atomic<bool>& BitInstructionsInUse() {
    static std::atomic<bool> inUse{HasBitInstructions()};
    return inUse;
}

} // namespace

bool UseBitInstructions(bool use) {
    const bool inUse = use && HasBitInstructions();
    BitInstructionsInUse().store(inUse, std::memory_order_relaxed);
    return inUse;
}

BuildOutcome BuildThePuzzles(PuzzleRecord& working, const ShapeRecord& shape,
                             const CreateOptions& options, const OffensiveWordList& filter,
                             RandomSource& random, CandidateSlots& slots,
                             const BuildProgress* progress) {
#ifdef VORLANE_BIT_INSTRUCTIONS
    if (BitInstructionsInUse().load(std::memory_order_relaxed))
        return with_bits::Build(working, shape, options, filter, random, slots, progress);
#endif
    return plain::Build(working, shape, options, filter, random, slots, progress);
}

std::optional<Message> EmptyRunMessage(EmptyRunCause cause) {
    switch (cause) {
    case EmptyRunCause::None:
        break;
    case EmptyRunCause::NoDirection:
        return Message{"No direction is switched on, so no word can be placed.  Please choose at "
                       "least one direction.",
                       "Notice"};
    case EmptyRunCause::NothingFitted:
        return Message{"None of the words fitted into the puzzle's shape.  Please choose a larger "
                       "shape or shorter words.",
                       "Notice"};
    case EmptyRunCause::Aborted:
        return Message{"The creation was aborted before any puzzle was kept.", "Notice"};
    case EmptyRunCause::FilterRefused:
        return Message{"Every arrangement of the words spelt an \"offensive\" word, so no puzzle "
                       "was kept.  Please change the word list.",
                       "Notice"};
    }
    return std::nullopt;
}

} // namespace vorlane
