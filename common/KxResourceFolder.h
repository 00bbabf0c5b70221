#pragma once

#include <QString>

// The folder of the program's installed resource files (Qt's translation
// catalogues shipped with the program, the licence texts). On macOS it is
// the bundle's "Contents/Resources"; elsewhere the program is installed as
// "<prefix>/bin/<program>" beside "<prefix>/share/lumivarta-scheduler".
// The environment variable names another folder, so that tests can point
// the program at files of their own.
class KxResourceFolder
{
public:
    static constexpr char EnvironmentVariable[] = "KX_RESOURCE_DIR";
    static constexpr char TranslationsFolderName[] = "translations";
    static constexpr char LicenseFolderName[] = "LICENSE";

    // The resource folder as an absolute, cleaned path; it may not exist.
    static QString path();
    // A folder or file inside it.
    static QString filePath(const QString &relative);
    static QString translationsPath();
    static QString licensePath();
};
