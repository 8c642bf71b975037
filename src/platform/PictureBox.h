#pragma once
// An image control: shows a picture file stretched to its size, and, as a
// picture button, reports mouse down, mouse up and click (a release over
// the control after a press on it).
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QList>
#include <QWidget>

#include <future>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QString& objectName, QWidget* parent = nullptr);

    // Loads a picture file. A missing or unreadable file leaves the current
    // picture and returns false. A file is decoded once per program run and
    // scaled once to each size it is shown at, when it is first drawn at
    // that size (a picture button swaps two pictures at every press).
    bool loadPicture(const QString& path);
    QString picturePath() const;

    // Makes pictures ready for the controls that will load them, so that a
    // window's first showing need not wait for them while the rest of it is
    // made: each at the size it will be shown at, if that is known, else at
    // its own. A picture kept from an earlier run (PictureCache) is taken as
    // it is; the others are decoded and scaled in turn on one other thread,
    // then kept for the next run. A control loading one of the paths takes
    // the picture when it is first drawn; a file that exists but cannot be
    // read then leaves the control as it was.
    struct Request {
        QString path;
        QSize shownAt;
    };
    static void readAhead(const QList<Request>& pictures);

    struct Ahead {
        QImage picture; // null when the file could not be read
        bool ownSize = false;
    };

    // A box marked Qt::WA_OpaquePaintEvent fills what its picture leaves
    // uncovered with its palette's window colour, so that the widgets under
    // it need not be drawn.

    // Stretched to the control (the default) or shown at its own size.
    void setStretched(bool stretched);

    // The picture as it is drawn at the control's present size; null when
    // there is none.
    QPixmap shownPicture() const;

signals:
    void mouseDown();
    void mouseUp();
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void takeAhead() const;
    QSize ownSize() const;

    mutable QString m_path;
    // The decoded file, read only when the picture is wanted at a size that
    // is not ready (a picture read ahead is ready at one size).
    mutable QImage m_source;
    mutable QSize m_ownSize;
    mutable std::shared_future<Ahead> m_ahead;
    mutable QString m_aheadPath;
    bool m_stretched = true;
    bool m_pressed = false;
};
