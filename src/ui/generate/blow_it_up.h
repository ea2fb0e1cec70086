#pragma once

#include "core/puzzle_record.h"
#include "ui/common/vorlane_dialog.h"

namespace vorlane {

class PuzzlePicture;

// The enlarged view of one candidate, captioned with its slot's label ("Second Best Fit").
class TBlowItUp : public VorlaneDialog {
    Q_OBJECT
public:
    TBlowItUp(AppContext& context, const PuzzleRecord& candidate, const QString& caption,
              QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    PuzzleRecord m_candidate;
    PuzzlePicture* m_picture;
};

} // namespace vorlane
