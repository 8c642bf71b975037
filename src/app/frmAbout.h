#pragma once
// The About box: title, version, copyright, credits, the maker's contact
// lines and logo, and OK.
#include "platform/Form.h"

#include <array>

class PictureBox;
class QLabel;
class QPushButton;

class frmAbout : public Form {
    Q_OBJECT
public:
    frmAbout();

    void Form_Load() override;
    void SSCommand1_Click();

    // Our own lines.
    static QString copyrightText();
    static QString creditsText();
    static const std::array<QString, 6>& contactLines();
    static inline const QString kLogoFile = QStringLiteral("vma-logo.png");

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    std::array<QLabel*, 6> Label5{};
    PictureBox* Image1 = nullptr;
    QPushButton* SSCommand1 = nullptr;
};
