// The numberings that describe one thing, and their conversions.
#include "shared/CodeTables.h"
#include "shared/Global.h"
#include "shared/PrintRequestRest.h"

#include <QtTest>

class TestCodeTables : public QObject {
    Q_OBJECT
private slots:
    // Each of the three where-to-print codes maps to one destination and back again.
    void wherePrintAndDestination_data()
    {
        QTest::addColumn<int>("wherePrint");
        QTest::addColumn<int>("destination");
        QTest::newRow("printer") << 1 << int(ReportDestination::Printer);
        QTest::newRow("screen") << 2 << int(ReportDestination::Preview);
        QTest::newRow("text file") << 3 << int(ReportDestination::TextFile);
    }
    void wherePrintAndDestination()
    {
        QFETCH(int, wherePrint);
        QFETCH(int, destination);
        const auto d = CodeTables::destinationFromWherePrint(wherePrint);
        QCOMPARE(int(d), destination);
        QCOMPARE(CodeTables::wherePrintFromDestination(d), wherePrint);
    }
    // The mapping is not one to one: 0 falls back to the screen preview, and Export has no
    // where-to-print code, so it maps to 0.
    void unknownWherePrintIsTheScreen()
    {
        QCOMPARE(CodeTables::destinationFromWherePrint(0), ReportDestination::Preview);
        QCOMPARE(CodeTables::wherePrintFromDestination(ReportDestination::Export), 0);
    }

    // The two numberings agree on 1 to 3 and 6 but differ elsewhere: whatPrint 4 is audience 7, 5
    // is audience 4 and 7 is audience 8.
    void whatPrintAndAudience_data()
    {
        QTest::addColumn<int>("whatPrint");
        QTest::addColumn<int>("audience");
        QTest::newRow("individual") << 1 << 1;
        QTest::newRow("group") << 2 << 2;
        QTest::newRow("company") << 3 << 3;
        QTest::newRow("selected individuals") << 4 << 7;
        QTest::newRow("everyone") << 5 << 4;
        QTest::newRow("selected groups") << 6 << 6;
        QTest::newRow("query builder") << 7 << 8;
    }
    void whatPrintAndAudience()
    {
        QFETCH(int, whatPrint);
        QFETCH(int, audience);
        QCOMPARE(int(CodeTables::audienceFromWhatPrint(whatPrint)), audience);
        QCOMPARE(CodeTables::whatPrintFromAudience(AudienceCode(audience)), whatPrint);
    }
    // Codes outside 1 to 7 have no audience, and DateRange has no whatPrint code.
    void outOfRangeWhatPrint()
    {
        QCOMPARE(CodeTables::audienceFromWhatPrint(0), AudienceCode::None);
        QCOMPARE(CodeTables::audienceFromWhatPrint(8), AudienceCode::None);
        QCOMPARE(CodeTables::whatPrintFromAudience(AudienceCode::DateRange), 0);
    }

