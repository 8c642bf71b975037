/*
 * Drives the frmDefaults dialog through Navigator and checks what it shows, and what its OK button
 * writes to SettingsStore and to the Global::defaults mirror. Each test builds a TestEnv and seeds
 * the store where it needs to. It then opens the dialog modally through open() and acts on its
 * controls or buttons. Last, it inspects the store, the mirror, and the boxes, beeps and started
 * programs that the test environment recorded. roundTrip is table-driven: a seeded store, the
 * expected ticked controls and cutoff text, and the expected written store, followed by a fresh
 * ProgramSettings::readAtStartup to show the values survive a restart.
 */
#include "app/AppWindows.h"
#include "app/MenuCatalogue.h"
#include "app/ProgramSettings.h"
#include "app/frmDefaults.h"
#include "output/OutputWindows.h"
#include "output/frmHowManyPrint.h"
#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "shared/Global.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QTest>

using Store = QMap<QString, QString>;
// QTest::addColumn and QFETCH can carry only registered metatypes, so Store must be declared
// before the _data slots use it as a column type.
Q_DECLARE_METATYPE(Store)

namespace {

// "Key=Value|Key=Value"; a key without "=" is stored empty.
Store parse(const QString& text)
{
    Store s;
    // SkipEmptyParts drops the pieces left by doubled or trailing bars, so an empty text yields an
    // empty Store.
    for (const QString& part : text.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        // insert replaces an earlier value, so a repeated key keeps the last one:
        // "WhatPrint=abc|…|WhatPrint=9" stores 9. Only the first "=" splits, so "A=b=c" maps A to
        // "b=c".
        s.insert(eq < 0 ? part : part.left(eq), eq < 0 ? QString() : part.mid(eq + 1));
    }
    return s;
}

// The full set of keys OK must write. roundTrip checks that each key exists and that the store
// holds exactly this many keys afterwards, so OK writes nothing else.
const QStringList kSeventeen = {
    QStringLiteral("WherePrint"),     QStringLiteral("WhatPrint"),   QStringLiteral("WhichPrint"),
    QStringLiteral("SoundOn"),        QStringLiteral("ClosePrint"),  QStringLiteral("WhoAmI"),
    QStringLiteral("DefaultForm"),    QStringLiteral("CutOff"),      QStringLiteral("PPViewLocation"),
    QStringLiteral("WViewLocation"),  QStringLiteral("DataPath"),    QStringLiteral("UseWordViewer"),
    QStringLiteral("UseWP"),          QStringLiteral("UsePPViewer"), QStringLiteral("PrintTemperament"),
    QStringLiteral("Title"),          QStringLiteral("Suffix")};

// Every selected option and ticked box of the dialog, by name.
QStringList chosenControls(frmDefaults* f)
{
    QStringList out;
    for (auto* o : f->findChildren<QRadioButton*>())
        if (o->isChecked())
            out << o->objectName();
    for (auto* c : f->findChildren<QCheckBox*>())
        if (c->isChecked())
            out << c->objectName();
    // Sorted so the comparison with the tables' alphabetical lists does not depend on the order in
    // which findChildren returns the controls.
    out.sort();
    return out;
}

// Field-by-field equality of the mirror, used after leaving without OK to show that nothing in it
// changed.
bool sameMirror(const Global::ProgramDefaults& a, const Global::ProgramDefaults& b)
{
    return a.gWherePrint == b.gWherePrint && a.gWhatPrint == b.gWhatPrint && a.gWhichPrint == b.gWhichPrint &&
           a.gSoundOn == b.gSoundOn && a.gClosePrint == b.gClosePrint && a.gWhoAmI == b.gWhoAmI &&
           a.gDefaultForm == b.gDefaultForm && a.gCutOff == b.gCutOff && a.gPPViewLocation == b.gPPViewLocation &&
           a.gWViewLocation == b.gWViewLocation && a.gDataPath == b.gDataPath && a.gUseWP == b.gUseWP &&
           a.gUsePPViewer == b.gUsePPViewer && a.gUseWordViewer == b.gUseWordViewer &&
           a.gPrintTemperament == b.gPrintTemperament;
}

} // namespace

// Each private slot is a test. QTest runs them in declaration order, and each _data slot feeds
// rows to the slot of the same name without the suffix.
class TestFrmDefaults : public QObject {
    Q_OBJECT

