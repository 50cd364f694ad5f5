#pragma once
// The one way a link leaves the game: the grown-ups' gate first, then the URL opener, told how
// the gate ended (its trace line is written then, once). A link behind a gate that was not
// passed is not opened.

#include <string>

namespace game {

void openLinkBehindGate(const std::string& link);

}  // namespace game
