#pragma once

#include "generate/grid_builder.h"
#include "ui/common/vorlane_dialog.h"

#include <QString>

#include <functional>

class QPushButton;

namespace vorlane {

// The progress window "Building Puzzles" of a creation run of two or more attempts. The run
// happens while the window is up: between attempts it repaints the attempt number and notices
// "&Abort" (and Esc), which ends the run after the attempt in progress. Then the button reads
// "&Ok" and closes the window.
class TCreationAttempts : public VorlaneDialog {
    Q_OBJECT
public:
    using Run = std::function<BuildOutcome(const BuildProgress&)>;

    TCreationAttempts(AppContext& context, Run run, QWidget* parent = nullptr);

    const BuildOutcome& Outcome() const { return m_outcome; }
    bool Finished() const { return m_finished; }
    // The two status lines as drawn.
    const QString& StatusLine1() const { return m_line1; }
    const QString& StatusLine2() const { return m_line2; }

public slots:
    // Esc and the window's close button abort a run in progress instead of leaving it.
    void reject() override;

protected:
    void FormShow() override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormActivate();
    void CancelClick();
    // Lets the window repaint and its button be clicked in the middle of the run.
    void HandlePendingMessages();

    Run m_run;
    BuildOutcome m_outcome;
    QPushButton* m_button;
    QString m_line1;
    QString m_line2;
    bool m_abort = false;
    bool m_started = false;
    bool m_running = false;
    bool m_finished = false;
};

} // namespace vorlane
