#pragma once

#include <QObject>
#include <QString>

// Clipboard, file and appearance helpers for the settings window's documents,
// which QML does not offer by itself. One per settings window, owned by it.
class KxConfigManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasClipboardText READ hasClipboardText WRITE setHasClipboardText NOTIFY hasClipboardTextChanged FINAL)

public:
    explicit KxConfigManager(QObject *parent = nullptr);

    bool hasClipboardText() const { return m_hasClipboardText; }
    void setHasClipboardText(bool has);

    // The file as a "data:image/svg;base64," URL; "qrc:/" names a resource.
    Q_INVOKABLE QString imageToDataUrl(const QString &imagePath) const;
    // Shows the folder that holds the entry named by `path` in the file browser.
    Q_INVOKABLE void openFolderWithFileBrowser(const QString &path) const;
    // 1 file, 2 folder, 3 anything else; when nothing is there, 0 if the
    // folder above exists and -1 if it does not.
    Q_INVOKABLE int fileExists(const QString &path) const;
    Q_INVOKABLE void clearClipboard();
    // Only "file:" URLs count; every other text gives false.
    Q_INVOKABLE bool isDirectory(const QString &path) const;
    Q_INVOKABLE bool isFile(const QString &path) const;
    // The local path of a "file:" URL (any case), with native separators;
    // other texts come back unchanged.
    Q_INVOKABLE QString getLocalPathFromUrl(const QString &url) const;
    // Switch the whole application's appearance without touching the theme
    // setting.
    Q_INVOKABLE void setMacDarkMode(bool darkMode);
    Q_INVOKABLE void resetMacDarkMode();
    Q_INVOKABLE void copyToClipboard(const QString &text);

signals:
    void hasClipboardTextChanged();

private:
    void clipboardChanged();

    bool m_hasClipboardText = false;
};
