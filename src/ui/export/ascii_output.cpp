#include "ui/export/ascii_output.h"

#include "core/puzzle_record.h"

namespace vorlane {

TAsciiOutput::TAsciiOutput(AppContext& context, const PuzzleRecord& printCopy, QWidget* parent)
    : VorlaneDialog(context, kDesignWidth, kDesignHeight, parent), m_printCopy(printCopy) {
    setWindowTitle(QStringLiteral("Output To Text File"));
}

void TAsciiOutput::FormShow() {}

void TAsciiOutput::OkButtonClick() {}

} // namespace vorlane
