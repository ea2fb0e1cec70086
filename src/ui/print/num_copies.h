#pragma once

#include "ui/common/vorlane_dialog.h"

class QLineEdit;

namespace vorlane {

// "Multi-Copies": asks how many copies of the page to print.
class TNumCopies : public VorlaneDialog {
    Q_OBJECT
public:
    explicit TNumCopies(AppContext& context, QWidget* parent = nullptr);

    // The confirmed number of copies, 0 when the dialog was cancelled.
    int Result() const { return m_result; }

protected:
    void FormShow() override;

private:
    void OkButtonClick();

    QLineEdit* m_copiesEdit;
    int m_result = 0;
};

} // namespace vorlane
