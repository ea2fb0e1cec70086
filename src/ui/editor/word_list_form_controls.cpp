/*
 * Builds the line-form controls that the word list import and export windows share. The three
 * radio buttons are stacked 20 pixels apart at the left. The separator label and its one-character
 * field sit level with the third button, and all of them are children of parent.
 */
#include "ui/editor/word_list_form_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace vorlane {

WordListFormControls MakeWordListFormControls(QWidget* parent, const char* words, const char* clues,
                                              const char* both) {
    WordListFormControls c;
    // Each button gets the same left edge and size, so the two windows lay them out alike; only
    // the caption, object name and top differ.
    const auto radio = [parent](const char* caption, const char* name, int top) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(8, top, 160, 19);
        return button;
    };
    c.Words = radio(words, "asWordsRadio", 8);
    c.Clues = radio(clues, "asCluesRadio", 28);
    c.Both = radio(both, "asWordsAndCluesRadio", 48);
    c.SepLabel = new QLabel(QStringLiteral("Separator Char"), parent);
    c.SepLabel->setObjectName(QStringLiteral("sepCharLabel"));
    c.SepLabel->setGeometry(176, 48, 84, 19);
    c.SepChar = new QLineEdit(parent);
    c.SepChar->setObjectName(QStringLiteral("sepCharEdit"));
    c.SepChar->setGeometry(262, 46, 24, 21);
    c.SepChar->setMaxLength(1);
    c.SepLabel->setBuddy(c.SepChar);
    return c;
}

} // namespace vorlane
