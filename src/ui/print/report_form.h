#pragma once

#include "core/puzzle_record.h"
#include "render/report_renderer.h"
#include "ui/common/vorlane_dialog.h"

#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;

namespace vorlane {

// "Report Status Screen": draws the page of a print copy into a report stream as it opens,
// object by object, showing the page being printed and offering Cancel; afterwards it says
// whether the page was made and shows the warnings of the run. The user closes it with OK.
class TReportForm : public VorlaneDialog {
    Q_OBJECT
public:
    // seed starts the random source that scrambles the words of the run.
    TReportForm(AppContext& context, const PuzzleRecord& printCopy, const PrintOptions& options,
                std::uint64_t seed, QWidget* parent = nullptr);
    ~TReportForm() override;

    // True when the run was cancelled (or never finished).
    bool Aborted() const { return !m_finished || m_aborted; }
    // True once the run has ended, finished or cancelled.
    bool Finished() const { return m_finished; }
    // The stream and render results of a finished run.
    const RecordedPage& Page() const;
    RecordedPage TakePage();

protected:
    void FormShow() override;
    void reject() override;

private:
    void FormActivate();
    void BitBtn1Click();
    void ShowStatus(const QString& last);

    const PuzzleRecord& m_printCopy;
    PrintOptions m_options;
    std::uint64_t m_seed;
    QLabel* m_statusLabel;
    QPushButton* m_button;
    std::unique_ptr<RecordedPage> m_page;
    bool m_running = false;
    bool m_finished = false;
    bool m_aborted = false;
};

} // namespace vorlane
