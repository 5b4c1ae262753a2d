#include "configurator/window/key_filter.h"

#include "configurator/window/event_guard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace {

constexpr QChar Backspace(8);

// Tab, Return, Enter, Escape and Delete type control characters ("\t", "\r", "\x1b", "\x7f") on
// X11 and Wayland; shortcuts such as Ctrl+V do too. None of them types into the edit.
bool TypesNoCharacter(const QString& typed) {
    return std::none_of(typed.begin(), typed.end(),
                        [](QChar key) { return key == Backspace || key.isPrint(); });
}

} // namespace

KeyFilter::KeyFilter(QObject* parent, TKeyPressEvent onKeyPress)
    : QObject(parent), onKeyPress_(std::move(onKeyPress)) {}

void KeyFilter::Install(QObject* watched, TKeyPressEvent onKeyPress) {
    auto* filter = new KeyFilter(watched, std::move(onKeyPress));
    watched->installEventFilter(filter);
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        filter->shownText_ = edit->text();
        connect(edit, &QLineEdit::textEdited, filter,
                [filter, edit](const QString& text) { filter->FilterEdited(edit, text); });
        connect(edit, &QLineEdit::textChanged, filter,
                [filter, edit] { filter->shownText_ = edit->text(); });
    }
}

bool KeyFilter::Keeps(QObject* watched, QChar key) {
    RunGuarded([&] { onKeyPress_(watched, key); });
    return !key.isNull();
}

// The inserted characters lie between what the old and the new text have in common at their
// start and at their end.
void KeyFilter::FilterEdited(QLineEdit* edit, const QString& text) {
    const QString typed = std::exchange(typed_, QString());
    const QString& old = shownText_;
    const qsizetype common = std::min(old.size(), text.size());
    qsizetype head = 0;
    while (head < common && old[head] == text[head]) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < common - head && old[old.size() - 1 - tail] == text[text.size() - 1 - tail]) {
        ++tail;
    }
    const QString inserted = text.mid(head, text.size() - head - tail);
    if (inserted.isEmpty() || inserted == typed) {
        return;
    }
    QString kept;
    for (QChar key : inserted) {
        if (Keeps(edit, key)) {
            kept += key;
        }
    }
    if (kept != inserted) {
        edit->setText(text.left(head) + kept + text.right(tail));
        edit->setCursorPosition(static_cast<int>(head + kept.size()));
    }
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (TypesNoCharacter(typed)) {
        return QObject::eventFilter(watched, event);
    }
    // A key that types several characters at once goes in whole or not at all.
    bool swallowed = false;
    for (QChar key : typed) {
        swallowed = !Keeps(watched, key) || swallowed;
    }
    typed_ = swallowed ? QString() : typed;
    return swallowed;
}
