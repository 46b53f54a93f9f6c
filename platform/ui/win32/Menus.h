// The command items of the menus by the identifier WM_COMMAND carries: how a
// form's window hands a chosen item on (Menus.cpp).
#pragma once

#include <windows.h>

// Raises the OnClick of the command item with this identifier, inside the
// exception boundary and under the wait cursor; false when no item has it.
bool FireMenuCommand(UINT id);
