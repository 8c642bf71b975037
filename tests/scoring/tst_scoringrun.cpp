#include <QtTest>
class TestScoringRun : public QObject { Q_OBJECT };
QTEST_MAIN(TestScoringRun)
#include "tst_scoringrun.moc"
