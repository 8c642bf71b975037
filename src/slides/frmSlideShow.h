#pragma once
// The chosen slides full screen on black, one at a time, each as large as
// the screen allows. The next slide comes with a click or Right, Down,
// Page Down, Space or Enter; the one before with a right click or Left,
// Up, Page Up or Backspace. Escape, or a step past the last slide, ends
// the show.
#include "platform/Form.h"
#include "slides/SlideDeck.h"

#include <QImage>

class frmSlideShow : public Form {
    Q_OBJECT
public:
    frmSlideShow();

    void Form_Load() override;
    void Form_Resize() override;

    void nextSlide();
    void previousSlide();
    void endShow();

    const SlideDeck& deck() const { return m_deck; }
    // The row shown (1 to 19).
    int currentRow() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void renderCurrent();

    SlideDeck m_deck;
    int m_index = 0;
    QImage m_image;
    bool m_ended = false;
};
