// Which of some X windows lies on top of the others: without a window
// manager the program's top-level windows are children of the root window,
// which the X server lists from the bottom of the stack to the top.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdlib>

#include <xcb/xcb.h>

namespace KxTest {

// The one of `windows` (ids as xdotool prints them) highest in the stack;
// empty when none of them is mapped on the root or the display cannot be
// read.
inline QString topmostOf(const QStringList &windows)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    QString topmost;
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        if (xcb_query_tree_reply_t *tree =
                xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr)) {
            const xcb_window_t *children = xcb_query_tree_children(tree);
            for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0 && topmost.isEmpty(); --i) {
                const QString id = QString::number(children[i]);
                if (windows.contains(id))
                    topmost = id;
            }
            std::free(tree);
        }
    }
    xcb_disconnect(connection);
    return topmost;
}

} // namespace KxTest
