// Pictures kept ready to draw between runs: what is kept comes back pixel
// for pixel in the form a pixmap draws, and only for the very file and size
// it was made for.
#include "platform/PictureBox.h"
#include "platform/PictureCache.h"
#include "platform/WriteFailure.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A picture with some content, so that a mix-up shows.
QImage sample(QSize size, QImage::Format format)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7 % 256, y * 13 % 256, (x + y) % 256, format == QImage::Format_ARGB32 ? (x * 5) % 256 : 255));
    return format == QImage::Format_Indexed8 ? image.convertToFormat(format, Qt::ThresholdDither) : image.convertToFormat(format);
}

QString keptFile()
{
    const QStringList files = QDir(PictureCache::folder()).entryList(QDir::Files);
    return files.size() == 1 ? QDir(PictureCache::folder()).filePath(files.first()) : QString();
}

} // namespace

class TestPictureCache : public QObject {
    Q_OBJECT
private slots:
    void keptAsDrawn_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("keptForm");
        QTest::newRow("opaque, own size") << sample({40, 30}, QImage::Format_RGB32) << QSize() << int(QImage::Format_RGB32);
        QTest::newRow("opaque, scaled") << sample({64, 20}, QImage::Format_RGB32) << QSize(64, 20) << int(QImage::Format_RGB32);
        QTest::newRow("odd width, 24 bits") << sample({33, 17}, QImage::Format_RGB888) << QSize() << int(QImage::Format_RGB32);
        QTest::newRow("with alpha") << sample({21, 9}, QImage::Format_ARGB32) << QSize()
                                    << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("colour table") << sample({15, 15}, QImage::Format_Indexed8) << QSize(15, 15)
                                      << int(QImage::Format_RGB32);
        QTest::newRow("a screen's size") << sample({1280, 1024}, QImage::Format_RGB32) << QSize(1280, 1024)
                                         << int(QImage::Format_RGB32);
    }
    void keptAsDrawn()
    {
        QFETCH(QImage, picture);
        QFETCH(QSize, size);
        QFETCH(int, keptForm);
        TestEnv env;
        const QString source = env.path("picture.png");
        QVERIFY(picture.save(source));
        QVERIFY(PictureCache::find(source, size).isNull());
        QVERIFY(PictureCache::keep(source, size, picture));
        const QImage kept = PictureCache::find(source, size);
        QCOMPARE(int(kept.format()), keptForm);
        QCOMPARE(kept, picture.convertToFormat(QImage::Format(keptForm)));
        // Drawn the same as the picture itself.
        const auto drawn = [](const QImage& image) {
            QImage canvas(image.size(), QImage::Format_RGB32);
            canvas.fill(Qt::darkCyan);
            QPainter(&canvas).drawPixmap(0, 0, QPixmap::fromImage(image));
            return canvas;
        };
        QCOMPARE(drawn(kept), drawn(picture));
    }

    void notShown_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another size asked") << "size";
        QTest::newRow("own size asked for a scaled one") << "own";
        QTest::newRow("source written anew") << "source";
        QTest::newRow("source gone") << "gone";
        QTest::newRow("another source of the same content") << "other";
        QTest::newRow("kept file cut short") << "cut";
        QTest::newRow("kept file not one of ours") << "foreign";
        QTest::newRow("kept file empty") << "empty";
        QTest::newRow("a pixel of the kept file changed") << "pixel";
        QTest::newRow("the last byte of the kept file changed") << "last byte";
        QTest::newRow("kept file claims a width of 0x20000000") << "huge width";
    }
    void notShown()
    {
        QFETCH(QString, change);
        TestEnv env;
        const QString source = env.path("back.png");
        const QImage picture = sample({50, 40}, QImage::Format_RGB32);
        QVERIFY(picture.save(source));
        const QSize size(50, 40);
        QVERIFY(PictureCache::keep(source, size, picture));
        QVERIFY(!PictureCache::find(source, size).isNull());
        QString asked = source;
        QSize askedSize = size;
        const QString kept = keptFile();
        QVERIFY(!kept.isEmpty());
        if (change == "size")
            askedSize = QSize(51, 40);
        else if (change == "own")
            askedSize = QSize();
        else if (change == "source") {
            // At once and of the same size: only the content tells.
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray content = f.readAll();
            content[content.size() / 2] = char(content[content.size() / 2] ^ 1);
            QVERIFY(f.seek(0));
            QCOMPARE(f.write(content), qint64(content.size()));
        }
        else if (change == "gone")
            QVERIFY(QFile::remove(source));
        else if (change == "other") {
            asked = env.path("copy.png");
            QVERIFY(QFile::copy(source, asked));
        } else {
            QFile f(kept);
            if (change == "cut") {
                QVERIFY(f.resize(f.size() - 1));
            } else if (change == "huge width") {
                // A hand-made header of one row of four bytes, as long as it
                // says, whose width times four does not fit 32 bits.
                QVERIFY(f.open(QIODevice::ReadWrite));
                const QByteArray head = f.read(80);
                qint32 pathBytes = 0;
                std::memcpy(&pathBytes, head.constData() + 40, sizeof pathBytes);
                const qint32 width = 0x20000000, height = 1, bytesPerLine = 4;
                QVERIFY(f.seek(24));
                f.write(reinterpret_cast<const char*>(&width), 4);
                f.write(reinterpret_cast<const char*>(&height), 4);
                f.write(reinterpret_cast<const char*>(&bytesPerLine), 4);
                QVERIFY(f.resize((80 + pathBytes + 63) / 64 * 64 + bytesPerLine));
            } else if (change == "pixel" || change == "last byte") {
                // One bit of one pixel, as a bad sector or a stray write
                // leaves it: the header still fits.
                QVERIFY(f.open(QIODevice::ReadWrite));
                const qint64 at = change == "pixel" ? f.size() - 50 * 4 * 20 : f.size() - 1;
                QVERIFY(f.seek(at));
                const char byte = f.read(1).at(0);
                QVERIFY(f.seek(at));
                QCOMPARE(f.write(QByteArray(1, char(byte ^ 0x10))), qint64(1));
            } else {
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                if (change == "foreign")
                    f.write(QByteArray(4096, 'x'));
            }
        }
        QVERIFY(PictureCache::find(asked, askedSize).isNull());
        // The next copy kept is shown again.
        if (change == "pixel" || change == "last byte") {
            QVERIFY(PictureCache::keep(source, size, picture));
            QCOMPARE(PictureCache::find(source, size), picture);
        }
    }

    // Something other than an ordinary file under a kept picture's name is
    // passed over without waiting or following it, and the next copy kept
    // takes its place; what a link pointed at is left as it was.
    void onlyOrdinaryFilesKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a link to a file of the user's") << "link";
        QTest::newRow("a link to a sound copy") << "link to copy";
        QTest::newRow("a link to nothing") << "dangling link";
    }
    void onlyOrdinaryFilesKept()
    {
        QFETCH(QString, kind);
        TestEnv env;
        const QString source = env.path("back.png");
        const QImage picture = sample({60, 30}, QImage::Format_RGB32);
        QVERIFY(picture.save(source));
        QVERIFY(PictureCache::keep(source, QSize(), picture));
        const QString kept = keptFile();
        QVERIFY(!kept.isEmpty());
        const QString target = env.path("notes.txt");
        const QByteArray notes("my notes, not a picture\n");
        if (kind == "link to copy") {
            QVERIFY(QFile::rename(kept, target));
        } else if (kind != "dangling link") {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(notes);
        }
        const QByteArray before = [&] {
            QFile f(target);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QFile::remove(kept);
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(kept).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(target, kept));

        // Looked for on a thread of its own, so that a look that waits for
        // the pipe's writer fails the test instead of hanging it.
        QImage found;
        QThread* looking = QThread::create([&] { found = PictureCache::find(source, QSize()); });
        looking->start();
        if (!looking->wait(QDeadlineTimer(30000))) {
            const int writer = ::open(QFile::encodeName(kept).constData(), O_WRONLY | O_NONBLOCK);
            looking->wait();
            ::close(writer);
            delete looking;
            QFAIL("looking for the picture waited on the pipe");
        }
        delete looking;
        QVERIFY(found.isNull());

        QVERIFY(PictureCache::keep(source, QSize(), picture));
        const QFileInfo now(kept);
        QVERIFY(now.isFile() && !now.isSymLink());
        QCOMPARE(PictureCache::find(source, QSize()), picture);
        QFile f(target);
        QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), before);
        QCOMPARE(QDir(PictureCache::folder()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(kept).fileName()});
    }

    // The picture file a copy is made from is read as the copies are: a
    // pipe, a device behind a link, a folder or a file larger than any
    // picture is not read (no copy is kept or found, the window shows no
    // picture), and nothing waits for a writer; a link to a picture is
    // followed.
    void sourceReadOnlyIfOrdinary_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("a pipe") << "pipe" << false;
        QTest::newRow("a link to /dev/zero") << "zero" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("larger than any picture") << "large" << false;
        QTest::newRow("a link to a picture") << "link" << true;
    }
    void sourceReadOnlyIfOrdinary()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        TestEnv env;
        const QString source = env.path("back.png");
        const QImage picture = sample({40, 20}, QImage::Format_RGB32);
        const QByteArray name = QFile::encodeName(source);
        if (kind == "pipe") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == "zero") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), source));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(source));
        } else if (kind == "large") {
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(PictureCache::kMaxSourceBytes + 1));
        } else {
            QVERIFY(picture.save(env.path("mine.png")));
            QVERIFY(QFile::link(env.path("mine.png"), source));
        }

        // A read that waits for the pipe's writer gets one after a while,
        // so that it fails the test instead of hanging it.
        std::atomic<bool> done{false};
        std::atomic<bool> waited{false};
        std::thread watch([&] {
            const auto start = std::chrono::steady_clock::now();
            while (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (kind == "pipe" && std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
                    const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                    if (writer >= 0) {
                        waited = true;
                        ::close(writer);
                    }
                }
            }
        });
        const bool kept = PictureCache::keep(source, QSize(), picture);
        const QImage found = PictureCache::find(source, QSize());
        PictureBox box(QStringLiteral("picBack"));
        const bool shown = box.loadPicture(source);
        done = true;
        watch.join();

        QVERIFY(!waited);
        QCOMPARE(kept, read);
        QCOMPARE(found.isNull(), !read);
        QCOMPARE(shown, read);
        if (read)
            QCOMPARE(found, picture);
        else
            QVERIFY(QDir(PictureCache::folder()).entryList(QDir::Files | QDir::System).isEmpty());
    }

    // Under a file-size limit (ulimit -f) the program, once started, is not
    // ended by the system on its first write past it: the copy is not kept,
    // nothing of it is left, and the next copy kept without the limit is
    // shown again.
    void notKeptPastFileSizeLimit()
    {
        TestEnv env;
        const QString source = env.path("back.png");
        const QImage picture = sample({200, 100}, QImage::Format_RGB32);
        QVERIFY(picture.save(source));
        std::signal(SIGXFSZ, SIG_DFL); // as every process starts
        WriteFailure::failWritesPastSizeLimit();
        {
            const FileSizeLimit limit(4096, FileSizeLimit::Signal::AsSet);
            QVERIFY(!PictureCache::keep(source, QSize(), picture));
        }
        QVERIFY(PictureCache::find(source, QSize()).isNull());
        QVERIFY(QDir(PictureCache::folder()).entryList(QDir::Files | QDir::System).isEmpty());
        QVERIFY(PictureCache::keep(source, QSize(), picture));
        QCOMPARE(PictureCache::find(source, QSize()), picture);
    }

    // A picture is the program's own once found: the kept file cut short
    // or emptied by another program while it is shown changes nothing.
    void foundPictureOutlivesItsFile()
    {
        TestEnv env;
        const QString source = env.path("back.png");
        const QImage picture = sample({800, 750}, QImage::Format_RGB32);
        QVERIFY(picture.save(source));
        QVERIFY(PictureCache::keep(source, QSize(800, 750), picture));
        const QImage shown = PictureCache::find(source, QSize(800, 750));
        QVERIFY(!shown.isNull());
        const QString kept = keptFile();
        QVERIFY(QFile::resize(kept, 0));
        const QPixmap drawn = QPixmap::fromImage(shown);
        QCOMPARE(shown, picture);
        QCOMPARE(drawn.toImage().convertToFormat(QImage::Format_RGB32), picture);
        QVERIFY(QFile::remove(kept));
        QCOMPARE(shown, picture);
    }

    // One copy per picture, for the size it was last kept for.
    void keptForOneSize()
    {
        TestEnv env;
        const QString source = env.path("back.png");
        const QImage picture = sample({16, 8}, QImage::Format_RGB32);
        QVERIFY(picture.save(source));
        QVERIFY(PictureCache::keep(source, QSize(30, 10), picture.scaled(30, 10)));
        QVERIFY(PictureCache::keep(source, QSize(), picture));
        const QString other = env.path("other.png");
        QVERIFY(picture.save(other));
        QVERIFY(PictureCache::keep(other, QSize(), picture));
        QVERIFY(PictureCache::keep(source, QSize(32, 16), picture.scaled(32, 16)));
        QVERIFY(PictureCache::find(source, QSize(30, 10)).isNull());
        QVERIFY(PictureCache::find(source, QSize()).isNull());
        QCOMPARE(PictureCache::find(source, QSize(32, 16)), picture.scaled(32, 16));
        QCOMPARE(PictureCache::find(other, QSize()), picture);
        QCOMPARE(QDir(PictureCache::folder()).entryList(QDir::Files).size(), 2);
    }

    // A copy being written has a name of its own, with the process id and a
    // random part; those of runs that were killed go with the next copy
    // kept, those of a running one stay.
    void workingCopiesOfKilledRunsGo()
    {
        TestEnv env;
        const QString source = env.path("logo.png");
        const QImage picture = sample({20, 10}, QImage::Format_RGB32);
        QVERIFY(picture.save(source));
        QVERIFY(QDir().mkpath(PictureCache::folder()));
        const QString name = QStringLiteral("0123456789abcdef0123456789abcdef01234567-own.pict.");
        const QString gone = name + QStringLiteral("999999999-0c1f9a7b3e5d2468");
        const QString running = name + QStringLiteral("%1-0c1f9a7b3e5d2468").arg(QCoreApplication::applicationPid());
        for (const QString& f : {gone, running}) {
            QFile file(QDir(PictureCache::folder()).filePath(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(PictureCache::keep(source, QSize(), picture));
        QStringList left = QDir(PictureCache::folder()).entryList(QDir::Files);
        QCOMPARE(left.size(), 2);
        QVERIFY(left.contains(running));
        QVERIFY(!left.contains(gone));
    }

    // A picture that is not of the size it is kept for is not kept.
    void keptOnlyAtItsSize()
    {
        TestEnv env;
        const QString source = env.path("logo.png");
        const QImage picture = sample({20, 10}, QImage::Format_RGB32);
        QVERIFY(picture.save(source));
        QVERIFY(!PictureCache::keep(source, QSize(40, 20), picture));
        QVERIFY(!PictureCache::keep(env.path("none.png"), QSize(), picture));
        QVERIFY(QDir(PictureCache::folder()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
