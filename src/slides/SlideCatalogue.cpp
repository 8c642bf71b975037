/*
 * Describes each slide row, from 1 to kRows: its caption and its file base name. It also maps menu
 * slots to rows and gives each style its folder and master file. findSlideFile looks in
 * handouts/<style folder> under the program folder for the row's base name, trying each extension
 * in turn.
 */
#include "slides/SlideCatalogue.h"

#include "platform/AccessibleNames.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <array>

namespace SlideCatalogue {
namespace {

struct Row {
    const char* caption; // null: the quotation slide
    const char* baseName;
};

// Row order on screen: the preference pairs come S/N, T/F, E/I, J/P, each
// explanation above its words.
constexpr std::array<Row, kRows> kCatalogue = {{
    {"The &Cast", "CastofCharacters"},
    {nullptr, nullptr},
    {"&What is the MBTI?", "WhatistheMBTI"},
    {"Individua&l Benefits", "IndividualBenefitsoftheMBTI"},
    {"Organi&zational Benefits", "OrganizationalBenefitsoftheMBTI"},
    {"Functions &of the Personality", "FunctionsofthePersonality"},
    {"Fo&ur Dichotomies Template", "4DICHOTOMIES"},
    {"S/&N Explanation", "PerceivingFunction"},
    {"&S/N Words", "GoodSNWords"},
    {"T/&F Explanation", "JudgingFunction"},
    {"&T/F Words", "GoodTFWords"},
    {"E/&I Explanation", "EnergySource"},
    {"&E/I Words", "GoodEIWords"},
    {"J/&P Explanation", "LifeStyleOrientation"},
    {"&J/P Words", "GoodJPWords"},
    {"Type Summary &Grid", "TypeBreakdown"},
    {"Tempe&rament Summary", "TheTemperamentsASummary"},
    {"Temperament Pat&hways && Pitfalls", "Temperament"},
    {"Ten Co&mmandments Outline", "TenCommandmentsofVelsmark"},
}};

// The menu follows the menu order, the rows the screen order.
constexpr std::array<int, kRows> kRowOfSlot = {1, 2, 3, 4, 5, 6, 13, 9, 11, 15, 12, 8, 10, 14, 7, 16, 17, 18, 19};

bool validRow(int row)
{
    return row >= 1 && row <= kRows;
}

} // namespace

QString caption(int row)
{
    if (!validRow(row))
        return {};
    const Row& r = kCatalogue[static_cast<size_t>(row - 1)];
    // Row 2 has no caption of its own and shows kQuoteSlideCaption instead.
    return QString::fromUtf8(r.caption ? r.caption : kQuoteSlideCaption);
}

QString plainCaption(int row)
{
    return AccessibleNames::plain(caption(row));
}

QString baseName(int row)
{
    if (!validRow(row))
        return {};
    const Row& r = kCatalogue[static_cast<size_t>(row - 1)];
    if (r.baseName)
        return QString::fromLatin1(r.baseName);
    // The quotation slide's file is named by its caption.
    QString name = QString::fromUtf8(kQuoteSlideCaption);
    // Removing the "&" and the blanks turns "&Quote from Jung" into QuotefromJung.
    name.remove(u'&');
    name.remove(u' ');
    return name;
}

// Slot n reads kRowOfSlot[n - 1], so slot 7 gives row 13 (E/I Words) and slot 15 gives row 7 (Four
// Dichotomies). A slot outside 1 to 19 gives 0, which caption and baseName turn into an empty
// string.
int rowOfSlot(IntroSlideSlot slot)
{
    return isIntroSlideSlot(slot) ? kRowOfSlot[static_cast<size_t>(slot - 1)] : 0;
}

QString styleFolder(Style s)
{
    switch (s) {
    case Style::BlackWhite: return QStringLiteral("BW");
    case Style::ColorHandouts: return QStringLiteral("ColorHandouts");
    case Style::ColorOverheads: return QStringLiteral("ColorOverheads");
    }
    // Reached only for a value outside the three styles; masterFileName then gives AllSlides.pdf.
    return {};
}

QString masterFileName(Style s)
{
    // For example, Style::BlackWhite gives AllSlidesBW.pdf.
    return QStringLiteral("AllSlides%1.pdf").arg(styleFolder(s));
}

QString handoutsFolder()
{
    return Paths::inProgramFolder(QStringLiteral("handouts"));
}

const QStringList& slideExtensions()
{
    static const QStringList e = {QStringLiteral(".ppt"), QStringLiteral(".pptx"), QStringLiteral(".odp"),
                                  QStringLiteral(".pdf")};
    return e;
}

QString findSlideFile(Style s, int row)
{
    const QString name = QStringLiteral("handouts/%1/%2").arg(styleFolder(s), baseName(row));
    // Extensions are tried in the order of slideExtensions, so a .ppt file wins over a .pdf of the
    // same name. Only regular files count.
    for (const QString& ext : slideExtensions()) {
        const QString path = Paths::inProgramFolder(name + ext);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString describeMissingSlide(Style s, int row)
{
    const QString path = Paths::inProgramFolder(QStringLiteral("handouts/%1/%2").arg(styleFolder(s), baseName(row)));
    // Gives the path without an extension, followed by the extensions that were tried, such as
    // ".../handouts/BW/TypeBreakdown (.ppt, .pptx, .odp, .pdf)".
    return QStringLiteral("%1 (%2)").arg(path, slideExtensions().join(QStringLiteral(", ")));
}

} // namespace SlideCatalogue