    frmDefaults* open()
    {
        // showModal returns while the dialog is still loaded, so tests can act on it. The cast
        // yields null if the loaded window is not a frmDefaults, and callers QVERIFY that.
        Navigator::instance().showModal(QStringLiteral("frmDefaults"));
        return qobject_cast<frmDefaults*>(Navigator::instance().loaded(QStringLiteral("frmDefaults")));
    }
    static void store(const Store& s)
    {
        // Every value is written as text, so a test can seed malformed entries such as "abc" or an
        // empty ClosePrint.
        for (auto it = s.cbegin(); it != s.cend(); ++it)
            SettingsStore::write(it.key(), it.value());
    }

private slots:
    // Registers the windows Navigator opens by name. Every later open() depends on it.
    void initTestCase() { AppWindows::registerAll(); }

    void menuOpensTheDialog()
    {
        TestEnv env;
        // Dispatches only the entry whose control is mnuDefaults. If none matches, f stays null
        // and the next check fails.
        for (const MenuEntry& e : MenuCatalogue::entries())
            if (QByteArray(e.control) == "mnuDefaults")
                MenuCatalogue::dispatch(e);
        auto* f = Navigator::instance().loaded(QStringLiteral("frmDefaults"));
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Set Program Defaults"));
        // The menu must open the dialog modally, which is the mode of the latest request Navigator
        // recorded.
        QCOMPARE(Navigator::instance().requests().last().mode, Navigator::Mode::Modal);
    }

    void roundTrip_data()
    {
        QTest::addColumn<Store>("stored");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("cutOffBox");
        QTest::addColumn<Store>("written");

        // Computed once here so every row compares against the same default viewer folders.
        const QString pp = ProgramSettings::defaultPPViewLocation();
        const QString wv = ProgramSettings::defaultWViewLocation();
        // The program folder is known only once the test's TestEnv stands.
        const QString dp = QStringLiteral("<program folder>");

        // With nothing stored, the dialog falls back to its own defaults: screen, group, printer
        // by default, form M, cutoff 18, and an empty "Prepared By".
        QTest::newRow("empty store: dialog defaults")
            << Store{} << QStringList{"chkClosePrint", "optDefault", "optGroup", "optM", "optScreen"} << "18"
            << parse("WherePrint=2|WhatPrint=2|WhichPrint=1|SoundOn=0|ClosePrint=1|WhoAmI|DefaultForm=M|CutOff=18|"
                     "PPViewLocation=" + pp + "|WViewLocation=" + wv + "|DataPath=" + dp +
                     "|UseWordViewer=False|UseWP=0|UsePPViewer=False|PrintTemperament=0|Title=0|Suffix=0");

        // Every key except UseWordViewer is given a value that differs from the defaults.
        const Store full = parse("WherePrint=1|WhatPrint=7|WhichPrint=2|SoundOn=1|ClosePrint=0|WhoAmI=Dr. Ann Lee|"
                                 "DefaultForm=G|CutOff=25|PPViewLocation=/opt/PP View/|WViewLocation=/opt/wv/|"
                                 "DataPath=/srv/Zivi Data/|UseWP=1|UsePPViewer=True|PrintTemperament=1|Title=1|Suffix=1");
        Store fullBack = full;
        fullBack.insert("UseWordViewer", "False"); // the box shows the mirror, not the store
        QTest::newRow("every value set")
            << full
            << QStringList{"chkPPViewer", "chkPrintTemperament", "chkSound", "chkSuffix", "chkTitle", "chkUseWP",
                           "optChoose", "optG", "optPrinter", "optQueryBuilder"}
            << "25" << fullBack;

        // Row trace: WherePrint 3 is the hidden destination and comes back as 2 (screen).
        // WhatPrint 4 is valid and kept. WhichPrint 5 falls back to 1. DefaultForm x gives C
        // (optCPP). SoundOn 2, empty ClosePrint, lower-case "true" flags, UseWP 7 and Title 2 all
        // come back as their defaults.
        Store odd = parse("WherePrint=3|WhatPrint=4|WhichPrint=5|SoundOn=2|ClosePrint=|DefaultForm=x|CutOff=0|"
                          "UseWordViewer=true|UsePPViewer=true|UseWP=7|Title=2");
        QTest::newRow("hidden text option read as the screen, PCI form, odd numbers and flags")
            << odd << QStringList{"chkClosePrint", "optCPP", "optDefault", "optScreen", "optSelectedIndividual"} << "18"
            << parse("WherePrint=2|WhatPrint=4|WhichPrint=1|SoundOn=0|ClosePrint=1|WhoAmI|DefaultForm=C|CutOff=18|"
                     "PPViewLocation=" + pp + "|WViewLocation=" + wv + "|DataPath=" + dp +
                     "|UseWordViewer=False|UseWP=0|UsePPViewer=False|PrintTemperament=0|Title=0|Suffix=0");

        // 65536 and 65537 would read as 0 and 1 if cut to 16 bits, 99999 and 40000 exceed 32767,
        // and WhatPrint keeps its last value 9, which is outside 1–7. The expected store holds
        // only defaults, so none of these wraps or is accepted.
        QTest::newRow("numbers out of range and not numbers")
            << parse("WherePrint=99999|WhatPrint=abc|WhichPrint=-70000|CutOff=40000|WhatPrint=9|ClosePrint=65536|"
                     "SoundOn=65537|UseWP=65537|PrintTemperament=65537|Title=65537|Suffix=65537")
            << QStringList{"chkClosePrint", "optDefault", "optGroup", "optM", "optScreen"} << "18"
            << parse("WherePrint=2|WhatPrint=2|WhichPrint=1|SoundOn=0|ClosePrint=1|WhoAmI|DefaultForm=M|CutOff=18|"
                     "PPViewLocation=" + pp + "|WViewLocation=" + wv + "|DataPath=" + dp +
                     "|UseWordViewer=False|UseWP=0|UsePPViewer=False|PrintTemperament=0|Title=0|Suffix=0");

        // whatNames[v - 1] is the option that must be checked when WhatPrint holds v, so the loop
        // covers every option of the second frame.
        const char* whatNames[] = {"optIndividual", "optGroup", "optCompany", "optSelectedIndividual",
                                   "optEveryone", "optSelectedGroup", "optQueryBuilder"};
        for (int v = 1; v <= 7; ++v) {
            Store s = full;
            s.insert("WhatPrint", QString::number(v));
            Store back = fullBack;
            back.insert("WhatPrint", QString::number(v));
            QStringList chosen{"chkPPViewer", "chkPrintTemperament", "chkSound", "chkSuffix", "chkTitle",
                               "chkUseWP",    "optChoose",           "optG",     "optPrinter", whatNames[v - 1]};
            // Sorted to match chosenControls, which sorts its result.
            chosen.sort();
            QTest::newRow(qPrintable(QStringLiteral("WhatPrint %1").arg(v))) << s << chosen << "25" << back;
        }
    }

