/*
 * Implements the recording fakes declared in FakeUi.h. Each message or input box is appended to
 * boxes and handed to onBox, then answered from the answers or inputs queue, falling back to a
 * default when that queue is empty. Desktop calls are logged and return the preset results.
 */
#include "support/FakeUi.h"

Ui::Answer FakeUi::message(const QString& text, Ui::Buttons buttons, Ui::Icon icon, const QString& title)
{
    // Recorded before onBox runs, so the callback finds this box as boxes.last().
    boxes.append({text, title, buttons, icon, false, {}});
    if (onBox)
        onBox(boxes.last());
    if (!answers.isEmpty())
        return answers.dequeue();
    // Defaults take each set's first button, so YesNoDefaultNo still answers Yes.
    switch (buttons) {
    case Ui::Buttons::Ok:
    case Ui::Buttons::OkCancel: return Ui::Answer::Ok;
    case Ui::Buttons::AbortRetryIgnore: return Ui::Answer::Abort;
    case Ui::Buttons::YesNoCancel:
    case Ui::Buttons::YesNo:
    case Ui::Buttons::YesNoDefaultNo: return Ui::Answer::Yes;
    case Ui::Buttons::RetryCancel: return Ui::Answer::Retry;
    }
    return Ui::Answer::Ok;
}

std::optional<QString> FakeUi::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    // An input box is recorded as OkCancel with no icon, marked isInput.
    boxes.append({prompt, title, Ui::Buttons::OkCancel, Ui::Icon::None, true, defaultText});
    if (onBox)
        onBox(boxes.last());
    if (!inputs.isEmpty())
        return inputs.dequeue();
    // An empty queue behaves as a cancelled input.
    return std::nullopt;
}

QStringList FakeUi::texts() const
{
    QStringList t;
    for (const auto& b : boxes)
        t << b.text;
    return t;
}

Desktop::OpenResult FakeDesktop::openDocument(const QString& path)
{
    opened << path;
    return documentResult;
}

Desktop::OpenResult FakeDesktop::startProgram(const QString& program, const QStringList& args)
{
    started.append({program, args});
    return programResult;
}
