#pragma once
// "Intro Handouts Help": how the slide chooser's ticks and numbers work.
#include "platform/Form.h"

class QLabel;
class QPushButton;

class frmIntroHandoutsHelp : public Form {
    Q_OBJECT
public:
    frmIntroHandoutsHelp();

    void Form_Load() override;
    void OKButton_Click();

    QLabel* lblHelp = nullptr;
    QPushButton* OKButton = nullptr;
};