    void roundTrip()
    {
        QFETCH(Store, stored);
        QFETCH(QStringList, chosen);
        QFETCH(QString, cutOffBox);
        QFETCH(Store, written);
        TestEnv env;
        store(stored);

        frmDefaults* f = open();
        QVERIFY(f);
        QCOMPARE(chosenControls(f), chosen);
        QCOMPARE(f->txtCutOff->text(), cutOffBox);
        // value() gives an empty string for a missing key, so an unset WhoAmI must leave the box
        // empty.
        QCOMPARE(f->Text1->text(), stored.value("WhoAmI"));
        QVERIFY(f->optText->isHidden());

        // OK's handler is called directly. It must close the dialog and write every key.
        f->SSCommand1_Click();
        QVERIFY(!Navigator::instance().isLoaded(QStringLiteral("frmDefaults")));
        for (const QString& key : kSeventeen)
            QVERIFY2(SettingsStore::exists(key), qPrintable(key));
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            QString value = it.value();
            // The placeholder is replaced only here, because the program folder is known only once
            // this test's TestEnv exists.
            value.replace(QStringLiteral("<program folder>"), Paths::withTrailingSlash(Paths::programFolder()));
            // The key is appended to both sides so that a failing comparison names the key.
            QCOMPARE(SettingsStore::read(it.key()) + " <" + it.key(), value + " <" + it.key());
        }
        QCOMPARE(SettingsStore::keys().size(), kSeventeen.size());

