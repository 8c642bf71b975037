#pragma once
// The answer keys of the keyed answer sheets and the counting with them.
//
// The keys are the instrument publisher's material and are not delivered
// with the program: the user puts them into the program folder as the text
// files "FormMKey.txt" and "FormGKey.txt" (docs/answer-keys.md). They are
// read at every use, and a key whose form or structure is wrong is refused
// with the line or pole at fault, so that a mistyped key never scores.
//
// Counting turns the first-pass answers of one sheet into the sixteen counts
// (raw and word-pair points of the eight poles); storeResult() then applies
// ComputePreference scale by scale. Every scorer of whole sheets (the
// answer-sheet windows, the frame, the imports) goes through these.
#include "scoring/Preference.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace Global { struct ScoringResult; }

namespace Scoring {

// Poles in the order of the scales, first pole first.
enum Pole { PoleE, PoleI, PoleS, PoleN, PoleT, PoleF, PoleJ, PoleP };
inline constexpr char kPoleLetters[9] = "EISNTFJP";

// Raw and word-pair points of the eight poles of one sheet.
struct Counts {
    std::array<int, 8> raw{};
    std::array<int, 8> wordPair{};
    bool operator==(const Counts&) const = default;
};

// The first-pass answers of one sheet: items 1 to 97 (97 is the second box
// of Form G's item 17; Form M uses 1 to 93). Index 0 is not used.
using SheetAnswers = std::array<QString, 98>;
SheetAnswers firstPassAnswers();

inline const QString kFormMKeyFile = QStringLiteral("FormMKey.txt");
inline const QString kFormGKeyFile = QStringLiteral("FormGKey.txt");

// ---- Form M ---------------------------------------------------------------

// What one answer scores: `weight` points for `pole` (weight 0: nothing).
struct KeyPoints {
    Pole pole = PoleE;
    int weight = 0;
};
// Per item, per answer code (0 nothing, 1 "a", 2 "b", 3 "c").
using KeyTable = std::array<std::array<KeyPoints, 4>, 97>;

// Items 1 to 93, each on one scale: "a" scores aPole, "b" the scale's other
// pole. Items 27 to 73 are the word-pair section.
struct FormMKey {
    std::array<Pole, 94> aPole{};
    KeyTable table{}; // what the counting reads
};
// A key from the poles that "a" scores, without the checks of the
// structure (the parser checks first; tests build small keys this way).
FormMKey makeFormMKey(const std::array<Pole, 94>& aPole);

// Parses and checks a key file's text. On refusal, *fault says why (a line,
// an item or a scale).
std::optional<FormMKey> parseFormMKey(const QByteArray& text, QString* fault);

// "a" and "b" (exactly, as stored) score; anything else scores nothing.
Counts ApplyFormMKey(const FormMKey& key, const SheetAnswers& answers);

// ---- Form G ---------------------------------------------------------------

enum class KeyPart { Male, Female };

// One line of the Form G key.
struct FormGEntry {
    enum Part { Common, Male, Female };
    Part part = Common;
    int item = 0;        // 1 to 96; 17 stands for the pair of boxes 17 and 97
    unsigned answers = 0; // bits: 1 "a", 2 "b", 4 "c"
    Pole pole = PoleE;
    int weight = 1;
    int line = 0;
};

struct FormGKey {
    std::vector<FormGEntry> entries;
    // What each answer scores under the male [0] and female [1] key.
    std::array<KeyTable, 2> table{};
};

std::optional<FormGKey> parseFormGKey(const QByteArray& text, QString* fault);

// A key from entries as they stand, without the checks of the structure
// (the parser checks first; tests build small keys this way).
FormGKey makeFormGKey(std::vector<FormGEntry> entries);

// Counts under the male or female key. Under the male key T and its
// word-pair count start at 1. Items 17 and 97 score as one pair: an answer
// in either box scores once, and "a" in one with "c" in the other scores
// both poles.
Counts ApplyFormGKey(const FormGKey& key, KeyPart part, const SheetAnswers& answers);

// ---- Reading the files -------------------------------------------------

// A key read from its file in `folder` (found without regard to case), or
// the message that tells the user which key, file and folder, and why.
template <class Key>
struct KeyFile {
    std::optional<Key> key;
    QString message;
};
KeyFile<FormMKey> readFormMKey(const QString& folder);
KeyFile<FormGKey> readFormGKey(const QString& folder);

// ---- Into the hand-back record ----------------------------------------

// The sixteen counts and, by ComputePreference per scale, the letters,
// preference scores and inconsistency values.
void storeResult(Global::ScoringResult& r, Form form, const Counts& c);

} // namespace Scoring
