#pragma once

#include <iosfwd>
#include <string>

namespace vorlane::cli {

// The count a long command (book, batch) keeps on standard error while it works: one line,
// redrawn in place, only when standard error is a terminal and --quiet was not given.
class Progress {
public:
    // label names what is counted ("puzzles", "lists"); total is how many there are.
    Progress(std::ostream& err, std::string label, int total, bool show);
    // As above, showing only when stderr is a terminal and quiet is false.
    static Progress ForTerminal(std::ostream& err, std::string label, int total, bool quiet);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    Progress(Progress&&) = default;

    // done of total are finished.
    void Update(int done);
    // Clears the line, so that what follows starts at the left margin.
    void Finish();

private:
    std::ostream* m_err;
    std::string m_label;
    int m_total;
    bool m_show;
    bool m_drawn = false;
};

} // namespace vorlane::cli
