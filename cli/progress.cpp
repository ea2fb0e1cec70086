/*
 * Keeps one progress bar on the error stream. Update redraws the whole line from the left margin
 * each time, and Finish, which the destructor also runs, erases it only if something was drawn.
 */
#include "progress.h"

#include <algorithm>
#include <ostream>
#include <unistd.h>

namespace vorlane::cli {

// A negative total is stored as 0, which makes Update draw a full bar.
Progress::Progress(std::ostream& err, std::string label, int total, bool show)
    : m_err(&err), m_label(std::move(label)), m_total(std::max(total, 0)), m_show(show) {}

Progress Progress::ForTerminal(std::ostream& err, std::string label, int total, bool quiet) {
    // isatty returns 1 only for a terminal, so redirected stderr never gets the bar.
    return Progress(err, std::move(label), total, !quiet && isatty(STDERR_FILENO) == 1);
}

Progress::~Progress() {
    Finish();
}

void Progress::Update(int done) {
    if (!m_show)
        return;
    constexpr int kWidth = 30;
    const int shown = std::clamp(done, 0, m_total);
    // Integer division: 7 of 20 gives 7 * 30 / 20 = 10 marks and 20 blanks; a total of 0 gives all
    // 30 marks.
    const int filled = m_total > 0 ? shown * kWidth / m_total : kWidth;
    *m_err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
           << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << shown << "/"
           << m_total << " " << m_label << std::flush;
    // Recorded so that Finish clears only a line this object has drawn.
    m_drawn = true;
}

void Progress::Finish() {
    if (!m_drawn)
        return;
    *m_err << "\r\033[K" << std::flush;
    // Reset so a later Finish, such as the destructor's after an explicit call, writes nothing.
    m_drawn = false;
}

} // namespace vorlane::cli
