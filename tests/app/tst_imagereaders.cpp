// Which image readers the main window loads, in a process of its own: every
// image plugin Qt loads stays loaded, so the first window decides. With its
// pictures kept from an earlier run the main window loads no reader at all;
// without them it loads JPEG's reader and no other (with Qt's format
// detection every installed plugin and its libraries are loaded); the menu
// bar's overflow button, whose picture is read only when first drawn,
// still shows the style's own picture.
#include "app/frmReports.h"
#include "platform/AppStyle.h"
#include "platform/Navigator.h"
#include "platform/PictureCache.h"
#include "support/TestEnv.h"

#include <QLoggingCategory>
#include <QMenuBar>
#include <QMutex>
#include <QProxyStyle>
#include <QToolButton>
#include <QtTest>

namespace {

QMutex logLock;
QStringList loadedReaders;
QtMessageHandler previousHandler = nullptr;

void collectLoads(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("/imageformats/")) && message.endsWith(QLatin1String("loaded library"))) {
        const QMutexLocker lock(&logLock);
        const int slash = message.lastIndexOf(QLatin1Char('/'));
        loadedReaders << message.mid(slash + 1, message.indexOf(QLatin1Char('"'), slash) - slash - 1);
        return;
    }
    if (!QString::fromLatin1(context.category ? context.category : "").startsWith(QLatin1String("qt.core")))
        previousHandler(type, context, message);
}

} // namespace

class TestImageReaders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setStyle(new AppStyle);
        QLoggingCategory::setFilterRules(QStringLiteral("qt.core.library.debug=true"));
        previousHandler = qInstallMessageHandler(collectLoads);
        Navigator::instance().registerForm("frmReports", [] { return new frmReports; });
    }

    void cleanupTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("qt.core.library.debug=false")); }

    void keptPicturesLoadNoReader()
    {
        TestEnv env(true);
        // As an earlier run keeps them, at the sizes the delivered pictures
        // have (what they show does not matter here).
        const QHash<QString, QSize> ownSizes = {{"panel.jpg", {403, 302}}, {"logo.png", {208, 54}}};
        for (const PictureBox::Request& r : frmReports::firstPictures()) {
            const QSize size = r.shownAt.isValid() ? r.shownAt : ownSizes.value(QFileInfo(r.path).fileName(), {95, 56});
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            QVERIFY(PictureCache::keep(r.path, r.shownAt, picture));
        }
        frmReports::readPicturesAhead();
        Navigator::instance().showModeless("frmReports");
        auto* w = static_cast<frmReports*>(Navigator::instance().loaded("frmReports"));
        QVERIFY(w);
        QVERIFY(!w->grab().isNull()); // everything drawn once
        for (PictureBox* box : w->findChildren<PictureBox*>())
            QCOMPARE(box->shownPicture().toImage().pixel(0, 0), QColor(Qt::darkBlue).rgb());
        const QMutexLocker lock(&logLock);
        QCOMPARE(loadedReaders, QStringList());
    }

    void mainWindowLoadsOnlyJpeg()
    {
        TestEnv env(true);
        Navigator::instance().showModeless("frmReports");
        auto* w = static_cast<frmReports*>(Navigator::instance().loaded("frmReports"));
        QVERIFY(w);
        QVERIFY(!w->grab().isNull()); // everything drawn once
        const QMutexLocker lock(&logLock);
        QCOMPARE(loadedReaders, QStringList{"libqjpeg.so"});
    }

    void overflowButtonKeepsItsPicture()
    {
        TestEnv env(true);
        Navigator::instance().showModeless("frmReports");
        auto* w = Navigator::instance().loaded("frmReports");
        QVERIFY(w);
        auto* bar = w->findChild<QMenuBar*>();
        QVERIFY(bar);
        QToolButton* overflow = bar->findChild<QToolButton*>();
        QVERIFY(overflow);
        QProxyStyle plain; // the same base style, pictures read at once
        const QIcon own = plain.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(!own.isNull());
        QVERIFY(!overflow->icon().isNull());
        for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(32, 32)})
            QCOMPARE(overflow->icon().pixmap(size).toImage(), own.pixmap(size).toImage());
        QCOMPARE(overflow->icon().availableSizes(), own.availableSizes());
    }
};

QTEST_MAIN(TestImageReaders)
#include "tst_imagereaders.moc"
