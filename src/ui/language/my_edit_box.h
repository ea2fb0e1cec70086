#pragma once

#include "ui/common/vorlane_dialog.h"

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;

namespace vorlane {

class TMainWin;

// "Dictionary Maintenance": the user's include list (words counted as valid) or exclude list
// (words counted as invalid) of the language fixed at start-up, edited and written on Ok.
class TMyEditBox : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 305;
    static constexpr int kDesignHeight = 329;

    TMyEditBox(TMainWin& main, bool include, QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    void AddButtonClick();
    void DeleteButtonClick();
    void OkButtonClick();

    TMainWin& m_main;
    bool m_include;
    std::string m_path;
    QLabel* m_heading = nullptr;
    QListWidget* m_words = nullptr;
    QLineEdit* m_newWord = nullptr;
};

// The main window's "&Add to Dictionary" (include) and "&Exclude From Dictionary".
void OpenUserDictionary(TMainWin& main, bool include);

} // namespace vorlane
