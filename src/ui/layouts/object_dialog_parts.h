#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <cstdint>
#include <string>

class QLineEdit;

namespace vorlane {

class Prompter;

// A colour of a page object (0x00BBGGRR, or a Windows system colour) as the screen shows it.
QColor ObjectColor(std::uint32_t color);
// A colour chosen in the colour dialog as a page object stores it (0x00BBGGRR).
std::uint32_t ObjectColorValue(const QColor& color);

// The swatch of an object dialog: a framed patch showing one colour of the object.
class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    void SetColor(std::uint32_t color);
    std::uint32_t Color() const { return m_color; }
    // The colour dialog preset with the swatch's colour; a confirmed choice becomes the
    // swatch's colour and the result is true.
    bool Choose(Prompter& prompter, const QString& title);

private:
    std::uint32_t m_color = 0;
};

// Shows a value in a field that admits designLength characters as the user types; a longer
// value (only a record made elsewhere holds one) is shown whole rather than cut, so that
// confirming the dialog unchanged keeps it.
void ShowInField(QLineEdit* field, const QString& text, int designLength);

// The field's text as the dialogs read it: Windows-1252 bytes, trimmed.
std::string FieldText(const QLineEdit* field);

// Puts the focus back in a refused field, its text selected for retyping.
void FocusField(QLineEdit* field);

} // namespace vorlane
