#pragma once
// Lenient number entry: a typed text is read as a number after dropping every character that
// cannot belong to one, with the user's decimal separator or a point.

#include <QChar>
#include <QLocale>
#include <QString>

// decimalSeparator ' ' stands for the locale's separator. A text with a point but without the
// decimal separator takes the point as separator. Read in long double, so numbers beyond a
// double's range (1e400) are read too. False for an empty text, a text that keeps no character,
// or one that still is not a number or lies beyond the range; never throws.
bool TryTextToFloat(const QString& text, QChar decimalSeparator, long double& value,
                    const QLocale& locale = QLocale());

// The number, or fallback when TryTextToFloat fails.
long double TextToFloatDef(const QString& text, QChar decimalSeparator, long double fallback,
                           const QLocale& locale = QLocale());

// A currency amount (four decimal places) read from the signs, digits and
// CurrentDecimalSeparator() of text, every other character dropped; fallback for an empty text,
// a text that is no number or an amount out of the currency range. Never throws.
double TextToCurrencyDef(const QString& text, double fallback);
