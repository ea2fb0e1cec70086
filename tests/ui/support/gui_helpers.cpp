/*
 * Helpers that drive Qt widgets by object name the way a user would: clicking buttons, typing into
 * line edits, acting on modal windows from a timer, pressing Alt accelerators and flushing queued
 * events. Click and Type stop before using a widget they could not find.
 */
#include "support/gui_helpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

namespace vorlane::testing {

void Click(QWidget* root, const char* name) {
    auto* button = root->findChild<QAbstractButton*>(QString::fromLatin1(name));
    // A fatal assertion here returns only from this helper; the calling test goes on after the
    // recorded failure.
    ASSERT_NE(button, nullptr) << "no button named " << name;
    ASSERT_TRUE(button->isEnabled()) << name << " is disabled";
    button->click();
}

void Type(QWidget* root, const char* name, const QString& text) {
    auto* edit = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(edit, nullptr) << "no edit named " << name;
    edit->setFocus();
    // Selecting and clearing first replaces the old text, and keyClicks then sends each character
    // as a key event, so the edit's own key handling runs.
    edit->selectAll();
    edit->clear();
    QTest::keyClicks(edit, text);
}

void OnNextModal(std::function<void(QWidget*)> action) {
    OnNextModalWhere([](QWidget*) { return true; }, std::move(action));
}

void OnNextModalWhere(std::function<bool(QWidget*)> accept, std::function<void(QWidget*)> action) {
    // Polls from the event loop until a modal window is up and visible; the window found
    // is the innermost one. The timer deletes itself once it is done.
    auto* timer = new QTimer();
    // Polled every 5 ms. One counter serves both the activation retries and the wait, so retries
    // count toward the limit of 2000 ticks, about ten seconds.
    timer->setInterval(5);
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, accept = std::move(accept), action = std::move(action), attempts] {
                         QWidget* modal = QApplication::activeModalWidget();
                         // A modal window that accept rejects is treated as none, so polling goes
                         // on while that window stays on top.
                         if (modal && !accept(modal))
                             modal = nullptr;
                         // Keys reach a window's shortcuts only once it is the active window, which
                         // a loaded machine makes it a little after showing it.
                         if (modal && modal->isVisible() && QApplication::activeWindow() != modal &&
                             *attempts < 200) {
                             modal->activateWindow();
                             ++*attempts;
                             return;
                         }
                         // After 200 activation tries the action runs even if the window never
                         // became active.
                         if (modal && modal->isVisible()) {
                             timer->stop();
                             // The timer is stopped and the action copied before it runs. The
                             // action may run a nested event loop, and the stopped timer cannot
                             // fire into it. The copy does not rely on the capture of a timer now
                             // set for deletion.
                             const std::function<void(QWidget*)> run = action;
                             timer->deleteLater();
                             run(modal);
                             return;
                         }
                         if (++*attempts > 2000) {
                             timer->stop();
                             timer->deleteLater();
                             ADD_FAILURE() << "no modal window opened";
                         }
                     });
    timer->start();
}

void PressAlt(Qt::Key key, QWidget* window) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = window ? window : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window to press Alt in";
    QTest::keyClick(target, key, Qt::AltModifier);
    // This wait, then up to 200 checks 10 ms apart, lets the pressed button's animation end and
    // its click run. The longest wait is about 2.15 s.
    QTest::qWait(150);
    const auto down = [] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isDown())
                return true;
        return false;
    };
    for (int i = 0; i < 200 && down(); ++i)
        QTest::qWait(10);
}

void ProcessEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    // A second pass runs whatever the posted events and the first pass queued in turn.
    QCoreApplication::processEvents();
}

} // namespace vorlane::testing
