#pragma once
// What print tests look at: the pages of a PDF file a print wrote, and the
// print previews a run opens. Header only: a test that includes it links
// Qt PDF and Qt Print Support itself.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace PrintCheck {

// The text of every page of a PDF file, page by page (nothing when it
// cannot be read).
inline QStringList pdfPages(const QString& path)
{
    QPdfDocument doc;
    if (doc.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int i = 0; i < doc.pageCount(); ++i)
        pages << doc.getAllText(i).text();
    return pages;
}

// Hands every print preview a run opens to `onPreview`, once each, from
// inside the preview's own modal loop, with how many have been seen. Each
// look is a new single shot, so a preview opened inside a handler is seen
// too.
class PreviewWatch : public QObject {
public:
    explicit PreviewWatch(std::function<void(QPrintPreviewDialog*, int)> onPreview)
        : m_onPreview(std::move(onPreview))
    {
        next();
    }
    int seen() const { return int(m_seen.size()); }

private:
    void next()
    {
        QTimer::singleShot(1, this, [this] { look(); });
    }
    void look()
    {
        next();
        auto* p = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!p || m_seen.contains(p))
            return;
        m_seen << p;
        m_onPreview(p, seen());
    }

    std::function<void(QPrintPreviewDialog*, int)> m_onPreview;
    QList<QPointer<QPrintPreviewDialog>> m_seen;
};

// Answers every print window (a QPrintDialog: Printer Setup, "Choose a
// Printer", a preview's Print) shown while it lives, as a user fills it in:
// "Print to File (PDF)" and `file`, `copies` ("Collate" ticked or not),
// and the pages: every page, "Pages from `from` to `to`" (from > 0), or
// "Current Page" (`currentPage`); then its OK button. A question the window
// asks then is answered Yes; after a warning the window is cancelled.
// `questions` holds what they said. A window that does not offer what is
// asked is cancelled. `answered` counts the windows that took what was
// asked, `refused` those cancelled.
struct PrintDialogAnswer : QObject {
    QString file;
    int copies = 1;
    bool collate = true;
    int from = 0;
    int to = 0;
    bool currentPage = false;
    int answered = 0;
    int refused = 0;
    QStringList questions;

    PrintDialogAnswer() { next(); }

private:
    void next()
    {
        QTimer::singleShot(1, this, [this] { look(); });
    }
    void look()
    {
        next();
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            answer(box);
            return;
        }
        auto* dlg = qobject_cast<QPrintDialog*>(modal);
        if (!dlg || m_seen.contains(dlg))
            return;
        m_seen << dlg;
        connect(dlg, &QDialog::accepted, this, [this] { ++answered; });
        connect(dlg, &QDialog::rejected, this, [this] { ++refused; });
        if (!fill(dlg)) {
            dlg->reject();
            return;
        }
        auto* buttons = dlg->findChild<QDialogButtonBox*>();
        if (QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
            ok->click();
        else
            dlg->reject();
    }
    // A box in front of a print window this answer filled in.
    void answer(QMessageBox* box)
    {
        if (m_boxes.contains(box) || m_seen.isEmpty() || !m_seen.last() || !m_seen.last()->isVisible())
            return;
        m_boxes << box;
        questions << box->text();
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
            yes->click();
            return;
        }
        // Told that what was asked can't be: the window is given up.
        const QPointer<QPrintDialog> dlg = m_seen.last();
        box->done(QMessageBox::Ok);
        QTimer::singleShot(0, this, [dlg] {
            if (dlg && dlg->isVisible())
                dlg->reject();
        });
    }
    bool fill(QPrintDialog* dlg) const
    {
        auto* printers = dlg->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* count = dlg->findChild<QSpinBox*>(QStringLiteral("copies"));
        const int toFile = printers ? printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")) : -1;
        if (toFile < 0 || !name || !count)
            return false;
        // The pages are among the options the window shows on asking.
        for (auto* b : dlg->findChildren<QPushButton*>())
            if (b->text().contains(QLatin1String(">>")))
                b->click();
        printers->setCurrentIndex(toFile);
        name->setText(file);
        count->setValue(copies);
        auto* collated = dlg->findChild<QCheckBox*>(QStringLiteral("collate"));
        if (collated && collated->isVisibleTo(dlg) && collated->isEnabled())
            collated->setChecked(collate);
        else if (!collate)
            return false;
        const auto choose = [dlg](const char* radio) {
            auto* b = dlg->findChild<QRadioButton*>(QLatin1String(radio));
            if (!b || !b->isVisibleTo(dlg) || !b->isEnabled())
                return false;
            b->setChecked(true);
            return true;
        };
        if (currentPage)
            return choose("printCurrentPage");
        if (from > 0) {
            auto* f = dlg->findChild<QSpinBox*>(QStringLiteral("from"));
            auto* t = dlg->findChild<QSpinBox*>(QStringLiteral("to"));
            if (!f || !t || !choose("printRange"))
                return false;
            f->setValue(from);
            t->setValue(to);
            return f->value() == from && t->value() == to;
        }
        return choose("printAll");
    }

    QList<QPointer<QPrintDialog>> m_seen;
    QList<QPointer<QMessageBox>> m_boxes;
};

} // namespace PrintCheck
