// The CSV load and save of TWkStringGrid.

#include "components/grid/grid_io_error.h"
#include "components/grid/string_grid.h"
#include "platform/ui/capped_read.h"
#include "platform/ui/safe_replace.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace {

// Both CR and LF end a record when reading, so a field holding either is quoted when saving.
bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

// Reads records of fields from a CSV text. A quoted stretch opens with the quote character at
// the start of a field and closes at a single one; inside it, separators and line breaks belong
// to the field and a doubled quote character stands for one.
class TCsvReader {
public:
    TCsvReader(QChar separator, QChar quote, bool stripQuotes)
        : FSeparator(separator), FQuote(quote), FStripQuotes(stripQuotes) {}

    // The records of text; raises EWkException past the stream limits.
    QList<QStringList> Read(QStringView text);
    // The most fields a record read so far holds.
    int Widest() const { return FWidest; }

private:
    void EndField();
    void EndRecord();

    QChar FSeparator;
    QChar FQuote;
    bool FStripQuotes;
    QList<QStringList> FRecords;
    QStringList FFields;
    QString FRaw;      // the field as written
    QString FUnquoted; // the field without its quoting
    bool FQuotedField = false;
    bool FInQuotes = false;
    int FWidest = 0;
};

QList<QStringList> TCsvReader::Read(QStringView text) {
    // pending marks characters read since the last record end. It makes a final line with no break
    // still become a record, while a trailing break adds no empty one: both "a,b\n" and "a,b" give
    // one record [a,b].
    bool pending = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        pending = true;
        if (FInQuotes) {
            FRaw += c;
            if (c != FQuote) {
                FUnquoted += c;
            } else if (i + 1 < text.size() && text[i + 1] == FQuote) {
                FRaw += text[++i];
                FUnquoted += c;
            } else {
                // A single quote closes quoting; characters after it up to the separator still
                // join the field, so "ab"c unquotes to abc.
                FInQuotes = false;
            }
        } else if (c == FSeparator) {
            EndField();
        } else if (isLineBreak(c)) {
            // CR followed by LF counts as one break.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            EndRecord();
            pending = false;
        } else {
            // Only a quote as a field's first character opens quoting; a quote later in an
            // unquoted field is kept as text.
            if (c == FQuote && FRaw.isEmpty()) {
                FQuotedField = true;
                FInQuotes = true;
            } else {
                FUnquoted += c;
            }
            FRaw += c;
        }
    }
    if (pending)
        EndRecord();
    return FRecords;
}

void TCsvReader::EndField() {
    // Checked before adding, so a record holds at most MaxStreamGridCols fields.
    if (FFields.size() >= MaxStreamGridCols)
        throw EWkException(QStringLiteral("The CSV file holds too many cells"));
    // Without stripQuotes, or for an unquoted field, the field is kept as written, quotes
    // included.
    FFields << (FStripQuotes && FQuotedField ? FUnquoted : FRaw);
    FRaw.clear();
    FUnquoted.clear();
    FQuotedField = false;
}

void TCsvReader::EndRecord() {
    EndField();
    FWidest = std::max(FWidest, int(FFields.size()));
    // Cells are counted as records, this one included, times the widest record so far, in 64 bits.
    // With 10 records and a widest of 3, this one makes 33.
    if (FRecords.size() >= MaxStreamGridRows ||
        qint64(FRecords.size() + 1) * FWidest > MaxStreamGridCells)
        throw EWkException(QStringLiteral("The CSV file holds too many cells"));
    FRecords << FFields;
    FFields.clear();
}

QString csvField(const QString& cell, QChar separator, QChar quote) {
    // Only fields holding the separator, the quote or a line break are quoted, with each quote
    // doubled: a"b becomes "a""b".
    const bool needsQuotes = cell.contains(separator) || cell.contains(quote) ||
                             std::any_of(cell.begin(), cell.end(), isLineBreak);
    if (!needsQuotes)
        return cell;
    QString doubled = cell;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

} // namespace

void TWkStringGrid::SaveToCSV(const QString& fileName, QChar separator, QChar quoteChar) {
    QString text;
    for (int row = 0; row < RowCount(); ++row) {
        if (OnSaveProgress)
            OnSaveProgress(this, row, RowCount());
        QStringList fields;
        for (int col = 0; col < ColCount(); ++col)
            fields << csvField(Cells(col, row), separator, quoteChar);
        // Every row ends with LF, the last too; the reader turns a trailing break into no extra
        // record.
        text += fields.join(separator) + u'\n';
    }
    const QByteArray bytes = QStringEncoder(QStringConverter::Utf8).encode(text);
    QString error;
    // The error text from SafeReplaceFile becomes the exception, and the final progress call is
    // made only once the file is written.
    if (!SafeReplaceFile(fileName, bytes, &error))
        throw EWkException(error);
    if (OnSaveProgress)
        OnSaveProgress(this, RowCount(), RowCount());
}

void TWkStringGrid::LoadFromCSV(const QString& fileName, QChar separator, QChar quoteChar,
                                bool stripQuotes) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw GridIoError("Opening the CSV file", file);
    // The size is checked before reading and again on the bytes read. Fewer bytes than the
    // reported size counts as a read failure.
    if (file.size() > MaxCsvFileBytes)
        throw EWkException(QStringLiteral("The CSV file is too large"));
    const QByteArray bytes = ReadAtMost(file, MaxCsvFileBytes);
    if (bytes.size() > MaxCsvFileBytes)
        throw EWkException(QStringLiteral("The CSV file is too large"));
    if (bytes.size() < file.size())
        throw GridIoError("Reading the CSV file", file);
    // The encoding is detected from the data's leading bytes, and UTF-8 is used when nothing is
    // detected.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    const QString text = QStringDecoder(encoding, QStringConverter::Flag::Stateless)(bytes);
    TCsvReader reader(separator, quoteChar, stripQuotes);
    const QList<QStringList> records = reader.Read(text);

    const qsizetype count = records.size();
    if (OnLoadProgress)
        OnLoadProgress(this, 0, count);
    SetRowCount(int(count));
    // At least one column past the fixed ones, even with no records or only empty ones.
    SetColCount(std::max(FixedCols() + 1, reader.Widest()));
    Clear();
    for (qsizetype row = 0; row < count; ++row) {
        // Progress 0 was already reported before the resize, so row 0 is not reported again.
        if (row > 0 && OnLoadProgress)
            OnLoadProgress(this, row, count);
        Rows(int(row)).Assign(records[row]);
    }
    if (OnLoadProgress)
        OnLoadProgress(this, count, count);
}
