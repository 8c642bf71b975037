/*
 * Sets up and tears down one test's world: the constructor points Paths and SettingsStore at a
 * fresh temporary folder, resets shared state, installs fakes and clears the Navigator singleton.
 * The destructor waits for pool work, unloads windows, runs deferred deletes and uninstalls the
 * fakes, in that order.
 */
#include "support/TestEnv.h"

#include "platform/Navigator.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/SettingsStore.h"
#include "shared/Global.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QThreadPool>
#include <QWidget>

TestEnv::TestEnv(bool fillProgramFolder)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("program"));
    // Paths and the settings file are set first, so the steps below run against this world's
    // folders.
    Paths::setProgramFolder(programFolder());
    Paths::setCacheFolder(path(QStringLiteral("cache")));
    SettingsStore::setFilePath(settingsFile());
    if (fillProgramFolder)
        Paths::fillProgramFolder();
    Global::reset();
    // The program's printer as a start makes it, from this world's settings.
    Printing::resetSystemPrinter();
    auto u = std::make_unique<FakeUi>();
    // Raw pointers are taken before ownership moves into install; the destructor's
    // install(nullptr) ends their use.
    ui = u.get();
    Ui::install(std::move(u));
    auto d = std::make_unique<FakeDesktop>();
    desktop = d.get();
    Desktop::install(std::move(d));
    Navigator& nav = Navigator::instance();
    nav.unloadAll();
    nav.setBlocking(false);
    nav.setRecordOnly(false);
    nav.clearRequests();
}

TestEnv::~TestEnv()
{
    // Pictures read ahead in this world are kept in its cache folder, not
    // in the next one's.
    QThreadPool::globalInstance()->waitForDone();
    Navigator& nav = Navigator::instance();
    nav.unloadAll();
    nav.clearRequests();
    // Objects queued with deleteLater by the unload are deleted here, while the fakes are still
    // installed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Ui::install(nullptr);
    Desktop::install(nullptr);
}

QString TestEnv::programFolder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("program"));
}

QString TestEnv::settingsFile() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("settings.ini"));
}

QString TestEnv::path(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

bool keepPicture(QWidget* w, const QString& name)
{
    const QPixmap picture = w->grab();
    if (picture.isNull())
        return false;
    const QString folder = qEnvironmentVariable("ZIVIREZ_SCREENSHOTS");
    // An unset or empty variable counts as success, so only the grab decides the result.
    return folder.isEmpty() || picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
