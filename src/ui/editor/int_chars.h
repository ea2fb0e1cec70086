#pragma once

class QWidget;

namespace vorlane {

struct AppContext;

// Binds F1..F12 in window to typing the twelve international characters into the focused
// field: a line edit, a combo box's edit or the word/clue grid's cell editor (a QLineEdit
// child of a QTableWidget), at the cursor, as typing would.
void InstallInternationalKeys(QWidget* window, AppContext& context);

// The international characters window (TDoIntChars), modal.
void DoIntChars(AppContext& context, QWidget* parent);

} // namespace vorlane
