/*
 * Tests the common-dialog wrapper against scripted dialogs and, in the last tests, against Qt's
 * real file dialog. init() installs a fresh ScriptedDialogs before each test, and cleanup()
 * removes it. The test queues answers on it and reads back the requests it recorded, then compares
 * both with the CommonDlg properties. Pure rules (nameFilters, readBack, bufferNeeded,
 * buildChooseFont, trimAtNull, onDiskName) are checked on their own through table-driven rows.
 */
#include "platform/CommonDlg.h"
#include "platform/SystemDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTreeView>

#include <memory>
#include <sys/stat.h>

using namespace CommonDlgRules;
using SystemDialogs::FileResult;
using SystemDialogs::FontSpec;
using SystemDialogs::ScriptedDialogs;

// Registers the Dialog enum with Qt's meta-type system so cancelMatrix_data can use it as a QTest
// column type.
Q_DECLARE_METATYPE(CommonDlgRules::Dialog)

class TestCommonDlg : public QObject {
    Q_OBJECT

    ScriptedDialogs* dialogs = nullptr;
    // Qt's file dialog keeps its list's columns in the user's settings from
    // one dialog to the next: the test's own.
    QTemporaryDir m_settings;

private slots:
    // Runs once before any test, so every QFileDialog built later reads and writes its saved state
    // in the temporary folder.
    void initTestCase()
    {
        // Both formats are redirected because the format Qt's file dialog picks for its settings
        // is not fixed by this test.
        for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(f, QSettings::UserScope, m_settings.path());
    }

    void init()
    {
        // The raw pointer is taken before ownership moves into SystemDialogs::install, so the test
        // can keep queuing answers and reading requests.
        auto d = std::make_unique<ScriptedDialogs>();
        dialogs = d.get();
        SystemDialogs::install(std::move(d));
    }
    // Installing nullptr drops the scripted instance, so no answers or requests carry over into
    // the next test.
    void cleanup() { SystemDialogs::install(nullptr); }

