/*
 * Words a missing file for the user. what() names the file by its kind, and sentence() builds the
 * full message, naming the reading report for a text file and otherwise capitalising what().
 */
#include "output/MissingFile.h"

QString MissingFile::what() const
{
    switch (kind) {
    case Kind::Definition:
        return QStringLiteral("the report definition \"%1\"").arg(file);
    case Kind::TextFile:
        return QStringLiteral("the text file \"%1\"").arg(file);
    case Kind::Document:
        break;
    }
    return QStringLiteral("the document \"%1\"").arg(file);
}

QString MissingFile::sentence() const
{
    if (kind == Kind::TextFile)
        return QStringLiteral("The text file \"%1\" that the report \"%2\" reads is not installed. The program looked "
                              "for it in the folder \"%3\".")
            .arg(file, report, folder);
    QString it = what();
    // For example, "the document \"x\"" becomes "The document \"x\"".
    it[0] = it[0].toUpper();
    return QStringLiteral("%1 is not installed. The program looked for it in the folder \"%2\".").arg(it, folder);
}
