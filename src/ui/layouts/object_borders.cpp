/*
 * Edits a private copy of one page object's border: the check box turns the frame on or off, and
 * the width field and colour button are enabled only while it is checked. Box clicks and confirmed
 * colour choices go straight into the copy, but the width is read only when "&Ok" is pressed, and
 * an invalid width keeps the dialog open. The caller reads Object() after the dialog closes, and
 * Confirmed() tells whether "&Ok" passed its check, so Cancel discards everything written into the
 * copy.
 */
#include "ui/layouts/object_borders.h"

#include "core/text.h"
#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/layouts/object_dialog_parts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace vorlane {

TObjectBorders::TObjectBorders(AppContext& context, const PageObject& object, QWidget* parent)
    : VorlaneDialog(context, 262, 130, parent), m_object(object) {
    setWindowTitle(QStringLiteral("Border Info for ") + FromCp1252(m_object.ObjectName()));

    // The box starts from the stored flag; the DisableEnable call at the end of the constructor
    // then matches the width field and colour button to it.
    m_useBorderBox = new QCheckBox(QStringLiteral("&Use Border"), this);
    m_useBorderBox->setObjectName(QStringLiteral("useBorderBox"));
    m_useBorderBox->setGeometry(10, 8, 200, 21);
    m_useBorderBox->setChecked(m_object.Border());
    connect(m_useBorderBox, &QCheckBox::clicked, this, &TObjectBorders::UseBorderClick);

    auto* widthLabel = new QLabel(QStringLiteral("Width"), this);
    widthLabel->setObjectName(QStringLiteral("widthLabel"));
    widthLabel->setGeometry(28, 36, 80, 21);
    m_widthEdit = new QLineEdit(this);
    m_widthEdit->setObjectName(QStringLiteral("widthEdit"));
    m_widthEdit->setGeometry(110, 36, 28, 21);
    widthLabel->setBuddy(m_widthEdit);
    // A design length of 1 admits one typed digit, yet a stored width such as 12 still shows whole
    // because ShowInField raises the limit to the text's length.
    ShowInField(m_widthEdit, QString::number(m_object.BorderWidth()), 1);

    auto* colorLabel = new QLabel(QStringLiteral("Border Color"), this);
    colorLabel->setObjectName(QStringLiteral("colorLabel"));
    colorLabel->setGeometry(28, 66, 80, 21);
    m_colorSwatch = new ColorSwatch(this);
    m_colorSwatch->setObjectName(QStringLiteral("colorSwatch"));
    m_colorSwatch->setGeometry(110, 66, 40, 21);
    m_colorSwatch->SetColor(m_object.BorderColor());
    m_colorButton = new QPushButton(QStringLiteral("C&hange Color"), this);
    m_colorButton->setObjectName(QStringLiteral("colorButton"));
    m_colorButton->setGeometry(156, 64, 100, 25);
    connect(m_colorButton, &QPushButton::clicked, this, &TObjectBorders::ChangeColorClick);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(100, 99, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TObjectBorders::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(181, 99, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    DisableEnable();
}

// Clears the confirmation so that only an "&Ok" pressed during this showing counts, then reapplies
// the enabling to the box's current state.
void TObjectBorders::FormShow() {
    m_confirmed = false;
    DisableEnable();
    m_useBorderBox->setFocus();
}

void TObjectBorders::DisableEnable() {
    const bool border = m_useBorderBox->isChecked();
    m_widthEdit->setEnabled(border);
    m_colorButton->setEnabled(border);
}

// The flag goes into the copy at once, while the width field and swatch keep their values, so
// turning the border off and on again restores them.
void TObjectBorders::UseBorderClick() {
    m_object.SetBorder(m_useBorderBox->isChecked());
    DisableEnable();
}

void TObjectBorders::ChangeColorClick() {
    // A cancelled or invalid choice in the colour dialog leaves both the swatch and the object's
    // colour unchanged.
    if (m_colorSwatch->Choose(Prompts(), QStringLiteral("Border Color")))
        m_object.SetBorderColor(m_colorSwatch->Color());
}

void TObjectBorders::OkButtonClick() {
    // Checked also without a border: the width is kept for when the frame is turned on.
    const std::int32_t width = ReadWholeNumber(FieldText(m_widthEdit));
    // Zero and negative widths are refused; the dialog stays open and unconfirmed.
    if (width <= 0) {
        Prompts().Inform(QStringLiteral("Invalid width entered."), QStringLiteral("Error"));
        // A disabled field cannot take the focus: it goes to the box that enables it.
        if (m_widthEdit->isEnabled())
            FocusField(m_widthEdit);
        else
            m_useBorderBox->setFocus();
        return;
    }
    // The stored width is 16-bit, so larger entries are capped: 40000 is stored as 32767, while 3
    // stays 3.
    m_object.SetBorderWidth(static_cast<std::int16_t>(std::min<std::int32_t>(width, INT16_MAX)));
    m_confirmed = true;
    accept();
}

} // namespace vorlane
