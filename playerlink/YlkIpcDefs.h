#pragma once

namespace Yelk {

// A player's server listens on this prefix followed by the player's
// configuration id; the scheduler's player probe builds the same name.
inline constexpr char SERVER_NAME_PREFIX[] = "YlkServer_";

// Names the player gives its own content files; nothing in the link reads them.
inline constexpr char ROOT_CONTENT[] = "rootContent";
inline constexpr char QZW_SUFFIX[] = "_qzw";
inline constexpr char QZW_TMP_SUFFIX[] = "_qzwtmp";

} // namespace Yelk
