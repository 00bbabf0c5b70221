#pragma once

#include <QString>

// Where the program keeps its files. The settings store publishes the data
// folder as KxConfig::configDirectoryPath(); this lower-level home lets the
// schedule file and the holiday store reach it without depending on settings.
namespace KxPaths {

// The writable generic data location followed by "/com.quilvane.Lumivarta".
// Does not create the folder.
QString applicationDataDirectory();

} // namespace KxPaths
