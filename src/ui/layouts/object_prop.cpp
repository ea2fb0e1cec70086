/*
 * Edits a private copy of a page object's properties and fits its rows to the kind. A bitmap shows
 * only the first box, relabelled for tiling; the word list adds a column count. Box clicks write
 * into the copy at once, while the column count is read and checked only on "&Ok". The window is
 * sized to end just below the last visible row.
 */
#include "ui/layouts/object_prop.h"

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

TObjectProp::TObjectProp(AppContext& context, const PageObject& object, QWidget* parent)
    : VorlaneDialog(context, 260, 118, parent), m_object(object) {
    setWindowTitle(QStringLiteral("Properties for ") + FromCp1252(m_object.ObjectName()));
    // Kind is a 16-bit value, so the enumerator is cast before comparing.
    const bool bitmap = m_object.Kind() == static_cast<std::int16_t>(PageObjectKind::Bitmap);

    // For a bitmap the flag means tiling the picture over the page.
    m_transparentBox = new QCheckBox(
        bitmap ? QStringLiteral("&Tile Bitmap") : QStringLiteral("&Transparent Background"), this);
    m_transparentBox->setObjectName(QStringLiteral("transparentBox"));
    m_transparentBox->setGeometry(10, 8, 240, 21);
    m_transparentBox->setChecked(m_object.Transparent());
    connect(m_transparentBox, &QCheckBox::clicked, this, &TObjectProp::TransparentClick);

    m_makeFitBox = new QCheckBox(QStringLiteral("&Make It Fit (Auto-Shrink Font)"), this);
    m_makeFitBox->setObjectName(QStringLiteral("makeFitBox"));
    m_makeFitBox->setGeometry(10, 32, 240, 21);
    m_makeFitBox->setChecked(m_object.MakeFit());
    connect(m_makeFitBox, &QCheckBox::clicked, this, &TObjectProp::MakeFitClick);
    // A picture has no font to shrink.
    m_makeFitBox->setVisible(!bitmap);
    // Hidden and disabled for a bitmap, so the bitmap's stored make-fit flag passes through the
    // dialog unchanged.
    m_makeFitBox->setEnabled(!bitmap);

    m_columnsLabel = new QLabel(QStringLiteral("Number of Columns"), this);
    m_columnsLabel->setObjectName(QStringLiteral("columnsLabel"));
    m_columnsLabel->setGeometry(10, 58, 120, 21);
    m_columnsEdit = new QLineEdit(this);
    m_columnsEdit->setObjectName(QStringLiteral("columnsEdit"));
    m_columnsEdit->setGeometry(140, 58, 28, 21);
    m_columnsLabel->setBuddy(m_columnsEdit);
    // Every kind fills the field, but only the word list shows it and has it read back.
    ShowInField(m_columnsEdit, QString::number(m_object.Columns()), 1);
    const bool columns = IsWordList();
    for (QWidget* w :
         {static_cast<QWidget*>(m_columnsLabel), static_cast<QWidget*>(m_columnsEdit)}) {
        w->setVisible(columns);
        w->setEnabled(columns);
    }

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // The buttons follow the last row shown.
    const int buttonsTop = columns ? 88 : bitmap ? 36 : 62;
    ok->setGeometry(96, buttonsTop, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TObjectProp::OkButtonClick);

    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(177, buttonsTop, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The fixed height is the buttons' top plus 30, for example 66 for a bitmap, replacing the 118
    // given to the base class.
    setFixedSize(260, buttonsTop + 30);
}

bool TObjectProp::IsWordList() const {
    return m_object.Kind() == static_cast<std::int16_t>(PageObjectKind::WordsClues);
}

// Reset so that only an "&Ok" during this showing confirms.
void TObjectProp::FormShow() {
    m_confirmed = false;
    m_transparentBox->setFocus();
}

void TObjectProp::TransparentClick() {
    m_object.SetTransparent(m_transparentBox->isChecked());
}

void TObjectProp::MakeFitClick() {
    m_object.SetMakeFit(m_makeFitBox->isChecked());
}

void TObjectProp::OkButtonClick() {
    if (IsWordList()) {
        // Only the word list's count is checked; for other kinds the stored columns pass through
        // untouched.
        const std::int32_t columns = ReadWholeNumber(FieldText(m_columnsEdit));
        if (columns <= 0) {
            Prompts().Inform(QStringLiteral("Invalid columns entered."), QStringLiteral("Error"));
            FocusField(m_columnsEdit);
            return;
        }
        // Column counts are stored 16-bit: 40000 becomes 32767, while 4 stays 4.
        m_object.SetColumns(static_cast<std::int16_t>(std::min<std::int32_t>(columns, INT16_MAX)));
    }
    m_confirmed = true;
    accept();
}

} // namespace vorlane
