/*
 * Holds the fixed table of workshop runs, each a report name keyed by the item whose flag selects
 * it, and the batch procedure that walks that table. runs() builds the table once.
 * PrintChosenDesigns() reads the shared choice flags and request, runs each ticked row's report on
 * the job, then clears the flags and the batch kind. install() registers that procedure with
 * PrintJob, so the job calls it for workshop batches. The table's order is the print order, so
 * moving a row changes when its report prints.
 */
#include "output/WorkshopBatch.h"

#include "output/DayDesign.h"
#include "platform/Ui.h"
#include "selection/ChooserItems.h"
#include "selection/frmWorkshop.h"
#include "shared/Global.h"

namespace WorkshopBatch {

namespace {

// Highest item number. The flags are indexed by item number directly, so slots 1 to 78 are cleared
// and slot 0 is left alone.
constexpr int kItemCount = 78;

} // namespace

const std::vector<Run>& runs()
{
    // Built by the lambda on the first call only and kept for the program's life. Later calls
    // return the same vector, so anything read while building it is read just once.
    static const std::vector<Run> r = [] {
        // The first four rows take their names from the day designs, so they follow whatever
        // DayDesign holds rather than being spelled out here.
        const auto& half = DayDesign::design(DayDesign::Kind::HalfDay);
        const auto& one = DayDesign::design(DayDesign::Kind::OneDay);
        std::vector<Run> v = {
            // Designs
            {1, half.design.name},
            {1, half.running.name},
            {2, one.design.name},
            {2, one.running.name},
        };
        // Item numbers are not in order because rows follow print order: item 73 prints right
        // after item 14, and item 66 right after item 40.
        static const std::pair<int, const char*> rest[] = {
            {3, "Dalvs Famous 8"},
            {4, "Dalvs Famous 8 Half"},
            {5, "Dalvs Famous 8 Under"},
            {6, "Dalvs Famous 8 Small"},
            {7, "Design Ideas for Little Time"},
            // EI Exercises
            {8, "EI The Ideal Weekend"},
            {9, "EI Loose Lips Sink Ships"},
            {10, "EI The Continuum"},
            {11, "EI The Moving Continuum"},
            {12, "EI Energy Assessment"},
            {13, "EI Getting to Know You"},
            {14, "EI Speak Up"},
            {73, "EI The Gift of Perception"},
            // SN Exercises
            {15, "SN Describe A Picture"},
            {16, "SN Describe Anything"},
            {17, "SN Spaghetti and Meatballs"},
            {18, "SN On the Road Again"},
            {19, "SN Continuum"},
            {20, "SN Moving Continuum"},
            // A blank where the single report has an apostrophe: the finder
            // ignores both, so the two names reach one definition.
            {21, "SN Teacher s Dilemma"},
            {22, "SN Getting to Know You"},
            {23, "SN Trainer Gone Mad"},
            {72, "SN Advantages and Disadvantages"},
            {78, "SN Let's Take a Walk"},
            // TF Exercises
            {24, "TF Go Team Go"},
            {25, "TF Continuum"},
            {26, "TF Define a Concept"},
            {27, "TF Receiving Feedback"},
            {28, "TF Moving Continuum"},
            {29, "TF Putting Up a Good Fight"},
            {30, "TF Little League Dilemma"},
            {31, "TF Decisions in the Rear View Mirror"},
            {32, "TF Getting to Know You"},
            // JP Exercises
            {33, "JP Lifestyles"},
            {34, "JP Fishbowl"},
            {35, "JP Pick Up Sticks"},
            {36, "JP Continuum"},
            {37, "JP Moving Continuum"},
            {38, "JP Private Preferences"},
            {39, "JP Getting to Know You"},
            {40, "JP Loosen Up"},
            {66, "JP Magical Mystery Tour"},
            // Temperaments
            {41, "Creative Temperaments"},
            {42, "Beware of Temperament"},
            {43, "Temperament Symbols"},
            {44, "Foolproof List"},
            {45, "High Perf Teams and TA"},
            {46, "Temperament Dictating Dos and Donts"},
            {47, "Temperament Unique Workplace Contributions"},
            {67, "Temperament and Creative Problem Solving"},
            {68, "Temperament Airport"},
            {74, "Temperament Change Ain't What it Used to Be"},
            {76, "Temperament Team Building"},
            // Organizational Applications
            {48, "KTZ Type Central"},
            {49, "QL Org Analysis"},
            {50, "QL Job Performance"},
            {51, "QL Vision Statement"},
            {52, "Facing Organizational Issues"},
            {53, "QL Organizational Culture Scavenger Hunt"},
            // Team Applications
            {54, "KTZ Teamwork"},
            {55, "Diagnosing the Type Chart"},
            {56, "The Horseshoe"},
            {57, "QL Teaming by Four-Letter Type"},
            // Personal Applications
            {58, "KTZ Know Thyself"},
            {59, "Velsmark Through Life"},
            {60, "Strengths and Weaknesses"},
            {61, "QL Typological Mirror"},
            // Applications added later, after the tabs
            {69, "QL Type and Creative Problem Solving"},
            {70, "QL Type and Comunication"},
            {71, "QL Type and Decision Making"},
            {75, "QL Change Ain't What it Used to Be"},
            {77, "QL Team Building"},
            // Presentation Notes
            {62, "Lecture Notes EI"},
            {63, "Lecture Notes SN"},
            {64, "Lecture Notes TF"},
            {65, "Lecture Notes JP"},
        };
        // Each name is converted from UTF-8 bytes into a QString and appended after the four
        // design rows.
        for (const auto& [item, name] : rest)
            v.push_back({item, QString::fromUtf8(name)});
        return v;
    }();
    return r;
}

void PrintChosenDesigns(PrintJob& job)
{
    auto& request = Global::request;
    auto& flags = Global::choosers.gWorkshopFlags;
    // Any other batch kind returns before touching the flags, so that batch's state is left as it
    // was.
    if (request.gBatchKind != static_cast<int>(BatchKind::WorkshopItems))
        return;
    bool allWritten = true;
    // Only a flag of exactly 1 counts as ticked. A ticked row still runs after earlier runs have
    // failed.
    for (const Run& r : runs()) {
        if (flags[static_cast<size_t>(r.item)] != 1)
            continue;
        // The item name is set before every run, so items 1 and 2 set it twice, once for each of
        // their two reports.
        job.setItem(Chooser::itemName(Chooser::workshopFlag(r.item)));
        // Any outcome but Written clears allWritten for good, and the loop still goes on to the
        // next row.
        if (job.runReport(r.report) != RSReport::Outcome::Written)
            allWritten = false;
    }
    // The batch is reset whatever the outcomes were, so a second call straight after prints
    // nothing.
    request.gBatchKind = 0;
    for (int item = 1; item <= kItemCount; ++item)
        flags[static_cast<size_t>(item)] = 0;
    // The beep tells that the batch printed; after a failure (told by the
    // engine, or named at the end of the job) or a cancelled printer
    // question it would say otherwise.
    if (allWritten)
        Ui::beepIfSoundOn(Global::defaults.gSoundOn);
}

void install()
{
    // Hands the procedure to PrintJob; nothing in this file calls it directly.
    PrintJob::setBatchProcedure(BatchKind::WorkshopItems, PrintChosenDesigns);
}

} // namespace WorkshopBatch
