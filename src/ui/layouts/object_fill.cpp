/*
 * Edits a private copy of one object's fill: a check box for filling in the shape, and a colour
 * button that is enabled only while the box is checked. Clicks and confirmed colour choices go
 * straight into the copy. "&Ok" only marks the dialog confirmed, since there is no typed value to
 * check. The caller reads Object() after the dialog closes and relies on Confirmed() to tell "&Ok"
 * from Cancel.
 */
#include "ui/layouts/object_fill.h"

#include "ui/common/prompter.h"
#include "ui/common/ui_text.h"
#include "ui/layouts/object_dialog_parts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace vorlane {

TObjectFill::TObjectFill(AppContext& context, const PageObject& object, QWidget* parent)
    : VorlaneDialog(context, 262, 100, parent), m_object(object) {
    setWindowTitle(QStringLiteral("Fill Info for ") + FromCp1252(m_object.ObjectName()));

    m_fillBox = new QCheckBox(QStringLiteral("&Fill In Shape"), this);
    m_fillBox->setObjectName(QStringLiteral("fillBox"));
    m_fillBox->setGeometry(10, 8, 200, 21);
    m_fillBox->setChecked(m_object.Filled());
    // The box's handler stores the flag in the copy and then re-enables the colour button to
    // match.
    connect(m_fillBox, &QCheckBox::clicked, this, &TObjectFill::UseBorderClick);

    auto* colorLabel = new QLabel(QStringLiteral("Fill Color"), this);
    colorLabel->setObjectName(QStringLiteral("colorLabel"));
    colorLabel->setGeometry(28, 36, 80, 21);
    m_colorSwatch = new ColorSwatch(this);
    m_colorSwatch->setObjectName(QStringLiteral("colorSwatch"));
    m_colorSwatch->setGeometry(110, 36, 40, 21);
    // The swatch shows the stored fill colour even while the box is unchecked, so turning filling
    // on brings back the earlier colour.
    m_colorSwatch->SetColor(m_object.FillColor());
    m_colorButton = new QPushButton(QStringLiteral("C&hange Color"), this);
    m_colorButton->setObjectName(QStringLiteral("colorButton"));
    m_colorButton->setGeometry(156, 34, 100, 25);
    connect(m_colorButton, &QPushButton::clicked, this, &TObjectFill::ChangeColorClick);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(100, 69, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TObjectFill::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(181, 69, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    DisableEnable();
}

// Reset so that a showing counts as confirmed only after its own "&Ok".
void TObjectFill::FormShow() {
    m_confirmed = false;
    DisableEnable();
    m_fillBox->setFocus();
}

void TObjectFill::DisableEnable() {
    m_colorButton->setEnabled(m_fillBox->isChecked());
}

void TObjectFill::UseBorderClick() {
    m_object.SetFilled(m_fillBox->isChecked());
    DisableEnable();
}

void TObjectFill::ChangeColorClick() {
    // A cancelled colour dialog changes neither the swatch nor the object.
    if (m_colorSwatch->Choose(Prompts(), QStringLiteral("Fill Color")))
        m_object.SetFillColor(m_colorSwatch->Color());
}

void TObjectFill::OkButtonClick() {
    m_confirmed = true;
    accept();
}

} // namespace vorlane
