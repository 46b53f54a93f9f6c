// The access keys of one level of a menu, worked out the same way on every
// system: an "&" in a caption marks its key ("&&" is a plain "&"); every item
// without one takes the first letter or digit of its caption that no other
// item on that level has taken.
#pragma once

#include <string>
#include <vector>

// The captions, in order, each with its key marked by "&" (one that finds no
// free letter or digit is left unmarked).
std::vector<std::string> MarkAccessKeys(const std::vector<std::string>& captions);
