/*
 * An empty test case whose only slot does nothing, built as its own test program.
 */
#include <QTest>
class T : public QObject { Q_OBJECT
private slots:
 void none() {}
};
QTEST_MAIN(T)
#include "tst_CommonDlg.moc"
