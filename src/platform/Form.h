#pragma once
// Base of every window of the program. The navigator runs the handlers:
// Form_Load once per instance, Form_Activate on first showing and on every
// return from another of the program's windows, Form_Unload when the
// instance goes.
#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QString>

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(const QString& formName, QWidget* parent = nullptr);

    QString formName() const { return m_formName; }

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}
    virtual void Form_Resize() {}

    // Centres the window's restored place on the screen.
    void centreOnScreen();
    // The design size, in twips.
    void setDesignSize(double widthTwips, double heightTwips);

    // The window's own Cancel or Exit button: Escape presses it, with its
    // rules, but only while it is shown and enabled; otherwise Escape does
    // nothing. A window that names none keeps its place on Escape.
    void setEscapeButton(QAbstractButton* button) { m_escapeButton = button; }
    QAbstractButton* escapeButton() const { return m_escapeButton; }

protected:
    // The title-bar close box unloads the window and runs none of its
    // button handlers.
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Escape: the escape button (see setEscapeButton).
    void reject() override;

private:
    QString m_formName;
    QPointer<QAbstractButton> m_escapeButton;
};
