#pragma once

class QWidget;

namespace vorlane {

class TMainWin;

// The hidden phrase window of the editor's "P&hrase" in modify mode, on the working record.
void ChangeThePhrase(TMainWin& main, QWidget* parent);

} // namespace vorlane
