#pragma once
// A record navigator: first, previous, next and last buttons around a
// caption. It only asks to move; the window decides and moves its rows.
#include <QFrame>

class QLabel;
class QToolButton;

class RecordNavigator : public QFrame {
    Q_OBJECT
public:
    // The navigator's move codes: a move to another row carries the code of
    // the button pressed; a press that stays on the same row carries kNone.
    enum Move { First = 3, Previous = 4, Next = 5, Last = 6 };
    static constexpr int kNone = 0;

    explicit RecordNavigator(QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& text);

    QToolButton* button(Move m) const;

signals:
    void moveRequested(int move);

private:
    QLabel* m_caption = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
};
