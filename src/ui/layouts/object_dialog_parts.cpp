/*
 * Shared pieces of the object dialogs: conversion between a page object's packed colour and a
 * QColor, a framed swatch that shows and picks one colour, and helpers that show, read and refocus
 * a line edit.
 */
#include "ui/layouts/object_dialog_parts.h"

#include "core/text.h"
#include "qt/qpainter_canvas.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"

#include <QLineEdit>

#include <algorithm>

namespace vorlane {

QColor ObjectColor(std::uint32_t color) {
    return QPainterCanvas::PageColor(color);
}

std::uint32_t ObjectColorValue(const QColor& color) {
    const QColor rgb = color.toRgb();
    // Red fills the low byte, green the next and blue the third: red 255, green 128, blue 0 packs
    // to 0x000080FF.
    return static_cast<std::uint32_t>(rgb.red()) | (static_cast<std::uint32_t>(rgb.green()) << 8) |
           (static_cast<std::uint32_t>(rgb.blue()) << 16);
}

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    SetColor(0);
}

void ColorSwatch::SetColor(std::uint32_t color) {
    m_color = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ObjectColor(color));
    setPalette(colours);
    update();
}

bool ColorSwatch::Choose(Prompter& prompter, const QString& title) {
    const std::optional<QColor> chosen = prompter.ChooseColor(title, ObjectColor(m_color));
    // Cancelling or an invalid colour keeps the swatch's colour and answers false.
    if (!chosen || !chosen->isValid())
        return false;
    SetColor(ObjectColorValue(*chosen));
    return true;
}

void ShowInField(QLineEdit* field, const QString& text, int designLength) {
    // The limit is set before the text because setText cuts text longer than the current maximum
    // length.
    field->setMaxLength(std::max(designLength, static_cast<int>(text.size())));
    field->setText(text);
}

std::string FieldText(const QLineEdit* field) {
    return Trim(ToCp1252(field->text()));
}

void FocusField(QLineEdit* field) {
    field->setFocus();
    field->selectAll();
}

} // namespace vorlane
