// The style's own pictures read by their known format, or as kept from an
// earlier run: the same pixels as the style's, at every size and in every
// mode a button draws; the theme's picture where an icon theme offers one.
#include "platform/PictureCache.h"
#include "platform/StylePictures.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaEnum>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Renders at a device pixel ratio of 1.0 and converts to premultiplied ARGB32. Two icons then
// compare pixel for pixel with QImage's ==, whatever format each pixmap came back in.
QImage drawn(const QIcon& icon, int size, QIcon::Mode mode)
{
    return icon.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// QStyleFactory::create gives a new style, or null for an unknown name. The unique_ptr owns the
// style for the rest of the test row, and the caller checks it for null.
std::unique_ptr<QStyle> styleNamed(const QString& name)
{
    return std::unique_ptr<QStyle>(QStyleFactory::create(name));
}

// An icon theme of one picture, in effect while it lives.
class OneIconTheme {
public:
    // The initializer list saves the current search paths and theme name before the body replaces
    // them, so the destructor can put them back. The body writes an index.theme that declares one
    // fixed 32-pixel directory, and a 32x32 solid red PNG under the given icon name.
    explicit OneIconTheme(const QString& name)
        : m_paths(QIcon::themeSearchPaths())
        , m_theme(QIcon::themeName())
    {
        const QDir root(m_dir.path());
        root.mkpath(QStringLiteral("zrtest/32"));
        QFile index(root.filePath(QStringLiteral("zrtest/index.theme")));
        if (index.open(QIODevice::WriteOnly))
            index.write("[Icon Theme]\nName=zrtest\nDirectories=32\n\n[32]\nSize=32\nType=Fixed\n");
        index.close();
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Qt::red);
        red.save(root.filePath(QStringLiteral("zrtest/32/%1.png").arg(name)));
        // This replaces every earlier search path, so only the temporary theme can be found while
        // this object lives.
        QIcon::setThemeSearchPaths({m_dir.path()});
        QIcon::setThemeName(QStringLiteral("zrtest"));
    }
    // Members are destroyed after this body in reverse order of declaration, so the old paths and
    // name are restored before m_dir and its files go away.
    ~OneIconTheme()
    {
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setThemeName(m_theme);
    }

private:
    // Declared first, so the folder exists before the constructor body writes into it and outlives
    // the restore in the destructor.
    QTemporaryDir m_dir;
    QStringList m_paths;
    QString m_theme;
};

} // namespace

class TestStylePictures : public QObject {
    Q_OBJECT
private slots:
    // Two styles times seven pictures give 14 rows, each named by style and by the enum key from
    // QMetaEnum, for example "Fusion SP_DialogOkButton".
    void sameAsTheStyle_data()
    {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<int>("picture");
        for (const char* name : {"Fusion", "Windows"})
            for (const QStyle::StandardPixmap p :
                 {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton, QStyle::SP_DialogResetButton,
                  QStyle::SP_DialogCloseButton, QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogNewFolder,
                  QStyle::SP_TrashIcon})
                QTest::addRow("%s %s", name, QMetaEnum::fromType<QStyle::StandardPixmap>().valueToKey(p))
                    << QString::fromLatin1(name) << int(p);
    }
    void sameAsTheStyle()
    {
        QFETCH(QString, styleName);
        QFETCH(int, picture);
        TestEnv env;
        const auto sp = QStyle::StandardPixmap(picture);
        const auto style = styleNamed(styleName);
        QVERIFY(style);
        const QIcon theirs = style->standardIcon(sp);
        // Read, then as kept for the next run.
        const QIcon read = StylePictures::standardIcon(style.get(), sp);
        // The first read leaves three files in the picture cache folder for each picture, but none
        // for SP_TrashIcon.
        QCOMPARE(QDir(PictureCache::folder()).entryList(QDir::Files).size(), sp == QStyle::SP_TrashIcon ? 0 : 3);
        const QIcon kept = StylePictures::standardIcon(style.get(), sp);
        // Six sizes times four modes give 24 renderings, each checked for both the read icon and
        // the kept icon against the style's.
        for (const int size : {16, 24, 32, 48, 64, 128})
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                // Names the failing size and mode in the message, since one row runs 24 checks.
                const QString where = QStringLiteral("size %1, mode %2").arg(size).arg(int(mode));
                QVERIFY2(drawn(read, size, mode) == drawn(theirs, size, mode), qPrintable(where));
                QVERIFY2(drawn(kept, size, mode) == drawn(theirs, size, mode), qPrintable(where));
            }
    }

    // Where an icon theme offers a picture, the style shows the theme's, and
    // so does the program; where it offers another, the style's own files.
    void themeFirst_data()
    {
        // themed says whether the style's own icon changes once the theme supplies the named icon.
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("themeIcon");
        QTest::addColumn<bool>("themed");
        QTest::newRow("OK") << int(QStyle::SP_DialogOkButton) << "dialog-ok" << true;
        QTest::newRow("Cancel") << int(QStyle::SP_DialogCancelButton) << "dialog-cancel" << true;
        QTest::newRow("Reset") << int(QStyle::SP_DialogResetButton) << "edit-clear" << true;
        QTest::newRow("Close") << int(QStyle::SP_DialogCloseButton) << "window-close" << true;
        QTest::newRow("New folder") << int(QStyle::SP_FileDialogNewFolder) << "folder-new" << true;
        // The theme holds only dialog-cancel, so the OK picture must stay the style's own.
        QTest::newRow("OK, another icon") << int(QStyle::SP_DialogOkButton) << "dialog-cancel" << false;
        // Even with a themed document-open, the contents view picture is expected to stay as the
        // style draws it.
        QTest::newRow("Contents, any icon") << int(QStyle::SP_FileDialogContentsView) << "document-open" << false;
    }
    void themeFirst()
    {
        QFETCH(int, picture);
        QFETCH(QString, themeIcon);
        QFETCH(bool, themed);
        TestEnv env;
        const auto sp = QStyle::StandardPixmap(picture);
        const auto style = styleNamed(QStringLiteral("Fusion"));
        // Drawn before the theme exists, so it is the style's unthemed picture to compare against.
        const QImage plain = drawn(style->standardIcon(sp), 24, QIcon::Normal);
        const OneIconTheme theme(themeIcon);
        const QImage theirs = drawn(style->standardIcon(sp), 24, QIcon::Normal);
        // True exactly when the theme changed the style's picture, which must match the row's
        // expectation.
        QCOMPARE(theirs != plain, themed);
        // Whether themed or not, the program's picture must equal what the style shows at that
        // moment.
        QVERIFY(drawn(StylePictures::standardIcon(style.get(), sp), 24, QIcon::Normal) == theirs);
    }
};

QTEST_MAIN(TestStylePictures)
#include "tst_stylepictures.moc"
