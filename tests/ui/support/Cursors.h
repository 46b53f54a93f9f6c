// The cursor the program puts over all its windows, in place of each widget's own.
#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <optional>

// None while the program leaves the cursor to the widgets.
inline std::optional<Qt::CursorShape> OverrideCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}
