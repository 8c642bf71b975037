#pragma once
// The handouts that are documents rather than report definitions: three
// trainer tips and the charts and handouts of the couple and workplace
// batches. They lie in the program folder's Reports folder and are opened
// in the configured Word viewer or in the desktop's own application; the
// program never prints them itself.
#include "output/MissingFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace DocumentHandouts {

// Which chooser numbers the document.
enum class Item { Tip, Counsel, WorkRel };
// Opened one by one (tips) or together (the relationship batches).
enum class Route { Single, Several };

struct Document {
    QString file; // in the Reports folder, matched without regard to case
    Item item;
    int number;   // TipNumber, CounselItem or WorkRelItem
    Route route;
};

// The fourteen documents, tips first, each group in item order.
const std::vector<Document>& documents();
// The document of an item; null when the item is no document.
const Document* find(Item item, int number);

// The folder the documents are looked for in.
QString folder();
// The viewer program the "Word Viewer Location" setting names.
QString viewerProgram();

// When nothing on the desktop can open a document.
inline const QString kNoApplication = QStringLiteral(
    "Error: You do not appear to have Microsoft Word installed on this machine. Please go to File - Program "
    "Defaults and place a check in the Use Word Viewer box. Then click on the Install Word Viewer button and tap "
    "your ENTER key every time the installation routine asks for your input.");
// When the viewer program cannot be started.
QString viewerMessage(const QString& program);
// A document that is not installed, for the batch's list of what is missing.
MissingFile missingFile(const QString& file, const QString& folder);
// The end of a batch that opened documents while the printer was chosen.
QString openedToPrintMessage(const QStringList& files);

} // namespace DocumentHandouts

// Opens the documents of one batch, with the viewer or the desktop's
// application as the settings say. What went wrong is told once per cause:
// the desktop that has no application for documents (then no other
// document of the batch is tried), the viewer that cannot be started
// (likewise); a document that is not installed is noted for the batch's end
// message and the batch goes on.
class DocumentOpener {
public:
    DocumentOpener(); // reads gUseWordViewer and gWViewLocation now

    // One document; true when it was handed to the viewer or application.
    bool open(const DocumentHandouts::Document& d);

    // Each document not installed, in the order met.
    QList<MissingFile> missing() const { return m_missing; }
    // The same, taken: the opener forgets them.
    QList<MissingFile> takeMissing() { return std::exchange(m_missing, {}); }
    // The files handed on, in order.
    QStringList opened() const { return m_opened; }
    // Whether anything went wrong (a batch then gives no success beep).
    bool failed() const { return m_failed; }

private:
    bool m_useViewer = false;
    QString m_viewer;
    bool m_stopped = false; // no application, or the viewer would not start
    bool m_failed = false;
    QList<MissingFile> m_missing;
    QStringList m_opened;
};