    // The two-part Filter string is description|pattern pairs, and Qt wants "description
    // (patterns)". "*.*" becomes "*", and ";" between patterns becomes a space. A trailing
    // description with no pattern is dropped. An empty pattern gives an empty list even though "A"
    // came before it.
    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("qt");
        const QStringList mdb{"*.mdb files (*.mdb)", "All Files (*)"};
        QTest::newRow("data files") << "*.mdb files|*.mdb|All Files|*.*" << mdb;
        QTest::newRow("blanks around the text") << "   *.mdb files|*.mdb|All Files|*.*  " << mdb;
        QTest::newRow("results files") << "*.r04 files|*.r04|All Files|*.*"
                                       << QStringList{"*.r04 files (*.r04)", "All Files (*)"};
        QTest::newRow("several patterns") << "Text|*.txt;*.csv" << QStringList{"Text (*.txt *.csv)"};
        QTest::newRow("description without pattern") << "Data|*.mdb|Lonely" << QStringList{"Data (*.mdb)"};
        QTest::newRow("empty pattern ends the list") << "A||B|*.b" << QStringList{};
        QTest::newRow("no filter") << "" << QStringList{};
    }

    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, qt);
        QCOMPARE(nameFilters(filter), qt);
    }

    // Worked example for the first row: "/home/ann/data/" is 15 characters, so the title starts at
    // 15, and "Group1." adds 7, so the extension starts at 22. Without an extension the offset is
    // the path length (9 for "/d/README"). A name ending in a dot gives 0.
    void readBack_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("extOffset");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("single file") << QStringList{"/home/ann/data/Group1.mdb"} << "/home/ann/data/Group1.mdb"
                                     << "Group1.mdb" << 15 << 22 << QStringList{"/home/ann/data", "Group1.mdb"};
        // A file in the root gives an empty folder entry as the first item of FileList.
        QTest::newRow("root folder") << QStringList{"/x.mdb"} << "/x.mdb" << "x.mdb" << 1 << 3
                                     << QStringList{"", "x.mdb"};
        QTest::newRow("no extension") << QStringList{"/d/README"} << "/d/README" << "README" << 3 << 9
                                      << QStringList{"/d", "README"};
        QTest::newRow("name ending in a dot") << QStringList{"/d/b."} << "/d/b." << "b." << 3 << 0
                                              << QStringList{"/d", "b."};
        // With several files, Filename and the offsets come from the first path, and FileList is
        // the shared folder followed by each name.
        QTest::newRow("several files") << QStringList{"/d/a.mdb", "/d/b.mdb"} << "/d/a.mdb" << "a.mdb" << 3 << 5
                                       << QStringList{"/d", "a.mdb", "b.mdb"};
    }

    void readBack()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, filename);
        QFETCH(QString, title);
        QFETCH(int, offset);
        QFETCH(int, extOffset);
        QFETCH(QStringList, list);
        const ReadBack r = CommonDlgRules::readBack(paths);
        QCOMPARE(r.Filename, filename);
        QCOMPARE(r.FileTitle, title);
        QCOMPARE(r.FileOffset, offset);
        QCOMPARE(r.FileExtOffset, extOffset);
        QCOMPARE(r.FileList, list);
    }

    // What the callers do: choose a data file.
    void openAsTheCallersDo()
    {
        // Queues the path the scripted open dialog will return, in a case different from the
        // filter's pattern.
        dialogs->chooseNext(QStringLiteral("/srv/zivi/Spring Group.MDB"));
        CommonDlg c;
        c.InitDir = QStringLiteral("/srv/zivi/");
        c.Filter = QStringLiteral("*.mdb files|*.mdb|All Files|*.*");
        // 4096 is 0x1000. After the call both the request and the returned Flags and OpenFlags
        // carry 0x81000, which is that bit plus 0x80000.
        c.Flags = 4096;
        c.CancelError = true;
        // An empty Result means no error was raised.
        QCOMPARE(c.ShowOpen(), CommonDlg::Result{});

        QCOMPARE(dialogs->fileRequests.size(), 1);
        const auto& rq = dialogs->fileRequests.first();
        QVERIFY(!rq.save);
        QCOMPARE(rq.initialDir, QStringLiteral("/srv/zivi/"));
        QCOMPARE(rq.nameFilters, (QStringList{"*.mdb files (*.mdb)", "All Files (*)"}));
        // With FilterIndex left at its default, the request asks for the first filter, index 0,
        // yet FilterIndex reads back as 1.
        QCOMPARE(rq.filterIndex, 0);
        QCOMPARE(rq.flags, 0x81000u);
        // No owner window is passed to the request in this case.
        QVERIFY(rq.owner == nullptr);

        QCOMPARE(c.Filename, QStringLiteral("/srv/zivi/Spring Group.MDB"));
        QCOMPARE(c.FileTitle, QStringLiteral("Spring Group.MDB"));
        QCOMPARE(c.FileList(), (QStringList{"/srv/zivi", "Spring Group.MDB"}));
        QCOMPARE(c.FilterIndex, 1);
        QCOMPARE(c.Flags, 0x81000);
        QCOMPARE(c.OpenFlags, 0x81000);
    }

    void saveSetsUpTheDialog()
    {
        dialogs->chooseNext(QStringLiteral("/tmp/out.TXT"), 1);
        CommonDlg c;
        c.DialogTitle = QStringLiteral("Save the list");
        c.Filename = QStringLiteral("list.txt");
        c.Filter = QStringLiteral("Text|*.txt|All Files|*.*");
        // FilterIndex is one-based on the CommonDlg side: 2 goes out as the request's zero-based 1
        // (checked below), and the returned index is mapped back the same way.
        c.FilterIndex = 2;
        c.DefaultExt = QStringLiteral("txt");
        // Flags for the save dialog come from OpenFlags here, and the request gets OFN_EXPLORER
        // added to them.
        c.OpenFlags = static_cast<std::int32_t>(CommonDlg::OFN_OVERWRITEPROMPT);
        QCOMPARE(c.ShowSave(), CommonDlg::Result{});
        const auto& rq = dialogs->fileRequests.first();
        QVERIFY(rq.save);
        QCOMPARE(rq.title, QStringLiteral("Save the list"));
        QCOMPARE(rq.initialName, QStringLiteral("list.txt"));
        QCOMPARE(rq.filterIndex, 1);
        QCOMPARE(rq.defaultSuffix, QStringLiteral("txt"));
        QCOMPARE(rq.flags, CommonDlg::OFN_OVERWRITEPROMPT | CommonDlg::OFN_EXPLORER);
        QCOMPARE(c.FilterIndex, 2);
        // The extension matches the default one without regard to case.
        QCOMPARE(c.Flags & static_cast<std::int32_t>(CommonDlg::OFN_EXTENSIONDIFFERENT), 0);
    }

    void extensionDifferent()
    {
        // The returned flags gain OFN_EXTENSIONDIFFERENT only when a default extension is given
        // and the chosen file's extension differs from it, compared without regard to case. An
        // empty default never sets it.
        QCOMPARE(returnedFlags(0, "mdb", "/a/b.txt"), CommonDlg::OFN_EXPLORER | CommonDlg::OFN_EXTENSIONDIFFERENT);
        QCOMPARE(returnedFlags(0, "mdb", "/a/b.MDB"), CommonDlg::OFN_EXPLORER);
        QCOMPARE(returnedFlags(0, "", "/a/b.txt"), CommonDlg::OFN_EXPLORER);
    }

    // With nothing queued, each scripted dialog is cancelled. The expected error is 0 for Open in
    // both rows, and 32755 for Save, Color and Font only when CancelError is set.
    void cancelMatrix_data()
    {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<bool>("cancelError");
        QTest::addColumn<int>("error"); // 0: none
        QTest::newRow("open, CancelError") << Dialog::Open << true << 0;
        QTest::newRow("open") << Dialog::Open << false << 0;
        QTest::newRow("save, CancelError") << Dialog::Save << true << 32755;
        QTest::newRow("save") << Dialog::Save << false << 0;
        QTest::newRow("colour, CancelError") << Dialog::Color << true << 32755;
        QTest::newRow("colour") << Dialog::Color << false << 0;
        QTest::newRow("font, CancelError") << Dialog::Font << true << 32755;
        QTest::newRow("font") << Dialog::Font << false << 0;
    }

    void cancelMatrix()
    {
        QFETCH(Dialog, dialog);
        QFETCH(bool, cancelError);
        QFETCH(int, error);
        CommonDlg c;
        c.CancelError = cancelError;
        c.Filename = QStringLiteral("before.mdb");
        c.Color = 0x123456;
        c.FontName = QStringLiteral("Before");
        CommonDlg::Result r;
        switch (dialog) {
        case Dialog::Open: r = c.ShowOpen(); break;
        case Dialog::Save: r = c.ShowSave(); break;
        case Dialog::Color: r = c.ShowColor(); break;
        case Dialog::Font: r = c.ShowFont(); break;
        }
        if (error == 0) {
            QVERIFY(!r);
        } else {
            QVERIFY(r);
            QCOMPARE(r->number, error);
            QCOMPARE(r->description, QStringLiteral("Cancel was selected."));
        }
        // Whatever the error, a cancel leaves every input property untouched and FileList empty.
        QCOMPARE(c.Filename, QStringLiteral("before.mdb"));
        QCOMPARE(c.Color, 0x123456);
        QCOMPARE(c.FontName, QStringLiteral("Before"));
        QVERIFY(c.FileList().isEmpty());
    }

    // A cancelled open on a fresh object also leaves Filename empty.
    void openCancelOnAFreshObjectLeavesFilenameEmpty()
    {
        CommonDlg c;
        c.CancelError = true;
        QVERIFY(!c.ShowOpen());
        QVERIFY(c.Filename.isEmpty());
    }

    // The first row needs the chosen path to exceed a 10-character buffer and yields 20476. The
    // second has the dialog fail, and the request's errorCode 0x3002 comes back as the error
    // number.
    void failures_data()
    {
        QTest::addColumn<int>("bufferSize");
        QTest::addColumn<bool>("dialogFails");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::newRow("buffer too small") << 10 << false << 20476
                                          << "Filename buffer is too small for the selected files.";
        QTest::newRow("dialog failure") << 20000 << true << 0x3002 << "Unexpected error.";
    }

    void failures()
    {
        QFETCH(int, bufferSize);
        QFETCH(bool, dialogFails);
        QFETCH(int, number);
        QFETCH(QString, description);
        FileResult r;
        r.status = dialogFails ? FileResult::Status::Failed : FileResult::Status::Chosen;
        r.paths << QStringLiteral("/home/ann/long name.mdb");
        // errorCode is set in both rows, but the expected number only shows it in the failing row.
        r.errorCode = 0x3002;
        dialogs->fileAnswers.enqueue(r);
        CommonDlg c;
        c.FileNameBufferSize = bufferSize;
        c.Filename = QStringLiteral("keep.mdb");
        const auto err = c.ShowOpen();
        QVERIFY(err);
        QCOMPARE(err->number, number);
        QCOMPARE(err->description, description);
        // On either failure the earlier Filename is kept and FileTitle stays empty.
        QCOMPARE(c.Filename, QStringLiteral("keep.mdb"));
        QCOMPARE(c.FileTitle, QString());
    }

    void bufferJustLargeEnough()
    {
        const QString path = QStringLiteral("/a/b.mdb"); // 8 characters and the NUL
        dialogs->chooseNext(path);
        CommonDlg c;
        // Nine characters hold the eight-character path plus its terminating NUL, so the choice is
        // accepted.
        c.FileNameBufferSize = 9;
        QVERIFY(!c.ShowOpen());
        QCOMPARE(c.Filename, path);
        // For several files: "/d" plus NUL is 3, each name plus NUL is 6, and one closing NUL
        // makes 16.
        QCOMPARE(bufferNeeded({"/d/a.mdb", "/d/b.mdb"}), 3 + 6 + 6 + 1);
    }

    // Height is the point size times dpi over 72, rounded and negated. For 10pt at 96 dpi, 13.33
    // gives -13. A half-point size first rounds to even: 12.5 to 12 gives -16, and 13.5 to 14
    // gives 18.67, so -19. A dpi of 0 gives height 0.
    void fontSetUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("script");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QByteArray>("face");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("weightOut");
        QTest::addColumn<int>("charSet");
        QTest::addColumn<int>("flagsOut");
        QTest::newRow("bold asks for 700") << "Arial" << 10.0f << true << 0 << 0 << 0 << 96 << QByteArray("Arial")
                                           << -13 << 700 << 0 << 0x43;
        QTest::newRow("regular asks for 400") << "Arial" << 12.0f << false << 0 << 0 << 0 << 96
                                              << QByteArray("Arial") << -16 << 400 << 0 << 0x43;
        // A nonzero FontWeight is used as is. Otherwise FontBold picks 700 and no bold picks 400.
        QTest::newRow("weight wins over bold") << "" << 12.0f << true << 300 << 0 << 0 << 96 << QByteArray() << -16
                                               << 300 << 0 << 0x43;
        QTest::newRow("half size rounds to even") << "" << 12.5f << false << 0 << 0 << 0 << 96 << QByteArray() << -16
                                                  << 400 << 0 << 0x43;
        QTest::newRow("13.5 rounds up, height rounds away") << "" << 13.5f << false << 0 << 0 << 0 << 96
                                                            << QByteArray() << -19 << 400 << 0 << 0x43;
        QTest::newRow("no screen") << "" << 10.0f << false << 0 << 0 << 0 << 0 << QByteArray() << 0 << 400 << 0
                                   << 0x43;
        // The face name is cut to 31 bytes.
        QTest::newRow("long face name cut to 31 bytes")
            << "Abcdefghijklmnopqrstuvwxyz0123456789" << 8.0f << false << 0 << 0 << 0 << 96
            << QByteArray("Abcdefghijklmnopqrstuvwxyz01234") << -11 << 400 << 0 << 0x43;
        // The accented letter takes more than one byte, so keeping it would pass 31 bytes. The cut
        // falls before it and leaves 30 bytes.
        QTest::newRow("face name never split inside a character")
            << QString(30, u'a') + QStringLiteral("\u00e9") << 8.0f << false << 0 << 0 << 0 << 96
            << QByteArray(30, 'a') << -11 << 400 << 0 << 0x43;
        // Scripts outside 0 to 255 go out as 0, and 161 is kept.
        QTest::newRow("script out of range") << "" << 10.0f << false << 0 << 300 << 0 << 96 << QByteArray() << -13
                                             << 400 << 0 << 0x43;
        QTest::newRow("script kept") << "" << 10.0f << false << 0 << 161 << 0 << 96 << QByteArray() << -13 << 400
                                     << 161 << 0x43;
        // Flag 0 gives 0x43, flag 1 gives 0x41, and 0x2000 gives 0x2043: the caller's bits are
        // kept and 0x40 is set in every row here.
        QTest::newRow("screen fonts only") << "" << 10.0f << false << 0 << 0 << 1 << 96 << QByteArray() << -13 << 400
                                           << 0 << 0x41;
        QTest::newRow("limit size kept") << "" << 10.0f << false << 0 << 0 << 0x2000 << 96 << QByteArray() << -13
                                         << 400 << 0 << 0x2043;
    }

    void fontSetUp()
    {
        QFETCH(QString, name);
        QFETCH(float, size);
        QFETCH(bool, bold);
        QFETCH(int, weight);
        QFETCH(int, script);
        QFETCH(int, flags);
        QFETCH(int, dpi);
        CommonDlg c;
        c.FontName = name;
        c.FontSize = size;
        c.FontBold = bold;
        c.FontWeight = weight;
        c.FontScript = script;
        c.FontFlags = flags;
        c.Min = 6;
        c.Max = 72;
        const FontSpec s = buildChooseFont(c, dpi);
        QTEST(s.faceName, "face");
        QTEST(s.height, "height");
        QTEST(s.weight, "weightOut");
        QTEST(s.charSet, "charSet");
        QTEST(static_cast<int>(s.flags), "flagsOut");
        QCOMPARE(s.sizeMin, 6);
        QCOMPARE(s.sizeMax, 72);
    }

    void fontReadBack_data()
    {
        QTest::addColumn<int>("tenths");
        QTest::addColumn<int>("fontType");
        QTest::addColumn<float>("size");
        QTest::addColumn<bool>("bold");
        // The size comes back from tenths of a point cut down to whole points (105 gives 10, 99
        // gives 9), so it does not round.
        QTest::newRow("10.5 points come back as 10") << 105 << 0x400 << 10.0f << false;
        // FontBold follows the returned fontType (0x100 and 0x300 give bold, 0x400 does not), not
        // the weight of 600, which is returned separately.
        QTest::newRow("bold type") << 120 << 0x100 << 12.0f << true;
        QTest::newRow("bold italic") << 99 << 0x300 << 9.0f << true;
    }

    void fontReadBack()
    {
        QFETCH(int, tenths);
        QFETCH(int, fontType);
        QFETCH(float, size);
        QFETCH(bool, bold);
        FontSpec chosen;
        // The face name carries a NUL with bytes after it. FontName must stop at the NUL.
        chosen.faceName = QByteArray("Serif\0junk", 10);
        chosen.pointSizeTenths = tenths;
        chosen.fontType = static_cast<std::uint32_t>(fontType);
        chosen.weight = 600;
        chosen.italic = true;
        chosen.underline = true;
        chosen.charSet = 7;
        chosen.color = 0xFF;
        chosen.style = QStringLiteral("Bold Italic");
        dialogs->fontAnswers.enqueue(chosen);
        CommonDlg c;
        QVERIFY(!c.ShowFont());
        QCOMPARE(c.FontName, QStringLiteral("Serif"));
        QCOMPARE(c.FontSize, size);
        QCOMPARE(c.FontBold, bold);
        QCOMPARE(c.FontWeight, 600);
        QVERIFY(c.FontItalic);
        QVERIFY(c.FontUnderline);
        // Strike-through was never set in the answer, so it reads back false.
        QVERIFY(!c.FontStrikeThrough);
        QCOMPARE(c.FontScript, 7);
        QCOMPARE(c.FontColor, 0xFF);
        QCOMPARE(c.FontStyle, QStringLiteral("Bold Italic"));
        QCOMPARE(c.FontType(), fontType);
    }

    void colour()
    {
        dialogs->colorAnswers.enqueue(0x00FF8000u);
        CommonDlg c;
        c.Color = 0x10;
        // A shorter list overwrites only its own leading entries, so after {9} the slots hold 9,
        // 2, 3 and then 0.
        c.setCustomColors({1, 2, 3});
        c.setCustomColors({9});
        QVERIFY(!c.ShowColor());
        // The request carries the Color set before the call, and the answer replaces it.
        QCOMPARE(dialogs->colorRequests, QList<std::uint32_t>{0x10});
        QCOMPARE(c.Color, 0x00FF8000);
        const auto custom = c.CustomColors();
        QCOMPARE(custom[0], 9);
        QCOMPARE(custom[1], 2);
        QCOMPARE(custom[2], 3);
        QCOMPARE(custom[3], 0);
    }

    void trimAtNullRule()
    {
        QCOMPARE(trimAtNull(QStringLiteral("abc")), QStringLiteral("abc"));
        // A NUL at the start gives an empty string, and a NUL in the middle cuts off everything
        // from it on.
        QCOMPARE(trimAtNull(QString(QChar(u'\0')) + "abc"), QString());
        QCOMPARE(trimAtNull(QStringLiteral("ab") + QChar(u'\0') + "c"), QStringLiteral("ab"));
    }

    // Qt's own dialog lists the data files whatever the case of their
    // extension, and "*.*" lists files without a dot too.
    void realDialogMatchesWithoutRegardToCase()
    {
        // Names in mixed case, one without any dot, check both the case-insensitive filter and "*"
        // matching dot-less names.
        QTemporaryDir dir;
        for (const char* name : {"SAMPLE.MDB", "group.mdb", "notes.txt", "README"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        SystemDialogs::FileRequest rq;
        rq.initialDir = dir.path();
        rq.nameFilters = nameFilters(QStringLiteral("*.mdb files|*.mdb|All Files|*.*"));
        rq.flags = CommonDlg::OFN_FILEMUSTEXIST;
        std::unique_ptr<QFileDialog> dlg(SystemDialogs::makeFileDialog(rq));
        // OFN_FILEMUSTEXIST turns into Qt's ExistingFile mode.
        QCOMPARE(dlg->fileMode(), QFileDialog::ExistingFile);
        auto* model = dlg->findChild<QFileSystemModel*>();
        QVERIFY(model);

        // Files that fail the current filter may still be listed but disabled, so only enabled
        // rows count as shown.
        auto listed = [&] {
            QStringList out;
            const QModelIndex root = model->index(dir.path());
            for (int i = 0; i < model->rowCount(root); ++i) {
                const QModelIndex ix = model->index(i, 0, root);
                if (model->flags(ix) & Qt::ItemIsEnabled)
                    out << model->fileName(ix);
            }
            out.sort(Qt::CaseInsensitive);
            return out;
        };
        // QTRY_COMPARE retries because the file system model fills its rows asynchronously.
        QTRY_COMPARE(listed(), (QStringList{"group.mdb", "SAMPLE.MDB"}));
        // Switching to the second filter, the "*" made from "*.*", must also list notes.txt and
        // README.
        dlg->selectNameFilter(rq.nameFilters.at(1));
        QTRY_COMPARE(listed(), (QStringList{"group.mdb", "notes.txt", "README", "SAMPLE.MDB"}));
    }

    // A typed name is taken as the file is spelled on disk.
    void typedNamesMatchWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("suffix");
        // "<dir>" is replaced in both columns by the temporary folder's path before the call.
        QTest::addColumn<QString>("taken"); // "<dir>/" stands for the folder
        QTest::newRow("another case") << "sample.mdb" << "" << "SAMPLE.MDB";
        QTest::newRow("as spelled") << "SAMPLE.MDB" << "" << "SAMPLE.MDB";
        // When two files differ only in case, the exact spelling is preferred.
        QTest::newRow("exact match beside another case") << "Twin.mdb" << "" << "Twin.mdb";
        // Each folder along the typed path is matched to its on-disk spelling too.
        QTest::newRow("in a folder") << "sub/DATA.mdb" << "" << "Sub/data.MDB";
        QTest::newRow("a whole path") << "<dir>/SUB/data.mdb" << "" << "<dir>/Sub/data.MDB";
        // A typed name without an extension is given the default suffix before matching.
        QTest::newRow("default suffix") << "sample" << "mdb" << "SAMPLE.MDB";
        // A name matching nothing, and an empty one, come back as typed.
        QTest::newRow("nothing of that name") << "other.mdb" << "" << "other.mdb";
        QTest::newRow("nothing typed") << "" << "" << "";
    }
    void typedNamesMatchWithoutRegardToCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, suffix);
        QFETCH(QString, taken);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Sub"));
        for (const char* name : {"SAMPLE.MDB", "Twin.mdb", "TWIN.MDB", "Sub/data.MDB"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        typed.replace("<dir>", dir.path());
        taken.replace("<dir>", dir.path());
        QCOMPARE(SystemDialogs::onDiskName(dir.path(), typed, suffix), taken);
    }

    // The real dialog: Open on a name typed in another case takes the
    // file; the size, type and date columns are as wide as what they show.
    void realDialogTakesTypedNameAndShowsWholeColumns()
    {
        QTemporaryDir dir;
        {
            QFile f(dir.filePath("SAMPLE.MDB"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A file of some 40 KB gives the size column a value that is wider than an empty cell.
            f.write(QByteArray(40 * 1024 + 17, 'x'));
        }
        SystemDialogs::FileRequest rq;
        rq.initialDir = dir.path();
        rq.nameFilters = nameFilters(QStringLiteral("*.mdb files|*.mdb|All Files|*.*"));
        rq.flags = CommonDlg::OFN_FILEMUSTEXIST;
        std::unique_ptr<QFileDialog> dlg(SystemDialogs::makeFileDialog(rq));
        dlg->show();
        auto* list = dlg->findChild<QTreeView*>("treeView");
        QVERIFY(list);
        // Waits until the model has listed the one file, so column widths are judged against real
        // contents.
        QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 1);
        // sizeHintForColumn is called through the QAbstractItemView base, where it is public,
        // since QTreeView redeclares it as protected.
        const QAbstractItemView* view = list;
        // Column 0, the name, is skipped. The header text names the failing column in the message.
        for (int c = 1; c < list->header()->count(); ++c)
            QTRY_VERIFY2(list->header()->sectionSize(c) >= view->sizeHintForColumn(c),
                         qPrintable(list->model()->headerData(c, Qt::Horizontal).toString()));

        auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText("sample.mdb");
        // A "not found" warning would wait for an answer: it is closed, and
        // the dialog then stays without a choice.
        QTimer::singleShot(0, [] {
            if (auto* warning = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                warning->reject();
        });
        QTest::keyClick(name, Qt::Key_Return);
        // The name typed in lower case is accepted, and the selection uses the on-disk spelling.
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(dlg->selectedFiles(), QStringList{QDir(dir.path()).filePath("SAMPLE.MDB")});
    }

    // What stands in the folder under a typed name is handed on for the
    // caller to judge, a link whose target is gone too; a name that names
    // nothing is not.
    void realDialogTakesWhatStandsUnderTheName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a link whose target is gone") << "SAMPLE.MDB" << true;
        QTest::newRow("a pipe") << "Pipe.mdb" << true;
        QTest::newRow("nothing of that name") << "Other.mdb" << false;
    }
    void realDialogTakesWhatStandsUnderTheName()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        // SAMPLE.MDB is made a link to gone.mdb, which does not exist.
        QVERIFY(QFile::link(dir.filePath("gone.mdb"), dir.filePath("SAMPLE.MDB")));
        // A named pipe under a .mdb name checks that something other than a regular file is handed
        // on as well.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("Pipe.mdb")).constData(), 0600), 0);
        SystemDialogs::FileRequest rq;
        rq.initialDir = dir.path();
        // No name filters are set here, so the folder's entries are not filtered.
        rq.flags = CommonDlg::OFN_FILEMUSTEXIST;
        std::unique_ptr<QFileDialog> dlg(SystemDialogs::makeFileDialog(rq));
        dlg->show();
        auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(typed);
        // A "not found" warning would wait for an answer: it is closed.
        QTimer::singleShot(0, [] {
            if (auto* warning = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                warning->reject();
        });
        QTest::keyClick(name, Qt::Key_Return);
        // Only names with something standing under them in the folder end the dialog accepted, and
        // then selectedFiles gives that exact path.
        QCOMPARE(dlg->result() == QDialog::Accepted, taken);
        if (taken)
            QCOMPARE(dlg->selectedFiles(), QStringList{dir.filePath(typed)});
    }
};

// Builds main() for this test class, including the QApplication that the widget tests need.
QTEST_MAIN(TestCommonDlg)
#include "tst_CommonDlg.moc"
