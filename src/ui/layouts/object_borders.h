#pragma once

#include "layouts/page_object.h"
#include "ui/common/vorlane_dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vorlane {

class ColorSwatch;

// "Border Info for <name>": whether the object is framed, and the frame's width and colour.
class TObjectBorders : public VorlaneDialog {
    Q_OBJECT
public:
    TObjectBorders(AppContext& context, const PageObject& object, QWidget* parent = nullptr);

    bool Confirmed() const { return m_confirmed; }
    const PageObject& Object() const { return m_object; }

protected:
    void FormShow() override;

private:
    void DisableEnable();
    void UseBorderClick();
    void ChangeColorClick();
    void OkButtonClick();

    PageObject m_object;
    QCheckBox* m_useBorderBox;
    QLineEdit* m_widthEdit;
    ColorSwatch* m_colorSwatch;
    QPushButton* m_colorButton;
    bool m_confirmed = false;
};

} // namespace vorlane
