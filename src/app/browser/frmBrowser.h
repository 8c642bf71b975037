#pragma once
// The small web browser window that opens on the maker's home page. It is
// the one window shown modeless: it can stay open beside the main window.
#include "platform/Form.h"

#include <QPrinter>
#include <QString>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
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
    void layOut();

    std::unique_ptr<QPrinter> m_printer;
    bool m_busy = false;
    bool m_printing = false;
    bool m_closeWhenPrinted = false;
    bool m_gone = false; // being destroyed: a print's pages come too late

};