        // The next start reads back what OK wrote.
        const Global::ProgramDefaults afterOk = Global::defaults;
        // Clearing the mirror and reading at startup acts as the next start. The fields compared
        // must equal what OK left in the mirror.
        Global::reset();
        ProgramSettings::readAtStartup();
        const auto& d = Global::defaults;
        QCOMPARE(d.gWherePrint, afterOk.gWherePrint);
        QCOMPARE(d.gWhatPrint, afterOk.gWhatPrint);
        QCOMPARE(d.gDefaultForm, afterOk.gDefaultForm);
        QCOMPARE(d.gUsePPViewer, afterOk.gUsePPViewer);
        QCOMPARE(d.gCutOff, afterOk.gCutOff);
        QCOMPARE(d.gDataPath, afterOk.gDataPath);
    }

    // A destination neither window can show (the text file, hidden in Set
    // Program Defaults and in Printing Options for most reports) is read as
    // the screen: both windows show it checked, and Tab enters their set of
    // destinations on it.
    void hiddenDestinationIsReadAsTheScreen()
    {
        TestEnv env;
        SettingsStore::write(QStringLiteral("WherePrint"), QStringLiteral("3"));
        ProgramSettings::readAtStartup();
        // Presses Tab up to 40 times from whatever has focus and reports whether focus reached
        // target. The bound makes a target outside the tab chain fail instead of looping forever.
        const auto reachedByTab = [](QWidget* target) {
            for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return QApplication::focusWidget() == target;
        };

        frmDefaults* f = open();
        f->activateWindow();
        // Focus and key clicks need an active window, so the test waits for activation before
        // tabbing.
        QVERIFY(QTest::qWaitForWindowActive(f));
        QVERIFY(f->optScreen->isChecked());
        QVERIFY(reachedByTab(f->optScreen));
        // Cancel closes the dialog before the printing window opens, so only one modal window is
        // loaded at a time.
        f->SSCommand2->click();

        // Registers the output windows so Navigator can open frmHowManyPrint by name.
        OutputWindows::install();
        Global::request.gChoiceCode = 1; // a report without a text file
        Navigator::instance().showModal(QStringLiteral("frmHowManyPrint"));
        auto* p = qobject_cast<frmHowManyPrint*>(Navigator::instance().loaded(QStringLiteral("frmHowManyPrint")));
        QVERIFY(p);
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p));
        QVERIFY(p->optText->isHidden());
        QVERIFY(p->optScreen->isChecked());
        // With the screen as destination, the first button must read "&Preview".
        QCOMPARE(p->SSCommand1->text(), QStringLiteral("&Preview"));
        QVERIFY(reachedByTab(p->optScreen));
        p->SSCommand2->click();
    }

    void usePPViewerIsOneKeyWhateverItsSpelling()
    {
        TestEnv env;
        // Seeded with the same key, so the check below shows OK reuses one key rather than adding
        // a second spelling.
        SettingsStore::write(QStringLiteral("UsePPViewer"), QStringLiteral("False"));
        frmDefaults* f = open();
        f->chkPPViewer->setChecked(true);
        f->SSCommand1_Click();
        QStringList spelled;
        for (const QString& k : SettingsStore::keys())
            if (k.compare(QStringLiteral("UsePPViewer"), Qt::CaseInsensitive) == 0)
                spelled << k;
        // A case-insensitive match counts every spelling. Exactly one must remain after OK.
        QCOMPARE(spelled.size(), 1);
        ProgramSettings::readAtStartup();
        QVERIFY(Global::defaults.gUsePPViewer);
    }

    void foldersOnOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        // Only a slash is appended; the typed letters keep their case.
        QTest::newRow("lower case without slash keeps its case") << "/home/ann/my data" << "/home/ann/my data/";
        QTest::newRow("already ends with a slash") << "/Data/" << "/Data/";
        QTest::newRow("empty stays empty") << "" << "";
    }

    void foldersOnOk()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        TestEnv env;
        frmDefaults* f = open();
        f->txtDataPath->setText(typed);
        f->txtPPViewLocation->setText(typed);
        f->txtWViewLocation->setText(typed);
        // Ticked so that WViewLocation reaches the mirror on OK; the next test shows it does not
        // when the box is clear.
        f->chkWordViewer->setChecked(true);
        f->SSCommand1_Click();
        QCOMPARE(f->txtDataPath->text(), box);
        QCOMPARE(SettingsStore::read(QStringLiteral("DataPath")), box);
        QCOMPARE(SettingsStore::read(QStringLiteral("PPViewLocation")), box);
        QCOMPARE(SettingsStore::read(QStringLiteral("WViewLocation")), box);
        QCOMPARE(Global::defaults.gWViewLocation, box);
        // An empty box never becomes the root folder; the mirror holds what
        // the next start reads.
        QCOMPARE(Global::defaults.gDataPath, box.isEmpty() ? Paths::programFolder() + "/" : box);
        // An empty data box falls back to the program folder with "/", and an empty viewer box
        // falls back to the default viewer folder, while the store keeps the empty text.
        QCOMPARE(Global::defaults.gPPViewLocation, box.isEmpty() ? ProgramSettings::defaultPPViewLocation() : box);
    }

    void wordViewerFolderReachesTheMirrorOnlyWhenTicked()
    {
        TestEnv env;
        SettingsStore::write(QStringLiteral("WViewLocation"), QStringLiteral("/old/wv/"));
        frmDefaults* f = open();
        // Opening the dialog loads the stored folder into the mirror.
        QCOMPARE(Global::defaults.gWViewLocation, QStringLiteral("/old/wv/"));
        f->txtWViewLocation->setText(QStringLiteral("/new/wv"));
        f->chkWordViewer->setChecked(false);
        f->SSCommand1_Click();
        // The store takes the typed folder with its slash added, even with the box clear, while
        // the mirror keeps the old folder.
        QCOMPARE(SettingsStore::read(QStringLiteral("WViewLocation")), QStringLiteral("/new/wv/"));
        QCOMPARE(SettingsStore::read(QStringLiteral("UseWordViewer")), QStringLiteral("False"));
        QCOMPARE(Global::defaults.gWViewLocation, QStringLiteral("/old/wv/"));
        QVERIFY(!Global::defaults.gUseWordViewer);

        // The next opening brings the stored folder into the mirror.
        open();
        // Reopening reads the store again, so the new folder reaches the mirror only then.
        QCOMPARE(Global::defaults.gWViewLocation, QStringLiteral("/new/wv/"));
    }

    void wordViewerBoxShowsTheMirror()
    {
        TestEnv env;
        // Store and mirror disagree on purpose: the box must follow the mirror's true.
        SettingsStore::write(QStringLiteral("UseWordViewer"), QStringLiteral("False"));
        Global::defaults.gUseWordViewer = true;
        QVERIFY(open()->chkWordViewer->isChecked());
    }

    void cancelLeavesTheMirror_data()
    {
        // 0 clicks Cancel, 1 closes the window, 2 presses Escape. All three must act alike.
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Escape") << 2;
    }

    void cancelLeavesTheMirror()
    {
        QFETCH(int, how);
        TestEnv env;
        ProgramSettings::readAtStartup(); // empty store: start-up defaults
        const Global::ProgramDefaults before = Global::defaults;
        // Start-up defaults differ from the dialog's: WhoAmI here is kDefaultWhoAmI, whereas after
        // opening the dialog it is empty.
        QCOMPARE(before.gWhoAmI, ProgramSettings::kDefaultWhoAmI);

        frmDefaults* f = open();
        // The load itself reads the store with the dialog's defaults...
        QCOMPARE(Global::defaults.gDataPath, ProgramSettings::defaultDialogDataPath());
        QCOMPARE(Global::defaults.gWhoAmI, QString());
        f->Text1->setText(QStringLiteral("Someone"));
        f->optPrinter->setChecked(true);
        if (how == 0)
            f->SSCommand2->click();
        else if (how == 1)
            f->close();
        else
            QTest::keyClick(f, Qt::Key_Escape);
        // ...and leaving without OK puts the mirror back as it was.
        QVERIFY(!Navigator::instance().isLoaded(QStringLiteral("frmDefaults")));
        QVERIFY(sameMirror(Global::defaults, before));
        // Leaving without OK stores nothing and shows no message box.
        QVERIFY(SettingsStore::keys().isEmpty());
        QCOMPARE(env.ui->boxes.size(), 0);
    }

    void soundBeepsOnceOnOk_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<int>("beeps");
        QTest::newRow("sound on") << true << 1;
        QTest::newRow("sound off") << false << 0;
    }

    void soundBeepsOnceOnOk()
    {
        QFETCH(bool, sound);
        QFETCH(int, beeps);
        TestEnv env;
        frmDefaults* f = open();
        f->chkSound->setChecked(sound);
        // click() goes through the button's signal rather than the handler, and only OK with sound
        // ticked must beep, once.
        f->SSCommand1->click();
        QCOMPARE(env.ui->beeps, beeps);
    }

    void badCutOffIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        // 99999 exceeds 32767, -3 is below 0, and 18.5 is not whole. Each is refused with the same
        // message.
        QTest::newRow("too large") << "99999";
        QTest::newRow("negative") << "-3";
        QTest::newRow("fraction") << "18.5";
    }

    void badCutOffIsRefused()
    {
        QFETCH(QString, typed);
        TestEnv env;
        frmDefaults* f = open();
        f->txtCutOff->setText(typed);
        f->SSCommand1_Click();
        QCOMPARE(env.ui->texts(),
                 QStringList{"Please type the cutoff score as a whole number from 0 to 32767."});
        QCOMPARE(env.ui->boxes.first().title, QStringLiteral("Cutoff Score"));
        // After a refusal the dialog stays loaded, with nothing stored and no mirror change
        // asserted yet.
        QVERIFY(Navigator::instance().isLoaded(QStringLiteral("frmDefaults")));
        QVERIFY(SettingsStore::keys().isEmpty());

        // Surrounding spaces are accepted and trimmed: " 21 " is stored as "21" and mirrored as
        // 21.
        f->txtCutOff->setText(QStringLiteral(" 21 "));
        f->SSCommand1_Click();
        QCOMPARE(SettingsStore::read(QStringLiteral("CutOff")), QStringLiteral("21"));
        QCOMPARE(Global::defaults.gCutOff, 21);
    }

    void installViewer_data()
    {
        QTest::addColumn<bool>("word");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("tickedBefore");
        QTest::addColumn<int>("result"); // Desktop::OpenResult
        QTest::addColumn<bool>("tickedAfter");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("failure");

        // The result travels through the table as an int and is cast back when the test sets up
        // the desktop.
        const auto opened = static_cast<int>(Desktop::OpenResult::Opened);
        const auto missing = static_cast<int>(Desktop::OpenResult::FileMissing);
        const auto failed = static_cast<int>(Desktop::OpenResult::StartFailed);
        QTest::newRow("PowerPoint, yes") << false << true << false << opened << true << true << "";
        QTest::newRow("PowerPoint, no clears the box") << false << false << true << opened << false << false << "";
        QTest::newRow("Word, yes") << true << true << false << opened << true << true << "";
        QTest::newRow("Word, no clears the box") << true << false << true << opened << false << false << "";
        // The question was answered Yes, so the box is ticked and the start is attempted even
        // though the installer then fails. The failure appears as a second message.
        QTest::newRow("PowerPoint installer missing")
            << false << true << false << missing << true << true
            << "The installer \"ppview97.exe\" was not found in the program folder %1. "
               "The PowerPoint Viewer was not installed.";
        QTest::newRow("Word installer fails to start")
            << true << true << false << failed << true << true
            << "The installer \"wd97vwr32.exe\" in the program folder %1 could not be started. "
               "The Word Viewer was not installed.";
    }

    void installViewer()
    {
        QFETCH(bool, word);
        QFETCH(bool, yes);
        QFETCH(bool, tickedBefore);
        QFETCH(int, result);
        QFETCH(bool, tickedAfter);
        QFETCH(bool, started);
        QFETCH(QString, failure);
        TestEnv env;
        // The result the scripted desktop returns for the program start.
        env.desktop->programResult = static_cast<Desktop::OpenResult>(result);
        // Queued answer for the Yes/No question the install button raises.
        env.ui->answers.enqueue(yes ? Ui::Answer::Yes : Ui::Answer::No);

        frmDefaults* f = open();
        QCheckBox* box = word ? f->chkWordViewer : f->chkPPViewer;
        box->setChecked(tickedBefore);
        (word ? f->cmdInstallWordViewer : f->cmdInstallPPViewer)->click();

        const QString title = word ? QStringLiteral("Use Word Viewer?") : QStringLiteral("Use PowerPoint Viewer?");
        QVERIFY(!env.ui->boxes.isEmpty());
        const ShownBox& q = env.ui->boxes.first();
        QCOMPARE(q.text, word ? frmDefaults::wordViewerQuestion() : frmDefaults::ppViewerQuestion());
        QCOMPARE(q.title, title);
        QCOMPARE(q.buttons, Ui::Buttons::YesNo);
        QCOMPARE(q.icon, Ui::Icon::None);
        // Yes ticks the box and No clears it, whatever the start result.
        QCOMPARE(box->isChecked(), tickedAfter);
        QCOMPARE(env.desktop->started.size(), started ? 1 : 0);
        if (started) {
            const QString exe = word ? QStringLiteral("wd97vwr32.exe") : QStringLiteral("ppview97.exe");
            // The installer is started from the program folder with no arguments.
            QCOMPARE(env.desktop->started.first().first, env.programFolder() + "/" + exe);
            QVERIFY(env.desktop->started.first().second.isEmpty());
        }
        if (failure.isEmpty()) {
            QCOMPARE(env.ui->boxes.size(), 1);
        } else {
            QCOMPARE(env.ui->boxes.size(), 2);
            // %1 is filled with the program folder, and the failure box reuses the question's
            // title.
            QCOMPARE(env.ui->boxes.at(1).text, failure.arg(env.programFolder()));
            QCOMPARE(env.ui->boxes.at(1).title, title);
        }
        // Nothing is stored before OK, and the dialog stays open.
        QVERIFY(Navigator::instance().isLoaded(QStringLiteral("frmDefaults")));
        // Installing touches neither the store nor the dialog's open state.
        QVERIFY(SettingsStore::keys().isEmpty());
    }

    void questionTexts()
    {
        // The questions' texts stand as the users have always read them.
        QVERIFY(frmDefaults::ppViewerQuestion().startsWith(
            "You have initiated the installation of the PowerPoint Viewer. If you do not have Microsoft PowerPoint "
            "installed on your computer, then this is recommended."));
        // Only the start and end of each question are pinned, so the middle of the text is left
        // unchecked.
        QVERIFY(frmDefaults::ppViewerQuestion().endsWith(
            "labeled PowerPoint Viewer Location to show the correct path. Do you want to install the PowerPointViewer?"));
        QVERIFY(frmDefaults::wordViewerQuestion().endsWith(
            "If, during isntallation, you change the location of the Viewer, make sure that you edit the line below "
            "labeled Word Viewer Location to show the correct path. Do you want to install the Word Viewer?"));
    }

    void controlsAndPlaces()
    {
        TestEnv env;
        frmDefaults* f = open();
        // Pins the window size, frame titles with their mnemonics, and label texts and fonts.
        QCOMPARE(f->size(), QSize(453, 398));
        QCOMPARE(f->SSFrame1->title(), QStringLiteral("&Print to where?"));
        QCOMPARE(f->SSFrame2->title(), QStringLiteral("&What gets printed?"));
        QCOMPARE(f->SSFrame3->title(), QStringLiteral("Which Prin&ter?"));
        QCOMPARE(f->SSFrame4->title(), QStringLiteral("Which &Form?"));
        QCOMPARE(f->SSFrame5->title(), QStringLiteral("Cutoff &Score"));
        QCOMPARE(f->lblDataPath->text(), QStringLiteral("Data File Location:"));
        QCOMPARE(f->lblText1->text(), QStringLiteral("Report Form \"Prepared By\":"));
        QVERIFY(f->lblDataPath->font().bold());
        QCOMPARE(f->txtDataPath->geometry(), QRect(192, 340, 233, 21));
        // QRect::right() is left + width − 1, so the label's outer edge sits at 188, four pixels
        // short of the data box at 192.
        QCOMPARE(f->lblDataPath->geometry().right() + 1, 188);
        QCOMPARE(f->SSCommand1->text(), QStringLiteral("&OK"));
        QCOMPARE(f->SSCommand2->text(), QStringLiteral("&Cancel"));
        // Line breaks are turned into spaces so that a button text wrapped onto two lines compares
        // equal to the one-line title.
        QCOMPARE(f->cmdInstallPPViewer->text().replace(u'\n', u' '), QStringLiteral("&Install PowerPoint Viewer"));
        QCOMPARE(f->cmdInstallWordViewer->text().replace(u'\n', u' '), QStringLiteral("&Install Word Viewer"));
        // The sixth frame and the temperament box exist but stay hidden.
        QVERIFY(f->SSFrame6->isHidden());
        QVERIFY(f->chkPrintTemperament->isHidden());
        // Once loading finishes, the pointer must be the plain arrow.
        QCOMPARE(env.ui->pointer(), Ui::Pointer::Arrow);
    }
};

// QTEST_MAIN supplies the application object and runs every slot. The moc include that follows is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFrmDefaults)
#include "tst_frmDefaults.moc"
