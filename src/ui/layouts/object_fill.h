#pragma once

#include "layouts/page_object.h"
#include "ui/common/vorlane_dialog.h"

class QCheckBox;
class QPushButton;

namespace vorlane {

class ColorSwatch;

// "Fill Info for <name>": whether a rectangle or circle is filled, and with which colour.
class TObjectFill : public VorlaneDialog {
    Q_OBJECT
public:
    TObjectFill(AppContext& context, const PageObject& object, QWidget* parent = nullptr);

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
    QCheckBox* m_fillBox;
    ColorSwatch* m_colorSwatch;
    QPushButton* m_colorButton;
    bool m_confirmed = false;
};

} // namespace vorlane
