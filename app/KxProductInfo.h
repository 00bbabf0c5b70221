#pragma once

#include <QString>

// The product's rights holder and web page, shown by the splash window and
// the about window alike: one place, so that the two never disagree.
namespace KxProductInfo {

inline constexpr char CopyrightYear[] = "2026";
inline constexpr char CopyrightHolder[] = "Quilvane";
inline constexpr char WebPage[] = "https://www.quilvane.com/lumivarta/scheduler/";

// "Copyright © <year> <holder>": a notice of rights, the same in every
// language.
inline QString copyrightLine()
{
    return QStringLiteral("Copyright \u00a9 %1 %2")
        .arg(QString::fromLatin1(CopyrightYear), QString::fromLatin1(CopyrightHolder));
}

} // namespace KxProductInfo
