#include "MacUtils.h"

#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPixmap>
#include <QWindow>

#include <wordexp.h>

#include <cctype>
#include <initializer_list>
#include <utility>

namespace {

struct RoleColors
{
    QPalette::ColorRole role;
    QRgb normal;   // active and inactive windows
    QRgb disabled;
};

// Sets every colour role of every group, so that the palette resolves all of
// them: a later palette change of the platform theme then leaves the
// application alone, as a chosen appearance should.
QPalette completePalette(std::initializer_list<RoleColors> colors)
{
    QPalette palette;
    for (const RoleColors &entry : colors) {
        palette.setColor(QPalette::Active, entry.role, QColor::fromRgba(entry.normal));
        palette.setColor(QPalette::Inactive, entry.role, QColor::fromRgba(entry.normal));
        palette.setColor(QPalette::Disabled, entry.role, QColor::fromRgba(entry.disabled));
    }
    return palette;
}

QWindow *windowForId(unsigned long long winId)
{
    if (winId == 0)
        return nullptr;
    const auto windows = QGuiApplication::allWindows();
    for (QWindow *window : windows) {
        // Only windows that have a native window already: winId() would
        // create one for the others.
        if (window->handle() && window->winId() == WId(winId))
            return window;
    }
    return nullptr;
}

// Qt Quick windows carry a palette of their own (the QML Palette type), which
// their controls inherit; it is reached through the window's "palette"
// property and its colour groups, whose property names are the colour roles.
void applyWindowPalette(QWindow *window, bool darkMode)
{
    QObject *quickPalette = window->property("palette").value<QObject *>();
    if (!quickPalette)
        return;
    const QPalette source = darkMode ? MacUtils::darkPalette() : MacUtils::lightPalette();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const std::pair<const char *, QPalette::ColorGroup> groups[] = {
        {"active", QPalette::Active}, {"inactive", QPalette::Inactive}, {"disabled", QPalette::Disabled}};
    for (const auto &[groupName, group] : groups) {
        QObject *colorGroup = quickPalette->property(groupName).value<QObject *>();
        if (!colorGroup)
            continue;
        const QMetaObject *meta = colorGroup->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.metaType() != QMetaType::fromType<QColor>())
                continue;
            QByteArray roleName(property.name());
            roleName[0] = char(std::toupper(static_cast<unsigned char>(roleName.at(0))));
            bool known = false;
            const int role = roles.keyToValue(roleName.constData(), &known);
            if (known)
                property.write(colorGroup, source.color(group, QPalette::ColorRole(role)));
        }
    }
}

} // namespace

QPalette MacUtils::darkPalette()
{
    return completePalette({
        {QPalette::WindowText, 0xffffffff, 0xff7f7f7f},
        {QPalette::Button, 0xff353535, 0xff353535},
        {QPalette::Light, 0xff505050, 0xff505050},
        {QPalette::Midlight, 0xff424242, 0xff424242},
        {QPalette::Dark, 0xff232323, 0xff232323},
        {QPalette::Mid, 0xff2c2c2c, 0xff2c2c2c},
        {QPalette::Text, 0xffffffff, 0xff7f7f7f},
        {QPalette::BrightText, 0xffff5555, 0xffff5555},
        {QPalette::ButtonText, 0xffffffff, 0xff7f7f7f},
        {QPalette::Base, 0xff2a2a2a, 0xff353535},
        {QPalette::Window, 0xff353535, 0xff353535},
        {QPalette::Shadow, 0xff141414, 0xff141414},
        {QPalette::Highlight, 0xff2a82da, 0xff505050},
        {QPalette::HighlightedText, 0xffffffff, 0xff7f7f7f},
        {QPalette::Link, 0xff5aa7f0, 0xff7f7f7f},
        {QPalette::LinkVisited, 0xffb18cf0, 0xff7f7f7f},
        {QPalette::AlternateBase, 0xff323232, 0xff353535},
        {QPalette::ToolTipBase, 0xff424242, 0xff424242},
        {QPalette::ToolTipText, 0xffffffff, 0xff7f7f7f},
        {QPalette::PlaceholderText, 0x80ffffff, 0x807f7f7f},
    });
}

QPalette MacUtils::lightPalette()
{
    return completePalette({
        {QPalette::WindowText, 0xff000000, 0xffbebebe},
        {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},
        {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xff9f9f9f},
        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},
        {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},
        {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},
        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},
        {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},
        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
        {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    });
}

bool MacUtils::isDarkPalette(const QPalette &palette)
{
    return palette.color(QPalette::WindowText).lightnessF()
           > palette.color(QPalette::Window).lightnessF();
}

bool MacUtils::isAppDarkMode()
{
    return isDarkPalette(QGuiApplication::palette());
}

void MacUtils::setAppDarkMode(bool darkMode)
{
    QGuiApplication::setPalette(darkMode ? darkPalette() : lightPalette());
}

void MacUtils::resetAppDarkMode()
{
    // A palette that resolves no role: every role comes from the platform
    // theme again, and follows it when it changes.
    QPalette platform;
    platform.setResolveMask(0);
    QGuiApplication::setPalette(platform);
}

void MacUtils::setWindowDarkMode(unsigned long long winId, bool darkMode)
{
    if (QWindow *window = windowForId(winId))
        applyWindowPalette(window, darkMode);
}

void MacUtils::setAllWindowDarkMode(bool darkMode)
{
    const auto windows = QGuiApplication::allWindows();
    for (QWindow *window : windows)
        applyWindowPalette(window, darkMode);
}

void MacUtils::setMinimizedAndMaximumedButtonDisable(unsigned long long winId)
{
    QWindow *window = windowForId(winId);
    if (!window)
        return;
    // With CustomizeWindowHint the window manager shows only the buttons
    // asked for: the close button stays, minimize and maximize go.
    Qt::WindowFlags flags = window->flags();
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
               | Qt::WindowFullscreenButtonHint);
    window->setFlags(flags);
}

void MacUtils::setDocIcon(const QString &fileName)
{
    const QImage image(fileName);
    if (image.isNull())
        return; // keep the icon there is
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

QStringList MacUtils::parseCommandLineArgs(const QString &args, bool *ok)
{
    if (ok)
        *ok = false;
    const QByteArray line = args.toUtf8();
    // wordexp reads up to the first NUL; the rest of such a line would be
    // dropped without notice.
    if (line.contains('\0'))
        return QStringList();

    // The line comes from a schedule file that anyone may have written, and it
    // is only being split here: WRDE_NOCMD makes $(...) and backticks an error
    // (WRDE_CMDSUB) instead of running them.
    wordexp_t words{};
    const int result = wordexp(line.constData(), &words, WRDE_NOCMD);
    QStringList list;
    if (result == 0) {
        list.reserve(qsizetype(words.we_wordc));
        for (size_t i = 0; i < words.we_wordc; ++i)
            list.append(QString::fromUtf8(words.we_wordv[i]));
        if (ok)
            *ok = true;
    }
    // After WRDE_NOSPACE the words expanded so far are still allocated; the
    // other errors leave nothing behind.
    if (result == 0 || result == WRDE_NOSPACE)
        wordfree(&words);
    return list;
}
