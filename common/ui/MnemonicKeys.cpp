/*
 * Filters the application's events and swallows a key press on its way to a text widget when Alt
 * turns it into a printable character.
 */
#include "common/ui/MnemonicKeys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool takesText(const QObject* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

}  // namespace

MnemonicKeys::MnemonicKeys(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

MnemonicKeys::~MnemonicKeys()
{
    // The application object may already be gone when this one is destroyed.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool MnemonicKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !takesText(watched))
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Shift and the keypad flag are ignored: Alt+Shift+S is swallowed, Ctrl+Alt+S passes.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Keys without text, such as Alt+Left, pass; returning true stops the event.
    return modifiers == Qt::AltModifier && !key->text().isEmpty() && key->text().at(0).isPrint();
}
