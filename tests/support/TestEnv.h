#pragma once
// A clean world for one test case: a temporary program folder and
// settings file, Global at its start values, the program's printer as a
// start makes it, the fake user interface and desktop, and a non-blocking
// navigator with no window loaded.
#include "support/FakeUi.h"

#include <QTemporaryDir>
#include <memory>

class TestEnv {
public:
    explicit TestEnv(bool fillProgramFolder = false);
    ~TestEnv();

    QString programFolder() const;
    QString settingsFile() const;
    // A file path inside the temporary folder.
    QString path(const QString& name) const;

    FakeUi* ui = nullptr;
    FakeDesktop* desktop = nullptr;

private:
    QTemporaryDir m_dir;
};

class QWidget;
// Grabs `w`; when ZIVIREZ_SCREENSHOTS names a folder, keeps the picture
// there as <name>.png, to look at a window by eye. False when the grab
// gave nothing or the picture could not be kept.
bool keepPicture(QWidget* w, const QString& name);
