#pragma once
// The main window: full screen, six picture buttons and the menu bar from
// which every task starts.
#include "platform/Form.h"
#include "platform/PictureButton.h"

#include <QHash>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenuBar;
struct MenuEntry;

class frmReports : public Form {
    Q_OBJECT
public:
    frmReports();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

    // The menu item of a control ("mnuMRU", 2) or null.
    QAction* menuItem(const QString& control, int index = -1) const;
    QMenuBar* menuBar() const { return m_menuBar; }

    // Handlers.
    void mnuExit_Click();
    void mnuPrint_Click();
    void mnuManual_Click();
    void mnuMRU_Click(int index);

    struct ButtonEntry {
        const char* control;
        const char* caption; // what the picture reads, its name for screen readers
        const char* pressed;
        const char* released;
        const char* opens;
    };
    static const std::array<ButtonEntry, 6>& pictureButtons();
    PictureButton* button(int i) const { return m_buttons[static_cast<size_t>(i)]; }
    void pictureButton_MouseDown(int i);
    void pictureButton_MouseUp(int i);
    void pictureButton_Click(int i);

    // Trademark line.
    static QString trademarkText();
    // The pictures the window shows first (the background, the panel, the
    // logo, the six buttons as released), each with the size it is shown
    // at, or an invalid size for its own.
    static QList<PictureBox::Request> firstPictures();
    // Makes the pictures the window shows first ready (kept from the last
    // run, or decoded on another thread while the program makes the rest
    // of it).
    static void readPicturesAhead();

protected:
    // The close box unloads the window without Exit's beeps; the program
    // ends once no window of it is left (an open browser keeps it going).
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenu();
    void layOut();

    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    PictureBox* picBack = nullptr;
    PictureBox* imgBackground = nullptr;
    PictureBox* imgLogo = nullptr;
    QLabel* lblTM = nullptr;
    std::array<PictureButton*, 6> m_buttons{};
    QHash<QString, QAction*> m_items;
};
