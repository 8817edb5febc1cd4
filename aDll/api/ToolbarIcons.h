#pragma once
// The small pictures of the drawing window's toolbar buttons, drawn in code: each shows what its
// button's tooltip says (pointer, pan, magnifier, sizes, background, rotation, pause, cube, axes,
// clipboard, film, tile, cascade).
#include <QImage>
#include <string>

// The icon of a toolbar button key ("select", "zoom", ...); a null image for a key without one.
QImage ToolbarIcon(const std::string& key, int size);
