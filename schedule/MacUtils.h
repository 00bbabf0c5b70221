#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>

// The few platform services the scheduler needs beyond Qt: the application's
// and single windows' dark or light appearance, disabling a window's minimize
// and zoom buttons, the application icon, and shell-like splitting of a
// command line. On macOS these are AppKit calls; this is the implementation
// for Linux desktops, where:
// - the appearance is the application palette (a full dark or light palette;
//   reset hands the palette back to the platform theme),
// - a window's appearance is the palette of a Qt Quick window,
// - the dock icon is the application's window icon,
// - the window buttons are window-flag hints the window manager honours.
// Static functions for the GUI thread, except parseCommandLineArgs.
class MacUtils
{
public:
    MacUtils() = delete;

    static void setAppDarkMode(bool darkMode);
    static void resetAppDarkMode();
    static void setWindowDarkMode(unsigned long long winId, bool darkMode);
    static void setAllWindowDarkMode(bool darkMode);
    static void setMinimizedAndMaximumedButtonDisable(unsigned long long winId);
    static void setDocIcon(const QString &fileName);

    // Words of `args` split like the POSIX shell does (quotes, backslashes,
    // variables, a leading tilde, patterns); never runs command substitutions.
    // The empty list when the line cannot be split; `ok`, when given, tells
    // that case apart from a line without words.
    static QStringList parseCommandLineArgs(const QString &args, bool *ok = nullptr);

    // Qt 6.4 has no colour-scheme query: a palette is dark when its text is
    // lighter than its window.
    static bool isDarkPalette(const QPalette &palette);
    static bool isAppDarkMode();

    static QPalette darkPalette();
    static QPalette lightPalette();
};
