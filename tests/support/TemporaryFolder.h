#pragma once
// The temporary folder a test's prints use. Header only.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// While it lives, the temporary folder (TMPDIR), where the program makes
// files of its own, is `folder`, made new. Test programs that print at the
// same time each keep theirs apart so: one takes another's files there for
// leftovers of a run that has ended, as they are of another program.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString& folder)
        : m_before(qgetenv("TMPDIR"))
    {
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolder()
    {
        if (m_before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_before);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    QByteArray m_before;
};
