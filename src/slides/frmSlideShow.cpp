/*
 * Builds its deck from the current selection when loaded, renders the current row into an image
 * sized to the window, and paints that image centred on black. m_index walks the positions of
 * m_deck.rows(). Stepping past the last slide, Escape, the close box and reject all lead to
 * endShow, which m_ended guards so the window unloads once and the missing-files message shows
 * once. A deck that failed, or that has no rows, unloads the window straight from Form_Load.
 */
#include "slides/frmSlideShow.h"

#include "platform/Navigator.h"
#include "platform/Ui.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

frmSlideShow::frmSlideShow()
    : Form(QStringLiteral("frmSlideShow"))
{
    setWindowTitle(QStringLiteral("Introductory Overheads/Handouts"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void frmSlideShow::Form_Load()
{
    m_deck = SlideDeck::fromSelection();
    // A load error is reported as the deck's error; an empty deck reports its missing files, and
    // shows no message when that text is empty. m_ended is set before unloading so a later endShow
    // does nothing.
    if (m_deck.failed() || m_deck.rows().isEmpty()) {
        const QString why = m_deck.failed() ? m_deck.error() : m_deck.missingText();
        m_ended = true;
        Navigator::instance().unload(this);
        if (!why.isEmpty())
            Ui::message(why, Ui::Buttons::Ok, Ui::Icon::Critical);
        return;
    }
    // The whole screen, also where no window manager makes it full screen.
    if (const QScreen* s = screen())
        setGeometry(s->geometry());
    setWindowState(Qt::WindowFullScreen);
    renderCurrent();
}

void frmSlideShow::Form_Resize()
{
    renderCurrent();
}

int frmSlideShow::currentRow() const
{
    // QList::value gives 0 for an index out of range, so an empty deck yields row 0 rather than a
    // crash.
    return m_deck.rows().value(m_index);
}

void frmSlideShow::renderCurrent()
{
    if (m_deck.rows().isEmpty())
        return;
    // Rendered at physical pixels and then tagged with the ratio, so paintEvent's
    // deviceIndependentSize is back in window units; a 1280×1024 window at ratio 2 renders
    // 2560×2048.
    const qreal ratio = devicePixelRatioF();
    m_image = m_deck.render(currentRow(), size() * ratio);
    m_image.setDevicePixelRatio(ratio);
    update();
}

void frmSlideShow::nextSlide()
{
    // With three rows, a step from index 2 finds 3 >= 3 and ends the show instead of moving.
    if (m_index + 1 >= m_deck.rows().size()) {
        endShow();
        return;
    }
    ++m_index;
    renderCurrent();
}

void frmSlideShow::previousSlide()
{
    if (m_index == 0)
        return;
    --m_index;
    renderCurrent();
}

void frmSlideShow::endShow()
{
    if (m_ended)
        return;
    m_ended = true;
    // The text is taken before unloading; the message appears only after the window has gone.
    const QString missing = m_deck.missingText();
    Navigator::instance().unload(this);
    if (!missing.isEmpty())
        Ui::message(missing, Ui::Buttons::Ok, Ui::Icon::Exclamation);
}

void frmSlideShow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_image.isNull())
        return;
    // Centred: a 1000-unit-wide image in a 1280-wide window is drawn at x = 140.
    const QSizeF s = m_image.deviceIndependentSize();
    p.drawImage(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), m_image);
}

void frmSlideShow::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        endShow();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        nextSlide();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Backspace:
        previousSlide();
        return;
    default:
        Form::keyPressEvent(e);
    }
}

void frmSlideShow::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        nextSlide();
    else if (e->button() == Qt::RightButton)
        previousSlide();
}

void frmSlideShow::closeEvent(QCloseEvent* e)
{
    // The close is refused here; the window goes only through endShow's unload.
    e->ignore();
    endShow();
}

void frmSlideShow::reject()
{
    endShow();
}