    // Batch kinds and chooser ids agree except couples and study, which swap 5 and 6; each chooser
    // also names the window it opens.
    void batchAndChooser_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("chooser");
        QTest::addColumn<QString>("window");
        QTest::newRow("reports") << 1 << 1 << "frmMultipleChooser";
        QTest::newRow("handouts") << 2 << 2 << "frmHandoutChooser";
        QTest::newRow("tips") << 3 << 3 << "frmTipChooser";
        QTest::newRow("workshop") << 4 << 4 << "frmWorkshop";
        QTest::newRow("couples") << 5 << 6 << "frmCounselling";
        QTest::newRow("study") << 6 << 5 << "frmDalvStudy";
        QTest::newRow("workplace") << 7 << 7 << "frmWorkRelationships";
    }
    void batchAndChooser()
    {
        QFETCH(int, kind);
        QFETCH(int, chooser);
        QFETCH(QString, window);
        QCOMPARE(int(CodeTables::chooserForBatch(BatchKind(kind))), chooser);
        QCOMPARE(CodeTables::batchForChooser(ChooserId(chooser)), std::optional<BatchKind>(BatchKind(kind)));
        QCOMPARE(CodeTables::chooserWindow(ChooserId(chooser)), window);
    }
    // Single reports and workshop groups run without a chooser; looking up None gives no batch
    // kind and an empty window name.
    void batchesWithoutChooser()
    {
        QCOMPARE(CodeTables::chooserForBatch(BatchKind::Single), ChooserId::None);
        QCOMPARE(CodeTables::chooserForBatch(BatchKind::WorkshopGroups), ChooserId::None);
        QCOMPARE(CodeTables::batchForChooser(ChooserId::None), std::optional<BatchKind>());
        QVERIFY(CodeTables::chooserWindow(ChooserId::None).isEmpty());
    }

    // The flags use -1 for true: only an exact upper-case G clears both, only M sets formM alone,
    // and any other text, lower case and empty included, sets both.
    void formKind_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("formM");
        QTest::addColumn<bool>("third");
        QTest::newRow("G") << "G" << false << false;
        QTest::newRow("M") << "M" << true << false;
        QTest::newRow("C") << "C" << true << true;
        QTest::newRow("lower m is the third kind") << "m" << true << true;
        QTest::newRow("lower g is the third kind") << "g" << true << true;
        QTest::newRow("empty") << "" << true << true;
    }
    void formKind()
    {
        QFETCH(QString, text);
        QFETCH(bool, formM);
        QFETCH(bool, third);
        const auto flags = CodeTables::flagsOf(CodeTables::formKindOf(text));
        QCOMPARE(flags.formMPeople == -1, formM);
        QCOMPARE(flags.thirdFormGroup == -1, third);
    }

    // The 16 indexes follow the alphabetical order of their names, each name leads back to its
    // index, and the lookup is case sensitive, so "enfj" finds nothing.
    void typeIndexIsAlphabetical()
    {
        QCOMPARE(CodeTables::typeName(TypeIndex::ENFJ), QString("ENFJ"));
        QCOMPARE(CodeTables::typeName(TypeIndex::ISTP), QString("ISTP"));
        QString previous;
        for (int i = 0; i < 16; ++i) {
            const QString name = CodeTables::typeName(TypeIndex(i));
            QVERIFY(name > previous);
            QCOMPARE(CodeTables::typeIndexOf(name), std::optional<TypeIndex>(TypeIndex(i)));
            previous = name;
        }
        QCOMPARE(CodeTables::typeIndexOf("enfj"), std::optional<TypeIndex>());
    }

    // Values planted in several groups of globals; reset returns each to its start, and 40000
    // shows the group id is not cut to 16 bits.
    void resetReturnsToStart()
    {
        Global::request.gChoiceCode = 50;
        Global::slides.gIntroSlides[3][0] = "1";
        Global::copy.gCopyPersonMode = true;
        Global::group.gGroupId = 40000; // beyond 16 bits, kept whole
        QCOMPARE(Global::group.gGroupId, 40000);
        Global::reset();
        QCOMPARE(Global::request.gChoiceCode, 0);
        QVERIFY(Global::slides.gIntroSlides[3][0].isEmpty());
        QVERIFY(!Global::copy.gCopyPersonMode);
        QCOMPARE(Global::group.gGroupId, 0);
    }

    // A job ends at rest; closing the print dialog also clears the single
    // report and the day designs; nothing else of the request is touched.
    void printRequestRest()
    {
        Global::reset();
        auto& r = Global::request;
        // The initializer fills the request's fields in declaration order; the checks below show
        // which of them each step clears.
        r = {7, 2, 1, 1, 40000, QStringLiteral("Acme"), 1, 1, QStringLiteral("Sub")};
        Global::group.gGroupId = 3;
        Global::choosers.gPrintTypeTable = 1;
        // Ending a job clears audience, batch kind and chooser id but does not yet reach rest, and
        // the choice code survives.
        PrintRequestRest::endJob();
        QCOMPARE(r.gAudience, 0);
        QCOMPARE(r.gBatchKind, 0);
        QCOMPARE(r.gChooserId, 0);
        QCOMPARE(r.gChoiceCode, 7);
        QVERIFY(!PrintRequestRest::atRest());
        // Closing the print dialog completes rest, while part id, company, subtitle and the group
        // and chooser globals keep their values.
        PrintRequestRest::printDialogClosed();
        QVERIFY(PrintRequestRest::atRest());
        QCOMPARE(r.gPartId, 40000);
        QCOMPARE(r.gPrintCompany, QStringLiteral("Acme"));
        QCOMPARE(r.gReportSubtitle, QStringLiteral("Sub"));
        QCOMPARE(Global::group.gGroupId, 3);
        QCOMPARE(Global::choosers.gPrintTypeTable, 1);
    }
};

QTEST_MAIN(TestCodeTables)
#include "tst_codetables.moc"
