#pragma once
// The batch of workshop items: every item ticked in "Workshop Choices"
// printed in one job, in a fixed order (tab by tab, a few items moved
// towards the end, the presentation notes last). Items 1 and 2, the two
// introductory designs, print two reports each. Names take no marker
// whatever the print dialog's Color and Form M boxes and the audience.
#include "output/PrintJob.h"

#include <QString>
#include <vector>

namespace WorkshopBatch {

struct Run {
    int item; // the WorkshopItem whose flag selects the run
    QString report;
};

// The 80 runs, in the order they are made.
const std::vector<Run>& runs();

// With batch kind 4: one run per row whose item is ticked; then the batch
// at rest (gBatchKind 0, flags 1 to 78 cleared) and a beep when sound is on
// and every run wrote its output. With any other kind nothing at all happens.
void PrintChosenDesigns(PrintJob& job);

// Registers the procedure for batch kind 4.
void install();

} // namespace WorkshopBatch
