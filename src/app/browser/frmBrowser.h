#pragma once
// The small web browser window that opens on the maker's home page. It is
// the one window shown modeless: it can stay open beside the main window.
#include "platform/Form.h"

#include <QPageRanges>
#include <QPrinter>
#include <QString>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QPdfDocument;
class QProgressBar;
class QTimer;
class QToolBar;
class QWebEngineView;

class frmBrowser : public Form {
    Q_OBJECT
public:
    frmBrowser();
    ~frmBrowser() override;

    // Registers the window with the navigator.
    static void registerWindow();

    // Our fixed addresses: the maker's home page, the host entry of the
    // address list, and the outside search site.
    static inline const QString kStartPage = QStringLiteral("https://www.velsmark.example/");
    static inline const QString kHostEntry = QStringLiteral("www.velsmark.example");
    static inline const QString kSearchPage = QStringLiteral("https://duckduckgo.com/");
    static QString printWarning();
    // The title of the printer dialog, and what Print says when the printer
    // chosen there has nowhere to print.
    static QString printDialogTitle();
    static QString noPrinterMessage();
    // What Print says while the page is still being printed.
    static QString stillPrintingMessage();
    // What Print says when the web view could not make the page's pages.
    static QString pageNotMadeMessage();
    // What the print's progress is called for a screen reader, and what it
    // shows while the pages are printed one by one.
    static QString printProgressName();
    static QString printProgressFormat();
    // The toolbar's buttons by key, in their order.
    static const QStringList& buttonKeys();

    QString StartingAddress;

    void Form_Load() override;
    void Form_Resize() override;
    void brwWebBrowser_DownloadComplete();
    void cboAddress_Click();
    void cboAddress_KeyPress(int keyAscii);
    void tbToolBar_ButtonClick(const QString& key);
    void timTimer_Timer();

    // The browser's busy flag and location name (the page's title, or its
    // address when it has none).
    bool busy() const { return m_busy; }
    // A print is being made: from the printer dialog's OK to its end.
    bool printing() const { return m_printing; }
    QString locationName() const;
    QString locationUrl() const;

    QAction* button(const QString& key) const;

signals:
    // A print has ended: made, or the user told why not.
    void printEnded();

public:
    QToolBar* tbToolBar = nullptr;
    QWidget* picAddress = nullptr;
    QLabel* lblAddress = nullptr;
    QComboBox* cboAddress = nullptr;
    QWebEngineView* brwWebBrowser = nullptr;
    QTimer* timTimer = nullptr;
    // How far a print has come; shown from the print window's OK to the
    // print's end.
    QProgressBar* prgPrint = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The close box during a print closes the window when the print has
    // ended: the page is needed until then.
    void closeEvent(QCloseEvent* e) override;
    // The printer dialog ("Print Web Page(s)"): the number of copies, or
    // nothing when it was cancelled.
    virtual std::optional<int> dbprint_ShowPrinter();
    QPrinter& printer() { return *m_printer; }

private:
    void navigate(const QString& address);
    void printPages(const QByteArray& pdf);
    // The pages into the printer's file, as the page's own pages, or on a
    // printer of the computer, as pictures at its resolution. Each gives
    // what the user is told when nothing was printed; empty: printed.
    QString printIntoFile(const QByteArray& pdf, int pages, const QPageRanges& chosen);
    QString printOnPrinter(QPdfDocument& doc, const QPageRanges& chosen);
    // Puts the finished print `bytes` into the file `path` whole: written
    // beside it under a hidden name of its own and renamed over it only
    // once it is all on the disk, so that an earlier file there stays
    // until then, and stays when it fails. False, `*fault` is what the user
    // is told (the file, why, what to do); nothing of it is left.
    static bool writePrintedFile(const QString& path, const QByteArray& bytes, QString* fault);
    void layOut();

    std::unique_ptr<QPrinter> m_printer;
    bool m_busy = false;
    bool m_printing = false;
    bool m_closeWhenPrinted = false;
    bool m_gone = false; // being destroyed: a print's pages come too late
    QString m_printTitle; // the page being printed, as the written file is named to the user

};
