#pragma once

#include <QString>

// Where the program keeps its files. The settings store publishes the data
// folder as KxConfig::configDirectoryPath(); this lower-level home lets the
// schedule file and the holiday store reach it without depending on settings.
namespace KxPaths {

// The writable generic data location followed by "/com.quilvane.Lumivarta".
// Does not create the folder.
QString applicationDataDirectory();

// The folder a data-folder choice starts from when there is none yet: the
// user's Pictures folder, or the home folder where that does not exist
// (Linux desktops often have no Pictures folder, and a default that names a
// missing folder would be stored into new entries).
QString defaultDataFolder();

} // namespace KxPaths
