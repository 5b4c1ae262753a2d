#pragma once
// Gives each character typed into a control (Backspace, 8, included) to the control's key-press
// handler before the control sees it; a handler that sets the key to 0 swallows it. Keys that
// type no printable character (arrows, Tab, Return, Escape, Delete, shortcuts) pass untouched
// and reach no handler.
// Text that reaches an edit by another road (a paste by key, menu or middle click, a drop, an
// input method) goes through the same handler a character at a time, as if typed: what it
// swallows is taken out again.

#include "components/base/method_event.h"

#include <QObject>

class QChar;
class QLineEdit;

// OnKeyPress: the control that got the key and the typed character; key := 0 swallows it.
using TKeyPressEvent = TWkMethod<void(QObject* sender, QChar& key)>;

class KeyFilter final : public QObject {
public:
    static void Install(QObject* watched, TKeyPressEvent onKeyPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter(QObject* parent, TKeyPressEvent onKeyPress);
    // Runs the handler on key; false when it swallowed the key.
    bool Keeps(QObject* watched, QChar key);
    void FilterEdited(QLineEdit* edit, const QString& text);

    TKeyPressEvent onKeyPress_;
    // The edit's text before the change being reported; kept by its textChanged, which follows
    // textEdited.
    QString shownText_;
    // The characters of the key press just let through, which the edit's next textEdited
    // reports and the handler has seen already.
    QString typed_;
};
