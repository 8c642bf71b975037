#pragma once
// Reading whole answer sheets from files: a scoring service's results file
// (comma-separated fields, 30 to a record) and a scanner's file (one sheet
// per line in one of three fixed layouts). Pure functions, no widgets,
// beside the one function that reads such a file from the disk.
//
// Both files are single-byte text, read as Latin-1. A line ends at CR, LF
// or CRLF; empty lines are skipped. Every fault names the line it is on,
// counted from 1 as an editor shows it.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace SheetFiles {

// Calls take(number, text) for each line of a text, empty ones included,
// numbered from 1. CR, LF and CRLF each end a line (LF CR is two ends), so
// a file keeps its lines whichever system wrote it. The sheet files and the
// answer keys are all split here.
void forEachLine(QByteArrayView bytes, const std::function<void(int number, QByteArrayView text)>& take);

struct Line {
    int number = 0; // from 1
    QString text;
};
// The lines of a text as Latin-1, empty ones included (the reader decides).
std::vector<Line> splitLines(const QByteArray& bytes);

// ---- Reading a file ----------------------------------------------------------

// The most either file may hold. A results record is 30 short fields (a
// name field of 26 characters, 93 answers, dates and codes), a few hundred
// bytes; a scan line is 117 to 151 characters and a little more. 16 MB
// holds tens of thousands of either, far beyond any batch a scoring service
// or a scanner writes, and is still read and checked in well under a
// second; a larger file is something else chosen by mistake.
inline constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

struct FileBytes {
    QByteArray bytes;
    QString fault; // why nothing was read ("it is a folder"); empty when read
    // The file on disk that was read, whatever path led to it.
    quint64 device = 0;
    quint64 inode = 0;
};
// The whole of an ordinary file of at most kMaxFileBytes. The path is
// opened without waiting and the file so opened is looked at: a folder, a
// device, a pipe or a larger file is not read (a pipe or a device might
// never end, or never answer).
FileBytes readFile(const QString& path);

// What a run keeps of a file whose first lines it took: the file on disk,
// how many lines, and the bytes they span (with their line ends) by their
// length and a hash.
struct TakenLines {
    quint64 device = 0;
    quint64 inode = 0;
    std::size_t lines = 0;
    qsizetype bytes = 0;
    QByteArray hash;
};
// The first `lines` lines of `file` (as splitLines() counts them) taken.
TakenLines takenLines(const FileBytes& file, std::size_t lines);
// Whether `file` is the file `taken` was taken from, so that its reading
// goes on after those lines: the same file on disk, at least as long, and
// those lines unchanged (not even the last one longer). Otherwise it is
// another file under the same name, to be read from its first line.
bool goesOn(const TakenLines& taken, const FileBytes& file);

// ---- Results file ---------------------------------------------------------

inline constexpr int kResultsFields = 30;

struct ResultsRecord {
    std::array<QString, kResultsFields + 1> fields; // 1..30; 0 unused
    int line = 0; // the line its first field is on
};

struct ResultsFile {
    std::vector<ResultsRecord> records;
    QStringList faults; // "Line 7: ..."; none when the whole file is sound
};

// One end-of-file mark (Ctrl-Z, as DOS programs end a text file) at the
// end, blank lines around it included, is not part of the file.
// Fields are separated by commas and line ends; a field in double quotes
// keeps its commas; blanks around an unquoted field are not part of it.
// A record is the next 30 fields, whatever lines they are on. Faults: an
// unclosed quote, text after a closing quote, a last record that is short.
// When the fields do not come out in whole records because a line that
// starts a record holds fields past the records it completes, that line is
// told as the record with too many fields (the short last record is only
// its echo).
ResultsFile parseResultsFile(const QByteArray& bytes);

struct PersonName {
    QString first;
    QString last;
    bool operator==(const PersonName&) const = default;
};

// A name character: a letter (accented Latin-1 letters included), "'" or "-".
bool isNameCharacter(QChar c);
// Field 4: the last name from column 1 up to the first separator; the one
// character after it is skipped; the first name is the next run of name
// characters. A middle name is not taken.
PersonName resultsName(const QString& field4);
// Column 26 of field 4, upper-cased; empty when the field is shorter.
QString resultsGender(const QString& field4);
// Columns 7 to 12 of field 5 as "c1c2/c3c4/c5c6" (missing ones absent).
QString resultsTakeDate(const QString& field5);
// Fields 8 and 9 joined, "1" as "a" and "2" as "b", cut to 93 characters.
QString resultsAnswers(const QString& field8, const QString& field9);

// ---- Scanner file ----------------------------------------------------------

enum class ScanLayout { GP, GR, M };
// "GP", "GR" or "M", exactly; anything else is no layout.
std::optional<ScanLayout> scanLayout(const QString& code);
// The shortest line a layout can be read from (up to its gender).
int scanLineLength(ScanLayout layout);

struct ScanSheet {
    QString answers; // lower-cased: 126 (GP, GR) or 93 (M) characters
    // The names as the line gives them, not yet cased. When the name field
    // has no blank to split at (GP, GR), namesFromLine is false, `last`
    // holds the whole field and `first` is empty: see scanNames().
    PersonName name;
    bool namesFromLine = true;
    QString gender; // one character, upper-cased (may be empty or a blank)
    QString fault;  // "Line 3: ..."; set when nothing else is
};

// One line of the layout. A line shorter than the layout is a fault.
ScanSheet parseScanLine(ScanLayout layout, const Line& line);

// The names a sheet puts in the window, given the names the window holds:
// a field that could not be split keeps the window's names, and then, when
// the first name is empty, the whole field is the last name. Both are
// cased by scanNameCase.
PersonName scanNames(const ScanSheet& sheet, const PersonName& inWindow);

// Trailing blanks cut; the first character kept, the rest lower-cased.
QString scanNameCase(const QString& name);

// The mark code a Form G scan puts at item 17 (a = 1, b = 2, c = 4 added):
// item 17 becomes "a" or empty and its second box (answer 97) "c" or
// empty; a mark on b is dropped. Any other character leaves item 17 as it
// is and empties the second box.
void applyItem17Code(QString& item17, QString& box97);

} // namespace SheetFiles
