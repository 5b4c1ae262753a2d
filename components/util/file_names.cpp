/*
 * Checks file names and finds the actual name of a path's last component, matching a last
 * component with wildcards against the entries of its folder in name order.
 */
#include "components/util/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Only "*" and "?" are wildcards; every other character, brackets too, stands for itself.
QRegularExpression wildcardExpression(const QString& pattern) {
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // The anchored pattern must match the whole name, and DotMatchesEverything lets "*" span any
    // character: "a?.txt" matches "ab.txt" but not "abc.txt".
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::DotMatchesEverythingOption);
}

QString firstMatch(const QDir& folder, const QString& pattern) {
    const QRegularExpression expression = wildcardExpression(pattern);
    // Hidden and system entries are listed too, sorted by name, so the first match returned is the
    // first in name order.
    const QStringList names = folder.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (expression.match(name).hasMatch())
            return name;
    }
    return {};
}

} // namespace

bool ContainsAnyChar(const QString& text, const QString& chars) {
    for (const QChar c : chars) {
        if (text.contains(c))
            return true;
    }
    return false;
}

bool IsValidFileName(const QString& fileName) {
    return !fileName.isEmpty() && !fileName.contains(QChar(u'\0'));
}

QString GetLongFileName(const QString& path) {
    if (!IsValidFileName(path))
        return {};
    // cleanPath drops trailing separators and "." components, so "dir/./file/" gives the entry
    // "file".
    const QFileInfo entry(QDir::cleanPath(path));
    // A dangling link is still an entry of its folder.
    if (entry.exists() || entry.isSymLink())
        return entry.fileName();
    const QString name = entry.fileName();
    // A missing entry without wildcards has no name to give.
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        return {};
    return firstMatch(entry.dir(), name);
}

QString GetShortFileName(const QString& path) {
    return GetLongFileName(path);
}
