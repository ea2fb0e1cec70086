/*
 * A dialog that edits the properties of a puzzle grid object: background transparency and colour,
 * lower case, and whether grid lines are used with their colour and width. It edits its own
 * PageObject, and FormShow and the click handlers, with DisableEnable among them, work on the
 * check boxes, colour swatches, buttons and width field. The caller reads the result back through
 * Object once Confirmed reports true.
 */
#pragma once

#include "layouts/page_object.h"
#include "ui/common/vorlane_dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vorlane {

class ColorSwatch;

// "Properties for <name>" of the puzzle grid: its background, letter case, grid lines with
// their colour and width.
class TObjectProp2 : public VorlaneDialog {
    Q_OBJECT
public:
    TObjectProp2(AppContext& context, const PageObject& object, QWidget* parent = nullptr);

    bool Confirmed() const { return m_confirmed; }
    const PageObject& Object() const { return m_object; }

protected:
    void FormShow() override;

private:
    void DisableEnable();
    void TransparentClick();
    void UseGridClick();
    void LowerCaseClick();
    void ChangeColorClick();
    void ChangeLineClick();
    void OkButtonClick();

    // Its own PageObject, handed back by Object, so the caller's object stays as it was until the
    // caller takes the result.
    PageObject m_object;
    QCheckBox* m_transparentBox;
    ColorSwatch* m_backColorSwatch;
    QPushButton* m_backColorButton;
    QCheckBox* m_lowerCaseBox;
    QCheckBox* m_useGridBox;
    ColorSwatch* m_lineColorSwatch;
    QPushButton* m_lineColorButton;
    QLineEdit* m_lineWidthEdit;
    bool m_confirmed = false;
};

} // namespace vorlane
