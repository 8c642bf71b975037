#pragma once
// An image control: shows a picture file stretched to its size, and, as a
// picture button, reports mouse down, mouse up and click (a release over
// the control after a press on it).
#include <QLabel>
#include <QString>

class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(const QString& objectName, QWidget* parent = nullptr);

    // Loads a picture file, stretched to the control. A missing or
    // unreadable file leaves the current picture and returns false.
    bool loadPicture(const QString& path);
    QString picturePath() const { return m_path; }

signals:
    void mouseDown();
    void mouseUp();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_path;
    bool m_pressed = false;
};
