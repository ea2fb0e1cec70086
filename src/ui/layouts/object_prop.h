#pragma once

#include "layouts/page_object.h"
#include "ui/common/vorlane_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace vorlane {

// "Properties for <name>" of every kind but the puzzle grid: the transparent background (for
// a bitmap the tiling), the shrinking font and, for the word list, its number of columns.
class TObjectProp : public VorlaneDialog {
    Q_OBJECT
public:
    TObjectProp(AppContext& context, const PageObject& object, QWidget* parent = nullptr);

    bool Confirmed() const { return m_confirmed; }
    const PageObject& Object() const { return m_object; }

protected:
    void FormShow() override;

private:
    void TransparentClick();
    void MakeFitClick();
    void OkButtonClick();
    bool IsWordList() const;

    PageObject m_object;
    QCheckBox* m_transparentBox;
    QCheckBox* m_makeFitBox;
    QLabel* m_columnsLabel;
    QLineEdit* m_columnsEdit;
    bool m_confirmed = false;
};

} // namespace vorlane
