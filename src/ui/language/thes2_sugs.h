#pragma once

#include "ui/common/vorlane_dialog.h"

#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace vorlane {

// "Word Suggestions": words spelled like the one looked up; "&Ok" hands the chosen one back.
class TThes2Sugs : public VorlaneDialog {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 250;
    static constexpr int kDesignHeight = 260;

    TThes2Sugs(AppContext& context, const QString& word, const QStringList& suggestions,
               QWidget* parent = nullptr);

    // The entry chosen with "&Ok"; empty after "&Cancel".
    QString Chosen() const { return m_chosen; }

protected:
    void FormShow() override;

private:
    void OkClick();

    QString m_chosen;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace vorlane
