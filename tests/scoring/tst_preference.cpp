// The letter, preference score and inconsistency value of one scale.
#include "scoring/Preference.h"

#include <QtTest>

using Scoring::ComputePreference;
using Scoring::Form;

// Each row runs ComputePreference on kScales[0], whose letters the rows expect to be E and I;
// lettersOfEachScale covers all four scales.
class TestPreference : public QObject {
    Q_OBJECT
private slots:
    void compute_data()
    {
        QTest::addColumn<bool>("formM");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("wa");
        QTest::addColumn<int>("wb");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("inconsistency");
        // Form G scores are odd: 2|a-b|-1 for the first pole, +1 for the second.
        QTest::newRow("G first pole") << false << 20 << 5 << 4 << 1 << "E" << 29 << 0;
        // The second pole scores 2|a-b|+1: 20 and 5 differ by 15, so 2*15+1=31.
        QTest::newRow("G second pole") << false << 5 << 20 << 0 << 0 << "I" << 31 << 0;
        // A raw tie goes to the second pole on both forms: 2*0+1=1 on Form G, and the tied count 9
        // on Form M.
        QTest::newRow("G tie") << false << 12 << 12 << 0 << 0 << "I" << 1 << 0;
        QTest::newRow("G all first") << false << 26 << 0 << 4 << 1 << "E" << 51 << 0;
        QTest::newRow("G all second") << false << 0 << 28 << 0 << 0 << "I" << 57 << 0;
        // Form M: the winning pole's count.
        QTest::newRow("M first pole") << true << 15 << 6 << 3 << 0 << "E" << 15 << 0;
        QTest::newRow("M tie") << true << 9 << 9 << 0 << 0 << "I" << 9 << 0;
        QTest::newRow("M all second") << true << 0 << 21 << 0 << 0 << "I" << 21 << 0;
        // Inconsistency, Form G.
        QTest::newRow("G incons first, wb>wa") << false << 20 << 5 << 2 << 5 << "E" << 29 << 7;
        QTest::newRow("G incons first, no word pairs") << false << 20 << 5 << 0 << 0 << "E" << 29 << 1;
        // When the second pole wins on Form G, the rows expect 2(wa-wb)-1 if wa>wb and 0
        // otherwise: 2*(5-2)-1=5, and equal pairs give 0.
        QTest::newRow("G incons second, wa>wb") << false << 5 << 20 << 5 << 2 << "I" << 31 << 5;
        QTest::newRow("G incons second, equal") << false << 5 << 20 << 3 << 3 << "I" << 31 << 0;
        QTest::newRow("G raw tie, word pairs first") << false << 10 << 10 << 4 << 1 << "I" << 1 << 5;
        // Inconsistency, Form M.
        QTest::newRow("M incons first, wb>wa") << true << 15 << 6 << 2 << 4 << "E" << 15 << 4;
        QTest::newRow("M incons first, equal") << true << 15 << 6 << 3 << 3 << "E" << 15 << 3;
        QTest::newRow("M incons first, none") << true << 15 << 6 << 0 << 0 << "E" << 15 << 0;
        QTest::newRow("M incons second, wa>wb") << true << 6 << 15 << 4 << 2 << "I" << 15 << 4;
        QTest::newRow("M incons second, equal") << true << 6 << 15 << 3 << 3 << "I" << 15 << 0;
    }
    void compute()
    {
        QFETCH(bool, formM);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, wa);
        QFETCH(int, wb);
        QFETCH(QString, letter);
        QFETCH(int, score);
        QFETCH(int, inconsistency);
        const auto p = ComputePreference(formM ? Form::M : Form::G, Scoring::kScales[0], a, b, wa, wb);
        QCOMPARE(QString(p.letter), letter);
        QCOMPARE(p.score, score);
        QCOMPARE(p.inconsistency, inconsistency);
    }

    void lettersOfEachScale()
    {
        const QString first = "ESTJ", second = "INFP";
        for (int s = 0; s < 4; ++s) {
            // Form G at 3 to 1 gives each scale's first letter from "ESTJ"; Form M at 1 to 1 is a
            // tie, so it gives the second letter from "INFP".
            QCOMPARE(ComputePreference(Form::G, Scoring::kScales[s], 3, 1, 0, 0).letter, first[s]);
            QCOMPARE(ComputePreference(Form::M, Scoring::kScales[s], 1, 1, 0, 0).letter, second[s]);
        }
    }
};

QTEST_MAIN(TestPreference)
#include "tst_preference.moc"
