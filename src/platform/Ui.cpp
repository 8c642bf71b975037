/*
 * Backs the Ui interface with Qt's dialogs and the application's override cursor, and keeps the
 * count of open questions. services() and install() both reach one ServiceSlot, made on first use,
 * so services a test installs take every later call. The header's inline wrappers hold an
 * OpenQuestion around each box. whenNoQuestion queues work that the destructor of the outermost
 * OpenQuestion runs. Inside each modal box, ArrowPointer pushes the arrow onto Qt's
 * override-cursor stack, over any hourglass that setPointer left in force.
 */
#include "platform/ServiceSlot.h"
#include "platform/Ui.h"

#include "platform/Printing.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>

#include <utility>
#include <vector>

namespace Ui {
namespace {

class QtServices final : public Services {
public:
    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title.isEmpty() ? kAppTitle : title);
        // A file "Q<b>R.pdf" or a title "A: <B>" is shown as it is.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        switch (icon) {
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::None: break;
        }
        // Each set pairs the Qt buttons shown with the answer each gives back, in order; the first
        // pair is also the default button, so Enter answers Ok, Abort, Yes or Retry unless the set
        // is YesNoDefaultNo.
        struct B { QMessageBox::StandardButton b; Answer a; };
        static const B ok[] = {{QMessageBox::Ok, Answer::Ok}};
        static const B okCancel[] = {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
        static const B ari[] = {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry}, {QMessageBox::Ignore, Answer::Ignore}};
        static const B ync[] = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
        static const B yn[] = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
        static const B rc[] = {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
        // Starts on the one-button OK set, which Buttons::Ok keeps as it is.
        const B* begin = ok;
        const B* end = ok + 1;
        switch (buttons) {
        case Buttons::Ok: break;
        case Buttons::OkCancel: begin = okCancel; end = okCancel + 2; break;
        case Buttons::AbortRetryIgnore: begin = ari; end = ari + 3; break;
        case Buttons::YesNoCancel: begin = ync; end = ync + 3; break;
        case Buttons::YesNo:
        // Both Yes/No sets show the same two buttons; they differ only in the default button
        // chosen below.
        case Buttons::YesNoDefaultNo: begin = yn; end = yn + 2; break;
        case Buttons::RetryCancel: begin = rc; end = rc + 2; break;
        }
        // The flags of every button in the chosen range, e.g. Yes|No|Cancel for YesNoCancel.
        QMessageBox::StandardButtons sb;
        for (const B* p = begin; p != end; ++p)
            sb |= p->b;
        box.setStandardButtons(sb);
        box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? QMessageBox::No : begin->b);
        // Setting the pointer to the hourglass must not hide it over a box.
        const int r = [&] {
            // The arrow lives only while exec() runs: the lambda's scope ends with the box, so the
            // pointer is restored before the answer is mapped.
            const ArrowPointer arrow;
            return box.exec();
        }();
        // exec() gives the StandardButton pressed; it is matched back to its Answer within the set
        // shown.
        for (const B* p = begin; p != end; ++p)
            if (p->b == r)
                return p->a;
        // Closed by Escape or the close box: the box's "no" answer.
        if (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo)
            return Answer::No;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }

    // Shows a one-line text box over the active window and gives back its text, or nothing when
    // the box is not accepted.
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        QInputDialog dlg(QApplication::activeWindow());
        dlg.setWindowTitle(title.isEmpty() ? kAppTitle : title);
        dlg.setInputMode(QInputDialog::TextInput);
        // The prompt names its box: an "&" in it is shown, not taken for
        // the box's access key.
        dlg.setLabelText(QString(prompt).replace(u'&', QStringLiteral("&&")));
        dlg.setTextValue(defaultText);
        for (QLabel* label : dlg.findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        const ArrowPointer arrow;
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        return dlg.textValue();
    }

    void beep() override { QApplication::beep(); }

    void setPointer(Pointer p) override
    {
        // One state that is set, never a stack.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // Pointer::Default sets no override once the stack is emptied, so the widgets' own cursors
        // show again.
        if (p == Pointer::Hourglass)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (p == Pointer::Arrow)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        // pointer() reports this request rather than reading Qt's cursor, which may be an arrow
        // pushed for a box.
        m_pointer = p;
    }
    Pointer pointer() const override { return m_pointer; }

    // Opens the print dialog on the printer Printing::systemPrinter gives, proposing a file under
    // folder; true only when accepted.
    bool printerSetup(const QString& folder) override
    {
        QPrinter& printer = Printing::systemPrinter();
        QPrintDialog dlg(&printer, QApplication::activeWindow());
        dlg.setWindowTitle(QStringLiteral("Printer Setup"));
        Printing::proposeFile(dlg, printer, folder);
        Printing::checkFileOnOk(dlg);
        // It chooses the printer and prints nothing: its button says OK.
        if (auto* buttons = dlg.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        const ArrowPointer arrow;
        return dlg.exec() == QDialog::Accepted;
    }

private:
    Pointer m_pointer = Pointer::Default;
};

// A function-local static: the slot is made on the first call, whatever order the program's
// statics are made in.
ServiceSlot<Services, QtServices>& slot()
{
    static ServiceSlot<Services, QtServices> s;
    return s;
}

} // namespace

Services& services()
{
    return slot().get();
}

std::unique_ptr<Services> install(std::unique_ptr<Services> s)
{
    return slot().install(std::move(s));
}

namespace {
// How many OpenQuestion objects are alive; nested boxes raise it past 1.
int g_openQuestions = 0;

std::vector<std::function<void()>>& afterQuestions()
{
    static std::vector<std::function<void()>> waiting;
    return waiting;
}
} // namespace

bool asking()
{
    return g_openQuestions > 0;
}

void whenNoQuestion(std::function<void()> f)
{
    // While a question is open, f waits in the queue; queued callbacks later run in the order they
    // came.
    if (asking())
        afterQuestions().push_back(std::move(f));
    else
        f();
}

OpenQuestion::OpenQuestion()
{
    ++g_openQuestions;
}

OpenQuestion::~OpenQuestion()
{
    // The queue runs only when the count reaches 0; the end of an inner question among nested ones
    // leaves it waiting.
    if (--g_openQuestions > 0)
        return;
    // The queue is taken out and emptied before any callback runs, so a callback that opens a
    // question and queues again adds to a fresh queue, run when that new question ends, not to the
    // one being walked.
    const std::vector<std::function<void()>> waiting = std::exchange(afterQuestions(), {});
    for (const auto& f : waiting)
        f();
}

void beepIfSoundOn(int soundOn)
{
    // Only the value 1 beeps; 0 or any other number is silent.
    if (soundOn == 1)
        beep();
}

ArrowPointer::ArrowPointer()
{
    // Pushed on Qt's override-cursor stack and popped by the destructor, so nested arrows, and an
    // hourglass beneath them, come back in order.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

ArrowPointer::~ArrowPointer()
{
    QApplication::restoreOverrideCursor();
}

} // namespace Ui
