#pragma once

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace vorlane {

// The choice of line form the word list import and export share: three radio buttons (words,
// clues, words and clues) and the separator character with its label, at the same places in
// both windows; only the captions of the buttons differ.
struct WordListFormControls {
    QRadioButton* Words = nullptr;
    QRadioButton* Clues = nullptr;
    QRadioButton* Both = nullptr;
    QLabel* SepLabel = nullptr;
    QLineEdit* SepChar = nullptr;
};

// Makes the radio buttons, then the separator label and field, as children of parent.
WordListFormControls MakeWordListFormControls(QWidget* parent, const char* words, const char* clues,
                                              const char* both);

} // namespace vorlane
