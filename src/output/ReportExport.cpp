/*
 * Turns the rows a report shows into dBASE records. exportRows walks the rows the Layout accepts
 * and builds one value list per row, in the order of the definition's export fields. exportTable
 * passes each list to a DbaseTable::Writer, which it opens before any row is read and finishes
 * only once every row has been added.
 */
#include "output/ReportExport.h"

#include "data/DbaseTable.h"

#include <QDir>
#include <QFileInfo>

namespace Report {

bool Layout::exportRows(const RowSource& rows, const std::function<bool(const QVariantList&)>& each, QString* why) const
{
    const Definition& d = *m_ctx.def;
    // Each plain field's place in the statement is looked up once, before any row; derived fields
    // get -1 here and are worked out per row by shownKey.
    std::vector<int> places;
    for (const ExportField& f : d.exportFields)
        places.push_back(f.column.derived == Derived::None ? m_ctx.statement->column(keyOf(d, f.column)) : -1);
    QVariantList values;
    bool stopped = false;
    const bool read = rows(
        [&](const Row& r) {
            if (!rowWanted(r))
                return true;
            values.clear();
            for (qsizetype i = 0; i < d.exportFields.size(); ++i) {
                const ExportField& f = d.exportFields[i];
                if (f.column.derived != Derived::None)
                    values << shownKey(f.column.derived, r);
                else
                    values << (places[size_t(i)] >= 0 ? r.at(places[size_t(i)]) : QVariant());
            }
            // stopped keeps a callback's request to stop apart from the read result, so either one
            // makes exportRows return false.
            stopped = !each(values);
            return !stopped;
        },
        why);
    return read && !stopped;
}

bool exportTable(const Layout& layout, const RowSource& rows, const QString& path, const QDate& date, const QString& title,
                 QString* message)
{
    const Definition& d = layout.definition();
    QList<DbaseTable::Field> fields;
    for (const ExportField& f : d.exportFields)
        fields << DbaseTable::Field{f.name, f.number, f.width};
    const auto notWritten = [&](const QString& why) {
        *message = QStringLiteral("The table \"%1\" could not be written: %2. A table of that name written before is kept as it was.")
                       .arg(path, why);
        return false;
    };
    // The folder is made before the writer opens, so a path into a folder that does not yet exist
    // can still be written.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return notWritten(QStringLiteral("its folder cannot be made"));
    DbaseTable::Writer table(path, fields, date);
    if (!table.open())
        return notWritten(table.errorString());
    QString why;
    bool writeFailed = false;
    const bool read = layout.exportRows(
        rows,
        [&](const QVariantList& values) {
            writeFailed = !table.add(values);
            return !writeFailed;
        },
        &why);
    // A refused record is checked before the read result, so the user is told the table failed
    // rather than that the report could not read its data.
    if (writeFailed)
        return notWritten(table.errorString());
    if (!read) {
        *message = QStringLiteral("The report \"%1\" could not read its data: %2").arg(title, why);
        return false;
    }
    // finish runs only after every row was added; a failure at any earlier step returns before it.
    if (!table.finish())
        return notWritten(table.errorString());
    return true;
}

} // namespace Report
