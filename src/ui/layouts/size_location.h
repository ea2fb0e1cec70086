#pragma once

#include "layouts/page_object.h"
#include "ui/common/vorlane_dialog.h"
#include "ui/layouts/object_dialogs.h"

class QLabel;
class QLineEdit;

namespace vorlane {

// "Size & Location of <name>": the object's left, top, width and height in page units.
class TSizeLocation : public VorlaneDialog {
    Q_OBJECT
public:
    TSizeLocation(AppContext& context, const PageObject& object, const PageScale& scale,
                  QWidget* parent = nullptr);

    bool Confirmed() const { return m_confirmed; }
    // The object with its new rectangle once confirmed.
    const PageObject& Object() const { return m_object; }

protected:
    void FormShow() override;

private:
    void OkButtonClick();
    QLineEdit* AddField(const char* caption, const char* name, int row);
    QString Units(double pixels) const;

    PageObject m_object;
    PageScale m_scale;
    QLabel* m_unitsLabel;
    QLineEdit* m_leftEdit;
    QLineEdit* m_topEdit;
    QLineEdit* m_widthEdit;
    QLineEdit* m_heightEdit;
    bool m_confirmed = false;
};

} // namespace vorlane
