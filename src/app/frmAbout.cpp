/*
 * Builds a fixed About window with coloured labels placed in twip rectangles on a grey background,
 * a logo picture and one OK button. The constructor creates every control. label() gives each
 * label its name, place, colour and base font, and styleLabel() then changes the size and weight
 * of some of them. Form_Load only resets the pointer and centres the window, and OK unloads it
 * through the navigator.
 */
#include "app/frmAbout.h"

#include "platform/Controls.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "platform/Ui.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Each label gets its own copy of the palette with only the text colour changed. The font asks for
// the named face at 8.25 points, and the sans-serif hint picks a similar face where that one is
// not installed.
QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect r, const QColor& colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    l->setFont(f);
    return l;
}

// Starts from the label's current font, so the family and hint set by label() stay and only the
// size, bold and italic change.
void styleLabel(QLabel* l, double points, bool bold, bool italic)
{
    QFont f = l->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    l->setFont(f);
}

} // namespace

QString frmAbout::copyrightText()
{
    return QStringLiteral("Copyright \u00A9 1996-2026 Velsmark Associates");
}

QString frmAbout::creditsText()
{
    return QStringLiteral("Written by the Velsmark Associates development team");
}

const std::array<QString, 6>& frmAbout::contactLines()
{
    // Built once on the first call and returned by reference, so callers can keep the reference.
    static const std::array<QString, 6> lines = {
        QStringLiteral("418 Linden Row"),
        QStringLiteral("Marlow Falls, OR 97000"),
        QStringLiteral("Tel. (555) 010-2400"),
        QStringLiteral("Fax (555) 010-2401"),
        QStringLiteral("www.velsmark.example"),
        QStringLiteral("info@velsmark.example"),
    };
    return lines;
}

frmAbout::frmAbout()
    : Form(QStringLiteral("frmAbout"))
{
    setWindowTitle(QStringLiteral("About The Velsmark ZiviRez"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setDesignSize(6510, 4320);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);

    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("The Velsmark ZiviRez"), Twips::rect(0, 135, 3705, 1860),
                   QColor(0x00, 0x00, 0xC0));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    styleLabel(Label1, 24, false, true);

    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("Version 3.0"), Twips::rect(3840, 1440, 2205, 330),
                   QColor(0xC0, 0x00, 0xC0));
    Label2->setAlignment(Qt::AlignCenter);
    styleLabel(Label2, 13.5, true, false);

    Label3 = label(this, QStringLiteral("Label3"), copyrightText(), Twips::rect(3600, 135, 1545, 780),
                   QColor(0x00, 0x80, 0x80));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    styleLabel(Label3, 8.25, true, false);

    Label4 = label(this, QStringLiteral("Label4"), creditsText(), Twips::rect(45, 2025, 6450, 240),
                   QColor(0x80, 0x00, 0x00));
    Label4->setAlignment(Qt::AlignCenter);

    // Twip tops of the six contact lines, one for each entry of contactLines() and in the same
    // order. The gaps of 240 inside a pair and larger gaps between pairs group the lines two by
    // two.
    static const double tops[6] = {2400, 2640, 3000, 3240, 3720, 3960};
    for (size_t i = 0; i < 6; ++i) {
        // The object names run from "Label5(0)" to "Label5(5)" and match the array index.
        Label5[i] = label(this, QStringLiteral("Label5(%1)").arg(i), contactLines()[i],
                          Twips::rect(600, tops[i], 1995, 255), Qt::black);
    }

    Image1 = new PictureBox(QStringLiteral("Image1"), this);
    Image1->setGeometry(Twips::rect(2640, 2280, 3720, 1710));
    // The logo file is looked up in the program's own folder.
    Image1->loadPicture(Paths::inProgramFolder(kLogoFile));

    SSCommand1 = new QPushButton(QStringLiteral("&OK"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    // Wide enough for its picture and caption side by side.
    SSCommand1->setGeometry(Twips::rect(5520, 135, 720, 870));
    SSCommand1->setIcon(Controls::standardPicture(this, QStyle::SP_DialogOkButton));
    // As the default button, OK is also pressed by Enter.
    SSCommand1->setDefault(true);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    // OK is the window's only way out: Escape presses it too.
    setEscapeButton(SSCommand1);
}

void frmAbout::Form_Load()
{
    Ui::setPointer(Ui::Pointer::Arrow);
    centreOnScreen();
}

void frmAbout::SSCommand1_Click()
{
    // Unloading goes through the navigator, which closes the window.
    Navigator::instance().unload(this);
}
