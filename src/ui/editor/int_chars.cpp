#include "ui/editor/int_chars.h"

#include "editor/international_keys.h"
#include "ui/common/app_context.h"
#include "ui/common/ui_text.h"
#include "ui/editor/do_int_chars.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <string>

namespace vorlane {

namespace {

// Types text into the window's focused field the way a key press with that text does, so
// the field's own rules hold: the caret, a selection, the length limit, read-only fields,
// and a grid cell that opens its editor on a typed key.
void TypeIntoFocus(QWidget* window, const QString& text) {
    QWidget* target = window->window()->focusWidget();
    if (!target || (target != window && !window->isAncestorOf(target)))
        return;
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    if (guard) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(guard, &release);
    }
}

} // namespace

void InstallInternationalKeys(QWidget* window, AppContext& context) {
    // A second set of the same keys would make every key ambiguous, and then none types.
    if (window->findChild<QShortcut*>(QStringLiteral("intKeyShortcut1"),
                                      Qt::FindDirectChildrenOnly))
        return;
    for (int key = 0; key < 12; ++key) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1 + key), window);
        shortcut->setObjectName(QStringLiteral("intKeyShortcut%1").arg(key + 1));
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
        QObject::connect(shortcut, &QShortcut::activated, window, [window, &context, key] {
            // The setting is read at each press, so a change made in the keys window applies
            // at once.
            const auto code = IntKeyCharacter(context.settings.IntKey[key]);
            if (code)
                TypeIntoFocus(window, FromCp1252(std::string(1, static_cast<char>(*code))));
        });
    }
}

void DoIntChars(AppContext& context, QWidget* parent) {
    TDoIntChars dialog(context, parent);
    dialog.exec();
}

} // namespace vorlane
