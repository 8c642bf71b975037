#pragma once
// Company names of the current data file, as a print job asks for them.
#include <QString>
#include <optional>

namespace CompanyNames {

// Whether a group of the current data file carries `name` as its company,
// letter case ignored (as the report's company filter compares). Nothing
// when the file can't be read; *error says why.
std::optional<bool> exists(const QString& name, QString* error = nullptr);

} // namespace CompanyNames
