#pragma once

#include "core/message.h"
#include "core/random_source.h"
#include "generate/candidate_slots.h"
#include "generate/create_options.h"
#include "generate/word_filter.h"
#include "shapes/shape_record.h"

#include <functional>
#include <optional>

namespace vorlane {

// What a creation run tells and asks the window that shows its progress.
struct BuildProgress {
    // An attempt begins (its number counts from 1; a rejected attempt is repeated under
    // the same number).
    std::function<void(int attempt)> AttemptStarted;
    // Asked after each attempt; true ends the run there.
    std::function<bool()> AbortRequested;
};

// Why a run kept no candidate at all.
enum class EmptyRunCause {
    None,          // slot 1 holds a candidate
    NoDirection,   // every direction is switched off, so no word can be placed
    NothingFitted, // no attempt placed a single word
    FilterRefused, // every attempt that placed words spelt an offensive word
    Aborted,       // the user aborted the run before an attempt was kept
};

struct BuildOutcome {
    bool Aborted = false;
    int LastAttempt = 0;          // the number of the last counted attempt
    int GivenUpAttempts = 0;      // attempts that the offensive-word check rejected 200 times
    int RejectedArrangements = 0; // arrangements the offensive-word check rejected in all
    EmptyRunCause Cause = EmptyRunCause::None;
};

// What to tell the user when a run kept no candidate; nothing for EmptyRunCause::None.
std::optional<Message> EmptyRunMessage(EmptyRunCause cause);

// Lays the working record's words into the shape's grid over options.Attempts attempts
// and keeps the best four in slots. The working record is left exactly as it was.
BuildOutcome BuildThePuzzles(PuzzleRecord& working, const ShapeRecord& shape,
                             const CreateOptions& options, const OffensiveWordList& filter,
                             RandomSource& random, CandidateSlots& slots,
                             const BuildProgress* progress = nullptr);

// Makes creation runs use the builder compiled with the processor's bit instructions (BMI1,
// BMI2, LZCNT, POPCNT) where it has them, or without them, as on a processor that lacks
// them, so that tests can try both here; returns whether they are now in use. They are
// used by default. Either way, every run is the same.
bool UseBitInstructions(bool use);

} // namespace vorlane
