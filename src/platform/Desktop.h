#pragma once
// Opening documents with the desktop's application, and starting other
// programs with an argument list (never through a shell).
#include <QString>
#include <QStringList>
#include <memory>

namespace Desktop {

enum class OpenResult {
    Opened,
    FileMissing,   // the document does not exist
    NoApplication, // nothing on this desktop can open it
    StartFailed    // the program could not be started
};

class Services {
public:
    virtual ~Services() = default;
    virtual OpenResult openDocument(const QString& path) = 0;
    // Starts the program detached, without waiting for it.
    virtual OpenResult startProgram(const QString& program, const QStringList& args) = 0;
};

Services& services();
std::unique_ptr<Services> install(std::unique_ptr<Services> s);

// A viewer program named by the folder the user set for it: the folder as
// stored (a Windows-style path is read the Linux way; the closing "/" may
// be missing) with the program's name, matched without regard to case.
QString programInFolder(const QString& folder, const QString& program);

inline OpenResult openDocument(const QString& path) { return services().openDocument(path); }
inline OpenResult startProgram(const QString& program, const QStringList& args)
{
    return services().startProgram(program, args);
}

} // namespace Desktop
