#include "platform/Form.h"

#include "platform/AccessibleButtons.h"
#include "platform/ButtonKeys.h"
#include "platform/Navigator.h"
#include "platform/TabKeys.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

Form::Form(const QString& formName, QWidget* parent)
    : QDialog(parent)
    , m_formName(formName)
{
    setObjectName(formName);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Made with the first window, for all the program's lists, grids and
    // buttons.
    TabKeys::install();
    ButtonKeys::install();
    AccessibleButtons::install();
}

void Form::centreOnScreen()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect avail = s->availableGeometry();
    move(avail.left() + (avail.width() - width()) / 2, avail.top() + (avail.height() - height()) / 2);
}

void Form::setDesignSize(double widthTwips, double heightTwips)
{
    setFixedSize(Twips::toPx(widthTwips), Twips::toPx(heightTwips, Twips::kPerPixelY));
}

void Form::closeEvent(QCloseEvent* e)
{
    e->ignore();
    Navigator::instance().unload(this);
}

void Form::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

void Form::reject()
{
    // A window without a Cancel or Exit button of its own (the main window,
    // the browser) keeps its place on Escape.
    if (m_escapeButton && m_escapeButton->isVisibleTo(this) && m_escapeButton->isEnabled())
        m_escapeButton->click();
}
