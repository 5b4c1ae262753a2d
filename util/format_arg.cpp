/*
 * Turns one format argument into text. Constructors taking a pointer store a Null alternative for
 * a null pointer, so the error is raised only when Text is asked for that argument, and then
 * carries its index. Text visits the stored variant with one branch per kind, and VariantText
 * picks a conversion from a QVariant's metatype. Currency amounts are fixed-point counts of
 * ten-thousandths, written with the current decimal separator and without trailing fraction zeros.
 */
#include "util/format_arg.h"

#include "util/argument_errors.h"
#include "util/locale_utils.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cstdint>

namespace {

// Bool arguments and bool variants both go through here, so both print "True" and "False".
QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// All digits of the address: a 64-bit pointer cut to 8 digits would name another address.
QString PointerText(const void* pointer) {
    // Two hex digits per byte: 16 digits for a 64-bit pointer, 8 for a 32-bit one.
    constexpr int digits = sizeof(void*) * 2;
    return QStringLiteral("%1")
        .arg(reinterpret_cast<std::uintptr_t>(pointer), digits, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

QString CurrencyToText(CkCurrency value) {
    constexpr quint64 Scale = 10000;
    const bool negative = value.tenThousandths < 0;
    // Through unsigned arithmetic, so the most negative amount has a magnitude too.
    const quint64 magnitude =
        negative ? 0 - quint64(value.tenThousandths) : quint64(value.tenThousandths);
    // The whole part is the magnitude divided by 10000. For 12345678 that is 1234, with fraction
    // 5678, giving "1234.5678". For 30000 the fraction is 0, so no separator is written and the
    // text is "3".
    QString text = QString::number(magnitude / Scale);
    if (const quint64 fraction = magnitude % Scale) {
        // The fraction is padded to four digits before trimming, so -5 gives "0005" and then
        // "-0.0005". 125000 gives "5000", trimmed to "5", for "12.5".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += CurrentDecimalSeparator() + digits;
    }
    // Zero is not negative, so it prints as "0" with no sign.
    return negative ? QLatin1Char('-') + text : text;
}

// Keeping a null pointer as Null instead of throwing here is what lets an argument that no
// placeholder reads do no harm.
TCkFormatArg::TCkFormatArg(const CkCurrency* value)
    : FValue(value ? Value(*value) : Value(Null{})) {}

TCkFormatArg::TCkFormatArg(const QMetaObject* metaClass)
    : FValue(metaClass ? Value(metaClass) : Value(Null{})) {}

// 8-bit strings are read as UTF-8.
TCkFormatArg::TCkFormatArg(const char* value)
    : FValue(value ? Value(QString::fromUtf8(value)) : Value(Null{})) {}

TCkFormatArg::TCkFormatArg(const char16_t* value)
    : FValue(value ? Value(QString::fromUtf16(value)) : Value(Null{})) {}

TCkFormatArg::TCkFormatArg(const ICkToString* object)
    : FValue(object ? Value(object) : Value(Null{})) {}

QString TCkFormatArg::Text(int index) const {
    struct Visitor {
        int index;
        // Both error branches throw with the argument's index, which the messages then name.
        QString operator()(Null) const { throw ArgumentNullException::ForArgument(index); }
        QString operator()(Unsupported) const { throw ArgumentException::TypeNotSupported(index); }
        QString operator()(qint64 v) const { return QString::number(v); }
        QString operator()(quint64 v) const { return QString::number(v); }
        QString operator()(double v) const { return FloatToText(v); }
        QString operator()(bool v) const { return BoolText(v); }
        QString operator()(QChar v) const { return QString(v); }
        QString operator()(const QString& v) const { return v; }
        QString operator()(const void* v) const { return PointerText(v); }
        // The object is reached only through the stored pointer, when the text is asked for.
        QString operator()(const ICkToString* v) const { return v->ToString(); }
        QString operator()(const QVariant& v) const { return VariantText(v, index); }
        QString operator()(CkCurrency v) const { return CurrencyToText(v); }
        QString operator()(const QMetaObject* v) const {
            return QString::fromLatin1(v->className());
        }
    };
    return std::visit(Visitor{index}, FValue);
}

// A wchar_t above U+10FFFF or in the surrogate range becomes U+FFFD. Any other value is one code
// point, which takes two UTF-16 units above U+FFFF.
QString TCkFormatArg::WideCharText(wchar_t value) {
    const auto codePoint = static_cast<char32_t>(value);
    if (codePoint > QChar::LastValidCodePoint || QChar::isSurrogate(codePoint))
        return QString(QChar::ReplacementCharacter);
    return QString::fromUcs4(&codePoint, 1);
}

QString TCkFormatArg::VariantText(const QVariant& value, int index) {
    // An invalid variant and one holding nullptr both count as null, not as unsupported.
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        throw ArgumentNullException::ForArgument(index);
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    // Signed and unsigned char variants print as numbers, not as characters.
    case QMetaType::SChar:
        return QString::number(value.toLongLong());
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return FloatToText(value.toDouble());
    case QMetaType::Bool:
        return BoolText(value.toBool());
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QDate:
        // Dates and date-times use the current locale's short format.
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    default:
        // CkCurrency has no fixed metatype id to use as a case label, so it is compared here
        // before any other type is refused.
        if (value.metaType() == QMetaType::fromType<CkCurrency>())
            return CurrencyToText(value.value<CkCurrency>());
        throw ArgumentException::TypeNotSupported(index);
    }
}
