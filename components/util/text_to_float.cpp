/*
 * Reads typed text as a number by keeping only signs, digits, exponent letters and the decimal
 * separator, turning the separator into a point and parsing the rest strictly with
 * std::from_chars. TextToFloatDef adds a fallback to TryTextToFloat. TextToCurrencyDef filters on
 * its own, without exponents, parses with the C locale into a double and rounds to
 * ten-thousandths.
 */
#include "components/util/text_to_float.h"

#include "util/locale_utils.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace {

QChar localeDecimalSeparator(const QLocale& locale) {
    const QString separator = locale.decimalPoint();
    return separator.isEmpty() ? QChar('.') : separator.front();
}

bool keeps(QChar c, QChar decimal) {
    return c == '+' || c == '-' || (c >= '0' && c <= '9') || c == 'E' || c == 'e' || c == decimal;
}

// The largest amount a currency value (a 64-bit count of ten-thousandths) holds.
constexpr double MaxCurrency = 922337203685477.5807;
constexpr double CurrencyScale = 10000;

// A number in the C locale's notation, with an optional sign.
std::optional<long double> readLongDouble(const QString& text) {
    // The callers' filtering leaves only ASCII characters, so the Latin-1 conversion loses
    // nothing.
    const QByteArray bytes = text.toLatin1();
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    // from_chars takes a minus sign only.
    if (first != last && *first == '+' && first + 1 != last && first[1] != '-' && first[1] != '+')
        ++first;
    long double result = 0;
    const auto [end, error] = std::from_chars(first, last, result);
    // Parsing stops at the first character it cannot use, so "1.2.3" or "+-5" leaves text unread
    // and fails; an out-of-range value fails through error.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return result;
}

} // namespace

bool TryTextToFloat(const QString& text, QChar decimalSeparator, long double& value,
                    const QLocale& locale) {
    if (text.isEmpty())
        return false;
    QChar decimal = decimalSeparator == ' ' ? localeDecimalSeparator(locale) : decimalSeparator;
    // With separator ',' the text "3.5" reads as 3.5, while "1.234,5" keeps the comma, drops the
    // point and reads as 1234.5.
    if (text.contains('.') && !text.contains(decimal))
        decimal = '.';
    QString kept;
    for (const QChar c : text)
        if (keeps(c, decimal))
            kept += c;
    if (kept.isEmpty())
        return false;
    // A trailing sign, as in "-" or "2e-" while typing, gets a zero and so reads as -0 or 2.
    if (kept.endsWith('-'))
        kept += '0';
    if (kept.endsWith(decimal))
        kept += '0';
    if (decimal != '.')
        kept.replace(decimal, '.');
    const std::optional<long double> result = readLongDouble(kept);
    if (!result)
        return false;
    value = *result;
    return true;
}

long double TextToFloatDef(const QString& text, QChar decimalSeparator, long double fallback,
                           const QLocale& locale) {
    long double value = 0;
    return TryTextToFloat(text, decimalSeparator, value, locale) ? value : fallback;
}

double TextToCurrencyDef(const QString& text, double fallback) {
    const QChar decimal = CurrentDecimalSeparator();
    QString kept;
    for (const QChar c : text) {
        if (c == '+' || c == '-' || (c >= '0' && c <= '9') || c == decimal)
            kept += c == decimal ? QChar('.') : c;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(kept, &ok);
    // The negated comparison also turns away NaN.
    if (!ok || !(std::abs(value) <= MaxCurrency))
        return fallback;
    // With separator ',' the text "12,34567" gives 123456.7 ten-thousandths, rounded to 123457, so
    // the result is 12.3457.
    return std::round(value * CurrencyScale) / CurrencyScale;
}
