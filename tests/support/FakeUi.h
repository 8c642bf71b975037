#pragma once
// Scripted stand-ins for the user-interface and desktop services: they
// record every box and answer from queues.
#include "platform/Desktop.h"
#include "platform/Ui.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

struct ShownBox {
    QString text;
    QString title; // as given: empty means the application title
    Ui::Buttons buttons;
    Ui::Icon icon;
    bool isInput = false;
    QString defaultText;
};

class FakeUi : public Ui::Services {
public:
    Ui::Answer message(const QString& text, Ui::Buttons buttons, Ui::Icon icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    void beep() override { ++beeps; }
    void setPointer(Ui::Pointer p) override { m_pointer = p; pointerLog << p; }
    Ui::Pointer pointer() const override { return m_pointer; }
    bool printerSetup(const QString& folder) override
    {
        ++printerSetups;
        printerSetupFolder = folder;
        return printerSetupAnswer;
    }

    // Answers for the next boxes; without one, a message box answers its
    // first button and an input box is cancelled.
    QQueue<Ui::Answer> answers;
    QQueue<std::optional<QString>> inputs;
    // Runs when a box is shown (after recording it), e.g. to look at the
    // windows while the box is up.
    std::function<void(const ShownBox&)> onBox;

    QList<ShownBox> boxes;
    int beeps = 0;
    int printerSetups = 0;
    QString printerSetupFolder; // the folder the last one proposed a file in
    bool printerSetupAnswer = true;
    QList<Ui::Pointer> pointerLog;

    // The texts of the message boxes shown, in order.
    QStringList texts() const;

private:
    Ui::Pointer m_pointer = Ui::Pointer::Default;
};

class FakeDesktop : public Desktop::Services {
public:
    Desktop::OpenResult openDocument(const QString& path) override;
    Desktop::OpenResult startProgram(const QString& program, const QStringList& args) override;

    QStringList opened;
    QList<QPair<QString, QStringList>> started;
    Desktop::OpenResult documentResult = Desktop::OpenResult::Opened;
    Desktop::OpenResult programResult = Desktop::OpenResult::Opened;
};
