/*
 * Tests IndexedFormat, which replaces "{n}" placeholders in a format string with the text of the
 * n-th TCkFormatArg. A table of cases compares the result for many argument kinds with the
 * expected text. ExpectError runs formats that must throw and compares the exception's message.
 * Two further tests cover TCkStringBuilder::AppendFormat and arguments that no placeholder reads.
 */
#include "util/argument_errors.h"
#include "util/indexed_format.h"
#include "util/string_builder.h"

#include <QDate>
#include <QPoint>
#include <QTimer>
#include <QVariant>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Returns fixed text, so the "object" case shows that an ICkToString argument is written through
// its own ToString.
struct Described : ICkToString {
    QString ToString() const override { return QStringLiteral("described"); }
};

// Has no text conversion, so a pointer to it reaches the formatter as a kind it refuses, as the
// test expecting "Argument type of 1 is not supported" shows.
struct Plain {};

const QMetaObject* const ObjectClass = &QObject::staticMetaObject;
// 125000 ten-thousandths is 12.5, the first amount the pointer-and-variant case expects.
const CkCurrency Amount{125000};

TEST(IndexedFormat, FillsPlaceholders) {
    const Described described;
    // Used only for its address, which the "whole pointer" case expects as upper-case hex,
    // zero-padded to two digits per byte of a pointer.
    const int anchor = 0;
    // Each case carries a name so that a failing comparison reports which one failed. For example,
    // "a{{b}}c{0}" with 5 gives "a{b}c5" because a doubled brace becomes a single one, while the
    // same kind of format with no arguments comes back unchanged.
    const struct {
        const char* name;
        QString format;
        std::vector<TCkFormatArg> args;
        QString expected;
    } cases[] = {
        {"braces and index", "a{{b}}c{0}", {5}, "a{b}c5"},
        {"no arguments leaves braces", "a{{b}}{7}", {}, "a{{b}}{7}"},
        {"empty format without arguments", "", {}, ""},
        {"order and reuse", "{1}{0}{1}", {u'x', QStringLiteral("yz")}, "yzxyz"},
        {"lone closing brace", "a}b{0}", {1}, "a}b1"},
        {"placeholder at end without brace", "a{0", {7}, "a7"},
        {"booleans", "{0}/{1}", {true, false}, "True/False"},
        {"negative and unsigned 64-bit",
         "{0} {1}",
         {-3, quint64{18446744073709551615u}},
         "-3 18446744073709551615"},
        {"characters of every kind",
         "{0}{1}{2}{3}{4}",
         {'a', '\xE9', u'\u0416', L'\u00E9', L'\U0001F600'},
         QStringLiteral("a\u00E9\u0416\u00E9") + QString::fromUcs4(U"\U0001F600", 1)},
        {"wide character outside Unicode", "{0}", {wchar_t(0x110000)}, "\uFFFD"},
        {"8-bit integers stay numbers", "{0} {1}", {qint8(-23), quint8(233)}, "-23 233"},
        {"utf-8 text", "<{0}>", {"é"}, "<é>"},
        {"utf-16 text", "<{0}>", {u"ж"}, "<ж>"},
        {"object", "[{0}]", {static_cast<const ICkToString*>(&described)}, "[described]"},
        {"variants",
         "{0},{1},{2}",
         {QVariant(12), QVariant(QStringLiteral("v")), QVariant(true)},
         "12,v,True"},
        {"class names", "{0} {1}", {ObjectClass, &QTimer::staticMetaObject}, "QObject QTimer"},
        {"currency amounts",
         "{0} {1} {2} {3} {4}",
         {CkCurrency{12345678}, CkCurrency{-5}, CkCurrency{30000}, CkCurrency{0},
          CkCurrency{std::numeric_limits<qint64>::min()}},
         "1234.5678 -0.0005 3 0 -922337203685477.5808"},
        {"currency through a pointer and a variant",
         "{0} {1}",
         {&Amount, QVariant::fromValue(CkCurrency{25000})},
         "12.5 2.5"},
        {"whole pointer",
         "{0}",
         {static_cast<const void*>(&anchor)},
         QStringLiteral("%1")
             .arg(reinterpret_cast<quintptr>(&anchor), int(sizeof(void*) * 2), 16, QLatin1Char('0'))
             .toUpper()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexedFormat(c.format, c.args), c.expected) << c.name;
}

// Passes only if IndexedFormat throws an E with the given message. A call that returns is recorded
// as a failure, and an exception of another type leaves the test.
template <typename E>
void ExpectError(const QString& format, const std::vector<TCkFormatArg>& args,
                 const QString& message) {
    try {
        IndexedFormat(format, args);
        ADD_FAILURE() << "no error for " << format.toStdString();
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message) << format.toStdString();
    }
}

TEST(IndexedFormat, RefusesBadPlaceholdersAndArguments) {
    const Plain plain;
    // An index past the last argument, a negative or non-numeric index, an empty index, and an
    // open brace at the very end all raise FormatException. By contrast, the table shows that
    // "a{0" with no closing brace still formats.
    ExpectError<FormatException>("{1}", {5}, "Format exception");
    ExpectError<FormatException>("{-1}", {5}, "Format exception");
    ExpectError<FormatException>("{x}", {5}, "Format exception");
    ExpectError<FormatException>("{}", {5}, "Format exception");
    ExpectError<FormatException>("ab{", {5}, "Format exception");
    // With arguments present, an empty format raises ArgumentNullException. The table's empty
    // format without arguments returns empty text instead.
    ExpectError<ArgumentNullException>("", {5}, "Format string is null");
    // Null-argument messages name the position of the argument, here index 1.
    ExpectError<ArgumentNullException>("{0}{1}", {1, nullptr}, "Argument 1 is null");
    ExpectError<ArgumentNullException>("{0}", {static_cast<const ICkToString*>(nullptr)},
                                       "Argument 0 is null");
    ExpectError<ArgumentNullException>("{0}", {QVariant()}, "Argument 0 is null");
    // A valid QVariant of a type with no branch in the formatter is reported as unsupported, not
    // as null.
    ExpectError<ArgumentException>("{0}", {QVariant(QPoint(1, 2))},
                                   "Argument type of 0 is not supported");
    ExpectError<ArgumentException>("{1}", {0, &plain}, "Argument type of 1 is not supported");
    ExpectError<ArgumentNullException>("{0}", {static_cast<const QMetaObject*>(nullptr)},
                                       "Argument 0 is null");
    ExpectError<ArgumentNullException>("{0}", {static_cast<const CkCurrency*>(nullptr)},
                                       "Argument 0 is null");
}

// A char and a wchar_t both print as the character é, not as their numeric codes.
TEST(IndexedFormat, AppendFormatShowsCharactersAsCharacters) {
    TCkStringBuilder builder(4);
    builder.AppendFormat(u"{0}{1}", '\xE9', L'\u00E9');
    EXPECT_EQ(builder.ToString(), QStringLiteral("\u00E9\u00E9"));
}

// Only arguments that a placeholder reads are turned into text, so a null argument at index 1
// raises nothing when the format uses only {0}.
TEST(IndexedFormat, UnusedBadArgumentsDoNoHarm) {
    const std::vector<TCkFormatArg> args{1, nullptr};
    EXPECT_EQ(IndexedFormat(u"{0}", args), QStringLiteral("1"));
}

} // namespace
