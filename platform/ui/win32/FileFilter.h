// The file dialogs' filter as the common dialogs take it.
#pragma once

#include <string>

// "description|pattern|description|pattern" becomes the pairs separated and
// ended by a null character, with one more null at the end; a description
// without its pattern is left out. An empty filter gives an empty string,
// which the dialog takes as none.
std::wstring DialogFilter(const std::string& filter);
